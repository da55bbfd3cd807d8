#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Renderable.h"

#include <span>
#include <vector>

namespace engine {

// A ribbon through a list of points, its colour and width blended from the first point to the
// last. Points are world positions, or positions in the object's own space (moved, turned and
// scaled with it) when useWorldSpace is false. Fewer than two points draw nothing.
class LineRenderer : public Renderable {
  public:
    // Room for a straight line's two ends from the start: a beam or a tell set anew every shot
    // allocates nothing.
    LineRenderer() { positions_.reserve(2); }

    void SetPositionCount(int count);
    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const { return positions_.at(static_cast<size_t>(index)); }
    void SetPositions(std::span<const Vector3> positions);
    // No points: nothing is drawn until new ones are set.
    void Clear() { positions_.clear(); }

    bool useWorldSpace() const { return worldSpace_; }
    void SetUseWorldSpace(bool world) { worldSpace_ = world; }
    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    void SetColors(Color start, Color end) {
        startColor_ = start;
        endColor_ = end;
    }
    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void SetWidth(float start, float end) {
        startWidth_ = start;
        endWidth_ = end;
    }

    void Draw(DrawContext& context) override;

  private:
    std::vector<Vector3> positions_;
    bool worldSpace_ = true;
    Color startColor_ = Color::White();
    Color endColor_ = Color::White();
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
};

}  // namespace engine
