#pragma once

#include "engine/math/Vector.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderable.h"

#include <vector>

namespace engine {

// A ribbon left behind by its moving object. The object's path is sampled each frame (a new
// point once it has moved minVertexDistance); each point fades out over `time` seconds of game
// time, so the trail freezes while the time scale is 0. The ribbon runs from the object's current
// position (colour and width at 0) to the oldest point (at 1). Points are kept while the object is
// inactive, as a pooled object reappearing elsewhere would draw a streak: call Clear() when reusing
// it.
class TrailRenderer : public Renderable {
  public:
    explicit TrailRenderer(int capacity = 128);

    float time() const { return lifetime_; }
    void SetTime(float seconds) { lifetime_ = seconds; }
    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void SetWidth(float start, float end) {
        startWidth_ = start;
        endWidth_ = end;
    }
    const Gradient& colorGradient() const { return gradient_; }
    void SetColorGradient(Gradient gradient) { gradient_ = std::move(gradient); }
    float minVertexDistance() const { return minDistance_; }
    void SetMinVertexDistance(float distance) { minDistance_ = distance; }
    // While false, no new points are added; the old ones still fade.
    bool emitting() const { return emitting_; }
    void SetEmitting(bool emitting) { emitting_ = emitting; }

    void Clear() { count_ = 0; }
    int pointCount() const { return count_; }
    // Oldest first.
    Vector2 point(int index) const;

    void Draw(DrawContext& context) override;

  protected:
    void Update() override;

  private:
    struct Point {
        Vector2 position;
        float born = 0.0f;
    };
    const Point& At(int index) const;

    std::vector<Point> ring_;  // fixed capacity; the oldest is dropped when full
    int first_ = 0;
    int count_ = 0;
    float clock_ = 0.0f;  // game time seen by this trail
    float lifetime_ = 0.5f;
    float startWidth_ = 0.2f;
    float endWidth_ = 0.0f;
    Gradient gradient_{Color::White(), Color::White().WithAlpha(0.0f)};
    float minDistance_ = 0.05f;
    bool emitting_ = true;
};

}  // namespace engine
