#include "core/RunScope.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"

namespace {

struct RunState {
    // Handles name things of one engine and one scene; a scene load drops every timer and
    // routine, so handles of another epoch are forgotten, never used.
    uint64_t epoch = 0;
    bool bound = false;
    std::vector<engine::TimerHandle> timers;
    std::vector<engine::RoutineHandle> routines;
    uint64_t number = 0;
};

RunState& State() {
    static RunState state;
    return state;
}

// The handles of the current engine and scene, emptied when those changed.
RunState& Current() {
    RunState& s = State();
    const uint64_t epoch = engine::Engine::Current().epoch();
    if (!s.bound || s.epoch != epoch) {
        s.timers.clear();
        s.routines.clear();
        s.epoch = epoch;
        s.bound = true;
    }
    return s;
}

// Long runs start many short timers; the fired ones are let go now and then.
constexpr size_t kPruneAt = 64;

}  // namespace

void RunScope::Begin() {
    End();
    ++State().number;
    if (!engine::Engine::HasCurrent()) return;
    // Room for what a run holds between two prunings, so that play does not grow the lists.
    RunState& s = Current();
    s.timers.reserve(kPruneAt);
    s.routines.reserve(kPruneAt);
}

void RunScope::End() {
    if (!engine::Engine::HasCurrent()) return;
    RunState& s = Current();
    // Moved out first: a disposed timer or stopped routine may not start new ones into the list
    // being walked.
    std::vector<engine::TimerHandle> timers = std::move(s.timers);
    std::vector<engine::RoutineHandle> routines = std::move(s.routines);
    s.timers.clear();
    s.routines.clear();
    for (engine::TimerHandle& t : timers) t.Dispose();
    engine::RoutineScheduler& scheduler = engine::Engine::Current().routines();
    for (engine::RoutineHandle r : routines) scheduler.Stop(r);
    // The lists' room goes back to the next run, unless the walk above started a new list.
    timers.clear();
    routines.clear();
    if (s.timers.empty()) s.timers.swap(timers);
    if (s.routines.empty()) s.routines.swap(routines);
}

engine::TimerHandle RunScope::After(float seconds, std::function<void()> call) {
    RunState& s = Current();
    if (s.timers.size() >= kPruneAt)
        std::erase_if(s.timers, [](const engine::TimerHandle& t) { return !t.IsActive(); });
    engine::TimerHandle handle = engine::Engine::Current().timers().After(seconds, std::move(call));
    s.timers.push_back(handle);
    return handle;
}

engine::RoutineHandle RunScope::StartCoroutine(engine::Component& owner, engine::Routine routine) {
    RunState& s = Current();
    engine::RoutineScheduler& scheduler = engine::Engine::Current().routines();
    if (s.routines.size() >= kPruneAt)
        std::erase_if(s.routines, [&](engine::RoutineHandle r) { return !scheduler.IsRunning(r); });
    engine::RoutineHandle handle = owner.StartCoroutine(std::move(routine));
    if (handle) s.routines.push_back(handle);
    return handle;
}

uint64_t RunScope::number() { return State().number; }
