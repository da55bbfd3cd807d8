#pragma once

#include "engine/render/DrawContext.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace engine {

class RenderWorld;

// Base of everything drawn in the play field. It is registered with the engine's render world
// while it is active and enabled, and drawn in ascending sorting order, ties broken by creation
// order (the component created first is drawn first, so later ones cover it).
class Renderable : public Component {
  public:
    ~Renderable() override;

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    BlendMode blendMode() const { return blend_; }
    void SetBlendMode(BlendMode blend) { blend_ = blend; }
    uint64_t creationIndex() const { return creationIndex_; }
    bool registered() const { return world_ != nullptr; }

    // Appends this frame's geometry. Called once per drawn frame, in drawing order, only while
    // registered; it must not change what the simulation reads.
    virtual void Draw(DrawContext& context) = 0;
    // Whether Draw will paint every pixel of the view opaquely this frame, so that nothing drawn
    // before it (the camera's background colour) needs drawing.
    virtual bool CoversView(const WorldView& /*view*/, const TextureLibrary& /*textures*/) const {
        return false;
    }

  protected:
    Renderable();
    // Subclasses that override these must call them.
    void OnEnable() override;
    void OnDisable() override;

  private:
    RenderWorld* world_ = nullptr;  // set while registered
    uint64_t creationIndex_;
    int sortingOrder_ = 0;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
