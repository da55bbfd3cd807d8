/*
 * Runs coroutines as timed routines held in reusable slots. Start runs a routine up to its first
 * wait, the awaiter stores that wait in the promise, and Tick resumes, in start order, those whose
 * wait is over. A handle pairs a slot index with a generation, so it goes stale when the slot is
 * released. Released indices become reusable only after the start order has been rid of them.
 */
#include "engine/routine/RoutineScheduler.h"

#include <cassert>

#include "engine/scene/Component.h"
#include "engine/time/Time.h"

namespace engine {

namespace detail {
bool WaitAwaiter::await_suspend(Routine::Handle h) {
    auto& promise = h.promise();
    assert(promise.scheduler && "a routine must be started with StartCoroutine");
    if (wait.kind == RoutineWait::Kind::Routine && !promise.scheduler->IsRunning(wait.other))
        return false;
    promise.wait = std::move(wait);
    promise.wait.suspendedTick = promise.scheduler->tick();
    // Up to here `until` holds a duration; adding the clock makes it an end time, so 0.5 s awaited
    // at 2.0 ends at 2.5.
    if (promise.wait.kind == RoutineWait::Kind::GameSeconds ||
        promise.wait.kind == RoutineWait::Kind::RealSeconds)
        promise.wait.until += promise.scheduler->Now(promise.wait.kind);
    return true;
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() { Clear(); }

double RoutineScheduler::Now(RoutineWait::Kind kind) const {
    return kind == RoutineWait::Kind::RealSeconds ? time_.realtime() : time_.time();
}

uint64_t RoutineScheduler::tick() const { return time_.frameCount(); }

void RoutineScheduler::Reserve(size_t routines) {
    slots_.reserve(routines);
    free_.reserve(routines);
    released_.reserve(routines);
    order_.reserve(routines);
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.handle = h;
    slot.owner = owner;
    slot.live = true;
    slot.stopRequested = false;
    h.promise().scheduler = this;
    order_.push_back(index);
    ++live_;
    if (owner) ++owner->routineCount_;
    // Built before Resume, because the routine may finish in there and advance the generation, and
    // routines it starts may grow slots_ and leave `slot` dangling.
    RoutineHandle handle{index, slot.generation};
    Resume(index);
    return handle;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle || handle.index >= slots_.size()) return false;
    const Slot& slot = slots_[handle.index];
    return slot.live && slot.generation == handle.generation && !slot.stopRequested;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    // Destroying a coroutine while it executes is undefined, so the running one is only marked,
    // and Resume releases it once it suspends.
    if (running_ == static_cast<int64_t>(handle.index)) {
        slots_[handle.index].stopRequested = true;
        return;
    }
    Release(handle.index);
}

void RoutineScheduler::StopAll(Component* owner) {
    // A null owner skips this shortcut and stops the routines started without an owner.
    if (owner && owner->routineCount_ == 0) return;
    for (uint32_t index : order_) {
        Slot& slot = slots_[index];
        if (!slot.live || slot.owner != owner) continue;
        if (running_ == static_cast<int64_t>(index))
            slot.stopRequested = true;
        else
            Release(index);
    }
}

void RoutineScheduler::Release(uint32_t index) {
    Slot& slot = slots_[index];
    if (!slot.live) return;
    slot.handle.destroy();
    slot.handle = {};
    slot.live = false;
    if (slot.owner) --slot.owner->routineCount_;
    slot.owner = nullptr;
    // Invalidates the handles given out for this use of the slot. On wrap-around 0 is skipped, as
    // it means no routine.
    if (++slot.generation == 0) slot.generation = 1;
    // Reused only once the start order no longer holds the index.
    released_.push_back(index);
    --live_;
}

bool RoutineScheduler::IsDue(const RoutineWait& wait) const {
    // Makes even a wait of zero seconds last until the next frame.
    if (tick() <= wait.suspendedTick) return false;
    switch (wait.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::Frame:
            return true;
        case RoutineWait::Kind::GameSeconds:
        case RoutineWait::Kind::RealSeconds:
            // A tolerance keeps 30 ticks of 1/60 s equal to 0.5 s despite rounding.
            return Now(wait.kind) >= wait.until - 1e-6;
        case RoutineWait::Kind::Until:
            // An empty condition counts as met, since calling an empty std::function throws.
            return !wait.condition || wait.condition();
        case RoutineWait::Kind::Routine:
            return !IsRunning(wait.other);
    }
    return true;
}

void RoutineScheduler::Resume(uint32_t index) {
    // Routines can start others while running, so the outer index is saved and put back.
    int64_t outer = running_;
    running_ = index;
    Routine::Handle h = slots_[index].handle;
    h.resume();
    running_ = outer;
    // The error and the handle are taken before Release, which destroys the promise and advances
    // the generation. An exception goes on to the caller of Start or Tick; waiters are then not
    // woken here but found due by a later IsDue.
    std::exception_ptr error = h.promise().error;
    bool finished = h.done();
    RoutineHandle self{index, slots_[index].generation};
    if (finished || slots_[index].stopRequested) Release(index);
    if (error) std::rethrow_exception(error);
    if (finished) WakeWaitersOf(self);
}

// A routine waiting for another resumes in the frame the other finishes, as if it had called it.
void RoutineScheduler::WakeWaitersOf(RoutineHandle finished) {
    // Goes by index and reads the size anew each round, because a resumed routine may start others
    // and grow order_.
    for (size_t i = 0; i < order_.size(); ++i) {
        uint32_t index = order_[i];
        Slot& slot = slots_[index];
        // The running routine is not suspended, and its promise still holds the wait it has
        // already left.
        if (!slot.live || slot.stopRequested || static_cast<int64_t>(index) == running_) continue;
        const RoutineWait& wait = slot.handle.promise().wait;
        if (wait.kind == RoutineWait::Kind::Routine && wait.other == finished) Resume(index);
    }
}

void RoutineScheduler::Tick() {
    // Routines started during this pass were already run to their first wait.
    size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t index = order_[i];
        Slot& slot = slots_[index];
        if (!slot.live || slot.stopRequested) continue;
        if (IsDue(slot.handle.promise().wait)) Resume(index);
    }
    // Compaction keeps the start order. Freeing the indices earlier would let a reused one stand
    // in order_ twice.
    size_t kept = 0;
    for (uint32_t index : order_)
        if (slots_[index].live) order_[kept++] = index;
    order_.resize(kept);
    free_.insert(free_.end(), released_.begin(), released_.end());
    released_.clear();
}

// Destroys the frames without looking at running_, so it must be called from outside any routine.
// Owners of live routines must still exist, as Release lowers their count. The slots stay, so old
// handles keep reporting not running.
void RoutineScheduler::Clear() {
    for (uint32_t index : order_) Release(index);
    order_.clear();
    free_.insert(free_.end(), released_.begin(), released_.end());
    released_.clear();
}

}  // namespace engine
