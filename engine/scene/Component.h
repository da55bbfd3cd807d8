#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/routine/Routine.h"

namespace engine {

class Collider;
class GameObject;
class Transform;
class Engine;

// Base of every behaviour attached to a scene object. The scene calls the hooks below; a
// component never calls its own hooks.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    // A disabled component gets no per-frame step; enabling and disabling run OnEnable/OnDisable
    // when the object is active in the hierarchy.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }

    // Timed routines owned by this component. A routine runs at once up to its first wait; it is
    // stopped when the object stops being active in the hierarchy.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Scheduled named calls on game time, keyed by this component and the step's name. They keep
    // running while the object is inactive.
    void Invoke(std::string_view step, float seconds, std::function<void()> call);
    void InvokeRepeating(std::string_view step, float delay, float period,
                         std::function<void()> call);
    void CancelInvoke(std::string_view step);
    void CancelInvoke();
    bool IsInvoking(std::string_view step) const;

protected:
    // Once, when the object is first active in the hierarchy (at instantiation if it is active
    // then, otherwise at its first activation); before any OnEnable.
    virtual void Awake() {}
    // Each time the component becomes active and enabled (after Awake the first time).
    virtual void OnEnable() {}
    // Each time it stops being active and enabled; its routines have been stopped already.
    virtual void OnDisable() {}
    // Once, before the component's first per-frame step.
    virtual void Start() {}
    // Every frame while active and enabled, in creation order.
    virtual void Update() {}
    // The application goes to the background (true) or comes back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}
    // The application is about to quit.
    virtual void OnApplicationQuit() {}
    // After the physics step, for a begin contact with the other collider: trigger when either
    // collider is a trigger, else collision.
    virtual void OnTriggerEnter2D(Collider& /*other*/) {}
    virtual void OnCollisionEnter2D(Collider& /*other*/) {}

private:
    friend class GameObject;
    friend class Scene;
    friend class RoutineScheduler;
    friend class Physics;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;
    int routineCount_ = 0;
};

}  // namespace engine
