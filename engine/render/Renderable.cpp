/*
 * Ties a drawable's place in the render world to its enabled state: world_ is set exactly while
 * the world holds a pointer to this object, so repeated enables, disables and destruction neither
 * register twice nor leave one dangling.
 */
#include "engine/render/Renderable.h"

#include "engine/Engine.h"
#include "engine/render/RenderWorld.h"

namespace engine {

namespace {
uint64_t nextCreationIndex = 0;
}

Renderable::Renderable() : creationIndex_(nextCreationIndex++) {
    if (Engine::HasCurrent()) Engine::Current().renderWorld().MakeRoom();
}

Renderable::~Renderable() {
    if (world_) world_->Unregister(*this);
}

void Renderable::SetSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    if (world_) world_->MarkUnsorted();
}

void Renderable::OnEnable() {
    if (world_) return;
    world_ = &engine().renderWorld();
    world_->Register(*this);
}

void Renderable::OnDisable() {
    if (!world_) return;
    world_->Unregister(*this);
    world_ = nullptr;
}

}  // namespace engine
