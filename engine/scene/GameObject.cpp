/*
 * Passes changes of a scene object's active flag, parent and components on to its scene, which
 * updates the hierarchy state and runs the hooks that follow.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    scene_.OnActiveChanged(*this);
}

void GameObject::MarkPersistent() {
    // Only a top-level object can outlive its scene.
    transform_.SetParent(nullptr);
    persistent_ = true;
}

GameObject* GameObject::parentObject() const {
    return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    // The owner is set before the scene hears of the component, because OnComponentAdded may run
    // Awake and OnEnable at once.
    component->owner_ = this;
    components_.push_back(std::move(component));
    scene_.OnComponentAdded(*components_.back());
}

void GameObject::OnParentChanged() { scene_.OnActiveChanged(*this); }

}  // namespace engine
