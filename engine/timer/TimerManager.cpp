/*
 * Runs callbacks at set game times, after a number of frames, or once per frame. The factory
 * methods fill an entry and pass it to Add, which takes a slot and appends its index to order_;
 * Tick walks order_, so due entries fire in the order they were made. Stopping a timer only marks
 * its slot dead and raises its generation, so old handles no longer match. The slot returns to
 * free_ at the end of Tick or in Clear, once order_ no longer names it.
 */
#include "engine/timer/TimerManager.h"

#include "engine/time/Time.h"

namespace engine {

namespace {
// Keeps 30 ticks of 1/60 s equal to 0.5 s despite rounding.
constexpr double kTolerance = 1e-6;
}

void TimerHandle::Dispose() {
    if (manager_) manager_->Dispose(index_, generation_);
}

bool TimerHandle::IsActive() const { return manager_ && manager_->IsActive(index_, generation_); }

TimerHandle TimerManager::Add(Entry entry) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& slot = entries_[index];
    // Saved and put back because the move assignment would reset the generation to 1 and let the
    // handle of an earlier timer match this one.
    uint32_t generation = slot.generation;
    slot = std::move(entry);
    slot.generation = generation;
    slot.live = true;
    slot.madeFrame = time_.frameCount();
    order_.push_back(index);
    ++live_;
    return TimerHandle(this, index, generation);
}

TimerHandle TimerManager::After(float seconds, std::function<void()> call) {
    Entry e;
    e.kind = Kind::After;
    e.due = time_.time() + seconds;
    e.call = std::move(call);
    return Add(std::move(e));
}

TimerHandle TimerManager::AfterFrames(int frames, std::function<void()> call) {
    Entry e;
    e.kind = Kind::AfterFrames;
    // Zero and negative counts are raised to 1, as no entry fires in the frame that made it. Made
    // in frame 10 with frames 3, it is due in frame 13.
    e.dueFrame = time_.frameCount() + static_cast<uint64_t>(frames < 1 ? 1 : frames);
    e.call = std::move(call);
    return Add(std::move(e));
}

TimerHandle TimerManager::Interval(float period, std::function<void()> call) {
    Entry e;
    e.kind = Kind::Interval;
    e.period = period > 0.0f ? period : time_.tickSeconds();
    e.due = time_.time() + e.period;
    e.call = std::move(call);
    return Add(std::move(e));
}

TimerHandle TimerManager::EveryFrame(std::function<void()> call, std::function<bool()> filter) {
    Entry e;
    e.kind = Kind::EveryFrame;
    e.call = std::move(call);
    e.filter = std::move(filter);
    return Add(std::move(e));
}

void TimerManager::Invoke(const void* owner, std::string_view step, float seconds,
                          std::function<void()> call) {
    Entry e;
    e.kind = Kind::After;
    e.due = time_.time() + seconds;
    e.call = std::move(call);
    e.owner = owner;
    // The name is copied into the entry, so the caller's buffer may be gone before the call is
    // due.
    e.step = step;
    Add(std::move(e));
}

void TimerManager::InvokeRepeating(const void* owner, std::string_view step, float delay,
                                   float period, std::function<void()> call) {
    Entry e;
    e.kind = Kind::Interval;
    e.period = period > 0.0f ? period : time_.tickSeconds();
    e.due = time_.time() + delay;
    e.call = std::move(call);
    e.owner = owner;
    e.step = step;
    Add(std::move(e));
}

void TimerManager::CancelInvoke(const void* owner, std::string_view step) {
    for (uint32_t index : order_) {
        Entry& e = entries_[index];
        if (e.live && e.owner == owner && e.step == step) Release(index);
    }
}

void TimerManager::CancelInvoke(const void* owner) {
    for (uint32_t index : order_) {
        Entry& e = entries_[index];
        // Timers made without a name keep an empty step, so a null owner does not sweep them up
        // here.
        if (e.live && e.owner == owner && !e.step.empty()) Release(index);
    }
}

bool TimerManager::IsInvoking(const void* owner, std::string_view step) const {
    for (uint32_t index : order_) {
        const Entry& e = entries_[index];
        if (e.live && e.owner == owner && e.step == step) return true;
    }
    return false;
}

void TimerManager::Dispose(uint32_t index, uint32_t generation) {
    if (IsActive(index, generation)) Release(index);
}

bool TimerManager::IsActive(uint32_t index, uint32_t generation) const {
    return index < entries_.size() && entries_[index].live &&
           entries_[index].generation == generation;
}

void TimerManager::Release(uint32_t index) {
    Entry& e = entries_[index];
    if (!e.live) return;
    e.live = false;
    // The callable may be running right now; it is dropped when the slot is reused.
    if (++e.generation == 0) e.generation = 1;
    // Queued, not freed at once: order_ still holds the index, and a slot reused now would stand
    // in it twice and be visited twice by Tick.
    released_.push_back(index);
    --live_;
}

void TimerManager::Tick() {
    const double now = time_.time();
    const uint64_t frame = time_.frameCount();
    size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t index = order_[i];
        Entry* e = &entries_[index];
        if (!e->live || e->madeFrame >= frame) continue;
        uint32_t generation = e->generation;
        switch (e->kind) {
            case Kind::After:
                if (now >= e->due - kTolerance) {
                    // The callable moves to a local and the entry is released first, so inside the
                    // call the handle is already inactive and count() no longer includes it.
                    auto call = std::move(e->call);
                    Release(index);
                    if (call) call();
                }
                break;
            case Kind::AfterFrames:
                if (frame >= e->dueFrame) {
                    auto call = std::move(e->call);
                    Release(index);
                    if (call) call();
                }
                break;
            case Kind::Interval:
                // At most one firing per frame; a fast time scale stretches nothing else.
                if (now >= e->due - kTolerance) {
                    // Stepping from due, not from now, keeps the rhythm from drifting. If the
                    // result is still past, the missed firings are dropped: with period 0.5, due
                    // 1.0 and now 1.8, 1.5 is too early, so due becomes 2.3.
                    e->due += e->period;
                    if (e->due < now) e->due = now + e->period;
                    e->call();
                }
                break;
            case Kind::EveryFrame:
                if (!e->filter || e->filter()) {
                    e = &entries_[index];
                    // The filter may itself have stopped this timer, so that is checked again
                    // before the call.
                    if (e->live && e->generation == generation) e->call();
                }
                break;
        }
    }
    size_t kept = 0;
    for (uint32_t index : order_)
        if (entries_[index].live) order_[kept++] = index;
    order_.resize(kept);
    for (uint32_t index : released_) {
        entries_[index].call = nullptr;
        entries_[index].filter = nullptr;
    }
    free_.insert(free_.end(), released_.begin(), released_.end());
    released_.clear();
}

void TimerManager::Reserve(size_t timers) {
    if (entries_.size() >= timers) return;
    free_.reserve(timers);
    released_.reserve(timers);
    order_.reserve(timers);
    // Made free at the back of the free list, so the slots made before them are reused first.
    std::vector<uint32_t> made;
    made.reserve(timers - entries_.size());
    while (entries_.size() < timers) {
        made.push_back(static_cast<uint32_t>(entries_.size()));
        entries_.emplace_back();
    }
    // With 2 slots and room asked for 5, the front receives 4, 3, 2. Add pops from the back, so
    // the new slots are handed out as 2, 3, 4.
    free_.insert(free_.begin(), made.rbegin(), made.rend());
}

void TimerManager::Clear() {
    for (uint32_t index : order_) Release(index);
    order_.clear();
    for (uint32_t index : released_) {
        entries_[index].call = nullptr;
        entries_[index].filter = nullptr;
    }
    free_.insert(free_.end(), released_.begin(), released_.end());
    released_.clear();
}

}  // namespace engine
