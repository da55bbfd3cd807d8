#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

namespace engine {

class RoutineScheduler;

// Owns every scene object and runs the component lifecycle. Objects live until the scene is
// cleared; destroying one only deactivates and marks it, so no pointer to it ever dangles within
// a scene.
class Scene {
public:
    explicit Scene(RoutineScheduler& routines) : routines_(routines) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Builds the prefab's tree at the top level (or under parent) and runs its lifecycle hooks
    // once the whole tree exists.
    GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // The first active object with this name, searched in creation order.
    GameObject* Find(const std::string& name) const;
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;

    void RunStarts();
    void RunUpdates();
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();

    // Runs Awake on every component of the object and its children that has not had it, leaving
    // them inactive: an object made ahead of play (a pool's copy) is then made whole, and its
    // first activation only enables it.
    void Wake(GameObject& object);

    // Frees every object not marked persistent (a scene load).
    void ClearNonPersistent();
    int objectCount() const { return static_cast<int>(objects_.size()); }

    // Called by GameObject; not for game code.
    void OnComponentAdded(Component& component);
    void OnActiveChanged(GameObject& object);
    void OnEnabledChanged(Component& component);

private:
    void RefreshTree(GameObject& object, bool parentActive);
    // Runs a component's Awake the first time it is asked, never for a destroyed one.
    static void AwakeOnce(Component& component);
    void RefreshComponent(Component& component);
    void RefreshSubtreeComponents(GameObject& object);

    RoutineScheduler& routines_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order
    int building_ = 0;                    // prefab builds in progress
    // Lists of changed objects, one per nested activation change; kept between changes so that
    // pooled objects going on and off allocate nothing. A deque keeps outer lists in place.
    std::deque<std::vector<GameObject*>> changedLists_;
    size_t refreshDepth_ = 0;
};

template <class T>
void Scene::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    for (Component* c : components_) {
        if (c->destroyed()) continue;
        if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
}

}  // namespace engine
