/*
 * Connects a component to its object, its scene and the engine's schedulers. Calls that go through
 * owner_ need the component to be attached first, so they cannot be used in a constructor.
 * Routines and timed calls are registered under this component's address, which lets them be
 * stopped or cancelled together.
 */
#include "engine/scene/Component.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/timer/TimerManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

Engine& Component::engine() const { return Engine::Current(); }

void Component::SetEnabled(bool enabled) {
    // Only real changes reach the scene, so setting the same value again runs no hooks.
    if (enabled == enabled_) return;
    enabled_ = enabled;
    owner_->scene().OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

RoutineHandle Component::StartCoroutine(Routine routine) {
    // Tests the object and not enabled_, so a disabled component on an active object can still
    // start routines. A refused routine never runs, and the caller gets a default handle.
    if (!owner_->activeInHierarchy()) {
        Log::Warning("Coroutine not started: the object '" + owner_->name() + "' is inactive.");
        return {};
    }
    return engine().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { engine().routines().Stop(handle); }

void Component::StopAllCoroutines() { engine().routines().StopAll(this); }

void Component::Invoke(std::string_view step, float seconds, std::function<void()> call) {
    engine().timers().Invoke(this, step, seconds, std::move(call));
}

void Component::InvokeRepeating(std::string_view step, float delay, float period,
                                std::function<void()> call) {
    engine().timers().InvokeRepeating(this, step, delay, period, std::move(call));
}

void Component::CancelInvoke(std::string_view step) { engine().timers().CancelInvoke(this, step); }

void Component::CancelInvoke() { engine().timers().CancelInvoke(this); }

bool Component::IsInvoking(std::string_view step) const {
    return engine().timers().IsInvoking(this, step);
}

}  // namespace engine
