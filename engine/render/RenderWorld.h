#pragma once

#include "engine/render/TextureLibrary.h"

#include <span>
#include <vector>

namespace engine {

class Camera;
class Renderable;

// What the engine draws: the generated textures, the cameras and every active drawable. Owned by
// the engine and outliving the scene; drawables and cameras register themselves while active and
// enabled and leave on disable or destruction, so nothing here ever points at a dead component.
class RenderWorld {
  public:
    RenderWorld() = default;
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;

    TextureLibrary& textures() { return textures_; }
    const TextureLibrary& textures() const { return textures_; }

    void Register(Renderable& renderable);
    void Unregister(Renderable& renderable);
    // A sorting order changed; the next DrawOrder sorts again.
    void MarkUnsorted() { sorted_ = false; }
    // Registered drawables in drawing order: sorting order, then creation order. Valid until the
    // next registration change.
    std::span<Renderable* const> DrawOrder();
    int renderableCount() const { return static_cast<int>(renderables_.size()); }

    void RegisterCamera(Camera& camera);
    void UnregisterCamera(Camera& camera);
    // The first active and enabled camera by creation order, or nullptr.
    Camera* mainCamera() const { return cameras_.empty() ? nullptr : cameras_.front(); }

  private:
    TextureLibrary textures_;
    std::vector<Renderable*> renderables_;
    std::vector<Camera*> cameras_;  // creation order
    bool sorted_ = true;
};

}  // namespace engine
