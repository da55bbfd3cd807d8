/*
 * Turns changes of activation, enabling and destruction into the component hooks, each run when a
 * component's wanted state differs from its recorded one. Changes end up in RefreshComponent,
 * which compares the two and so can be called repeatedly. While a prefab is being built only flags
 * and lists change, and the outermost Instantiate runs the hooks afterwards. RunStarts has to come
 * before RunUpdates, since a component without its Start gets no Update. Destroying only marks;
 * memory is freed by ClearNonPersistent or with the scene.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/routine/RoutineScheduler.h"

namespace engine {

Scene::~Scene() {
    for (Component* c : components_) routines_.StopAll(c);
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    if (parent) {
        object.transform().SetParent(parent, false);
    }
    return object;
}

GameObject& Scene::Instantiate(const Prefab& prefab, Transform* parent) {
    ++building_;
    GameObject& root = CreateObject(prefab.name(), parent);
    try {
        prefab.BuildInto(root);
    } catch (...) {
        // Without this the count would stay above zero, and components added later would get no
        // hooks.
        --building_;
        throw;
    }
    --building_;
    // A prefab instantiated inside another's build leaves the count at 1 here, so its hooks wait
    // for the outer build.
    if (building_ == 0) RefreshSubtreeComponents(root);
    return root;
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyed_) return;
    // Deactivation comes before the marks, so hooks it triggers still see the object and its
    // components as not destroyed.
    object.SetActive(false);
    object.destroyed_ = true;
    for (Transform* child : object.transform().children()) Destroy(child->gameObject());
    for (auto& c : object.components_) c->destroyed_ = true;
}

void Scene::Destroy(Component& component) {
    if (component.destroyed_) return;
    component.SetEnabled(false);
    component.destroyed_ = true;
}

GameObject* Scene::Find(const std::string& name) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy() && o->name() == name) return o.get();
    return nullptr;
}

void Scene::OnComponentAdded(Component& component) {
    components_.push_back(&component);
    if (building_ == 0) RefreshComponent(component);
}

void Scene::OnActiveChanged(GameObject& object) {
    GameObject* parent = object.parentObject();
    RefreshTree(object, parent ? parent->activeInHierarchy() : true);
}

void Scene::OnEnabledChanged(Component& component) {
    if (building_ == 0) RefreshComponent(component);
}

void Scene::RefreshTree(GameObject& object, bool parentActive) {
    bool active = object.activeSelf_ && parentActive && !object.destroyed_;
    // An unchanged object ends the walk: with its own state the same, nothing below it can differ
    // either. When a parent goes on, a child switched off itself stays off, along with its whole
    // subtree.
    if (active == object.activeInHierarchy_) return;
    // Set the flags of the whole subtree first so hooks see a consistent hierarchy.
    if (refreshDepth_ == changedLists_.size()) changedLists_.emplace_back();
    std::vector<GameObject*>& changed = changedLists_[refreshDepth_];
    changed.clear();
    auto mark = [&](auto&& self, GameObject& o, bool parentOn) -> void {
        bool on = o.activeSelf_ && parentOn && !o.destroyed_;
        if (on == o.activeInHierarchy_) return;
        o.activeInHierarchy_ = on;
        changed.push_back(&o);
        for (Transform* child : o.transform().children()) self(self, child->gameObject(), on);
    };
    mark(mark, object, parentActive);
    if (building_ > 0) return;
    ++refreshDepth_;
    for (size_t k = 0; k < changed.size(); ++k) {
        GameObject* o = changed[k];
        // State is read afresh at each visit. If the first object's OnEnable switches the second
        // off, the second is found inactive and never enabled, so no unmatched OnDisable follows.
        for (size_t i = 0; i < o->components_.size(); ++i) RefreshComponent(*o->components_[i]);
    }
    --refreshDepth_;
}

void Scene::AwakeOnce(Component& c) {
    if (!c.awoken_ && !c.destroyed_) {
        // Set before the call, so that an Awake which leads back here does not run twice.
        c.awoken_ = true;
        c.Awake();
    }
}

void Scene::Wake(GameObject& object) {
    // By index: an Awake may add components and children, which are woken in turn.
    for (size_t i = 0; i < object.components_.size(); ++i) AwakeOnce(*object.components_[i]);
    for (size_t i = 0; i < object.transform().children().size(); ++i)
        Wake(object.transform().children()[i]->gameObject());
}

// Finishes one component's Awake and OnEnable before the next component's Awake, and parents
// before children.
void Scene::RefreshSubtreeComponents(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) RefreshComponent(*object.components_[i]);
    for (size_t i = 0; i < object.transform().children().size(); ++i)
        RefreshSubtreeComponents(object.transform().children()[i]->gameObject());
}

void Scene::RefreshComponent(Component& c) {
    GameObject& o = *c.owner_;
    if (o.activeInHierarchy_) AwakeOnce(c);
    // Worked out after Awake, so a component that disables itself there gets no OnEnable.
    bool shouldRun = c.enabled_ && o.activeInHierarchy_ && !c.destroyed_;
    if (shouldRun && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.OnEnable();
    } else if (!shouldRun && c.enabledCalled_) {
        c.enabledCalled_ = false;
        // Disabling just the component leaves its routines running.
        if (!o.activeInHierarchy_) routines_.StopAll(&c);
        c.OnDisable();
    }
}

void Scene::RunStarts() {
    // The size is read on each pass, so components added by a Start are started in this same call.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c->started_ && c->enabledCalled_) {
            c->started_ = true;
            c->Start();
        }
    }
}

void Scene::RunUpdates() {
    // Fixed beforehand: components added during an Update wait for a later call.
    size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->started_ && c->enabledCalled_) c->Update();
    }
}

void Scene::BroadcastApplicationPause(bool paused) {
    // Inactive and disabled components are told too.
    for (size_t i = 0; i < components_.size(); ++i)
        if (!components_[i]->destroyed_) components_[i]->OnApplicationPause(paused);
}

void Scene::BroadcastApplicationQuit() {
    for (size_t i = 0; i < components_.size(); ++i)
        if (!components_[i]->destroyed_) components_[i]->OnApplicationQuit();
}

void Scene::ClearNonPersistent() {
    // A persistent object keeps its whole subtree; everything else goes.
    auto keep = [](const GameObject& o) {
        for (const GameObject* p = &o; p; p = p->parentObject())
            if (p->persistent_) return true;
        return false;
    };
    std::vector<std::unique_ptr<GameObject>> kept;
    std::vector<std::unique_ptr<GameObject>> dropped;
    for (auto& o : objects_) (keep(*o) ? kept : dropped).push_back(std::move(o));
    // Must precede the freeing, because the test reads each component's object and its parents.
    components_.erase(std::remove_if(components_.begin(), components_.end(),
                                     [&](Component* c) { return !keep(c->gameObject()); }),
                      components_.end());
    for (auto& o : dropped) {
        for (auto& c : o->components_) routines_.StopAll(c.get());
        // Detach so destructors never walk into freed parents.
        o->transform().children_.clear();
        o->transform().parent_ = nullptr;
    }
    // The dropped objects are freed on return, when both lists already hold survivors only.
    objects_ = std::move(kept);
}

}  // namespace engine
