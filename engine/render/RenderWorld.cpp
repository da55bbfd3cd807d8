#include "engine/render/RenderWorld.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"

#include <algorithm>

namespace engine {

void RenderWorld::Register(Renderable& renderable) {
    renderables_.push_back(&renderable);
    sorted_ = false;
}

void RenderWorld::Unregister(Renderable& renderable) {
    // Removal keeps the others in order, so the list stays sorted.
    auto it = std::find(renderables_.begin(), renderables_.end(), &renderable);
    if (it != renderables_.end()) renderables_.erase(it);
}

std::span<Renderable* const> RenderWorld::DrawOrder() {
    if (!sorted_) {
        // The key is unique per drawable, so an unstable sort (which never allocates) is exact.
        std::sort(renderables_.begin(), renderables_.end(),
                  [](const Renderable* a, const Renderable* b) {
                      if (a->sortingOrder() != b->sortingOrder())
                          return a->sortingOrder() < b->sortingOrder();
                      return a->creationIndex() < b->creationIndex();
                  });
        sorted_ = true;
    }
    return renderables_;
}

void RenderWorld::RegisterCamera(Camera& camera) {
    auto at = std::upper_bound(
        cameras_.begin(), cameras_.end(), &camera,
        [](const Camera* a, const Camera* b) { return a->creationIndex() < b->creationIndex(); });
    cameras_.insert(at, &camera);
}

void RenderWorld::UnregisterCamera(Camera& camera) {
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &camera), cameras_.end());
}

}  // namespace engine
