#pragma once

#include <cstdint>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Component;
class Time;

// Runs the timed routines of every component, in the order they were started.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes the routine and runs it at once up to its first wait.
    RoutineHandle Start(Component* owner, Routine routine);
    // A routine that stops itself runs on to its next wait and ends there.
    void Stop(RoutineHandle handle);
    void StopAll(Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    // Resumes every routine whose wait is over.
    void Tick();
    int count() const { return live_; }
    void Clear();
    // Makes room for `routines` running at once, so that starting that many makes nothing in
    // the scheduler (each routine's frame comes from the frame lists). Room only grows.
    void Reserve(size_t routines);

    double Now(RoutineWait::Kind kind) const;
    uint64_t tick() const;

private:
    struct Slot {
        Routine::Handle handle;
        Component* owner = nullptr;
        uint32_t generation = 1;
        bool live = false;
        bool stopRequested = false;
    };
    bool IsDue(const RoutineWait& wait) const;
    void Resume(uint32_t index);
    void Release(uint32_t index);
    void WakeWaitersOf(RoutineHandle finished);

    const Time& time_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> released_;
    std::vector<uint32_t> order_;  // live slots in start order
    int live_ = 0;
    int64_t running_ = -1;  // slot being resumed
};

}  // namespace engine
