#pragma once

#include "engine/render/TextureLibrary.h"

#include <algorithm>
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
    // A drawable was made: room is kept for every drawable made to be registered at once, so
    // that showing what was made ahead of play allocates nothing.
    void MakeRoom() {
        ++made_;
        if (renderables_.capacity() < made_) renderables_.reserve(std::max(made_, 2 * renderables_.capacity()));
    }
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
    size_t made_ = 0;
};

}  // namespace engine
