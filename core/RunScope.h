#pragma once

#include <cstdint>
#include <functional>

#include "engine/routine/Routine.h"
#include "engine/timer/TimerManager.h"

namespace engine {
class Component;
}

// What one run of play has started that must not act once that run is over: one-shot timers
// and timed routines. The play screen begins a run each time it is entered (a restart too) and
// ends it when it is left, so a step scheduled in one attempt never lands in the next one, nor
// on another screen: the ship's defeat request, a panel's delayed opening, the restart's level
// start, the coin count-up, a boss's coin shower.
//
// A step that may rightly outlive the run (hiding an effect that has gone off) keeps using the
// engine's timers directly.
class RunScope {
public:
    // Ends the run before, if any, and begins a new one.
    static void Begin();
    // Disposes every timer and stops every routine started for the run. Safe to call twice.
    static void End();

    // A one-shot timer on game time that the end of the run disposes.
    static engine::TimerHandle After(float seconds, std::function<void()> call);
    // Starts a routine owned by `owner` that the end of the run stops as well (a routine also
    // stops, as always, when its owner's object is deactivated).
    static engine::RoutineHandle StartCoroutine(engine::Component& owner, engine::Routine routine);

    // Counts the runs begun, so an observer can tell one attempt from the next.
    static uint64_t number();
};
