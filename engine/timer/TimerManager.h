#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Time;
class TimerManager;

// Names one timer; disposing stops it. Copies name the same timer.
class TimerHandle {
public:
    TimerHandle() = default;
    TimerHandle(TimerManager* manager, uint32_t index, uint32_t generation)
        : manager_(manager), index_(index), generation_(generation) {}
    void Dispose();
    bool IsActive() const;

private:
    TimerManager* manager_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// One-shot timers, repeating intervals, per-frame streams and scheduled named calls, all on
// game time. Due entries fire in the order they were made; none fires in the frame that made it.
class TimerManager {
public:
    explicit TimerManager(const Time& time) : time_(time) {}

    TimerHandle After(float seconds, std::function<void()> call);
    TimerHandle AfterFrames(int frames, std::function<void()> call);
    // Fires every period seconds, the first time one period from now.
    TimerHandle Interval(float period, std::function<void()> call);
    // Fires every frame (also while paused) in which the filter, if given, holds.
    TimerHandle EveryFrame(std::function<void()> call, std::function<bool()> filter = {});

    // Scheduled named calls, keyed by owner and step name.
    void Invoke(const void* owner, std::string_view step, float seconds, std::function<void()> call);
    void InvokeRepeating(const void* owner, std::string_view step, float delay, float period,
                         std::function<void()> call);
    void CancelInvoke(const void* owner, std::string_view step);
    void CancelInvoke(const void* owner);
    bool IsInvoking(const void* owner, std::string_view step) const;

    void Tick();
    void Clear();
    int count() const { return live_; }
    // Makes room for `timers` at once, so that starting that many makes nothing. Room only grows.
    void Reserve(size_t timers);

private:
    friend class TimerHandle;
    enum class Kind { After, AfterFrames, Interval, EveryFrame };
    struct Entry {
        Kind kind = Kind::After;
        double due = 0.0;
        double period = 0.0;
        uint64_t dueFrame = 0;
        uint64_t madeFrame = 0;
        std::function<void()> call;
        std::function<bool()> filter;
        const void* owner = nullptr;
        std::string step;
        uint32_t generation = 1;
        bool live = false;
    };
    TimerHandle Add(Entry entry);
    void Dispose(uint32_t index, uint32_t generation);
    bool IsActive(uint32_t index, uint32_t generation) const;
    void Release(uint32_t index);

    const Time& time_;
    std::deque<Entry> entries_;  // stable: a running call may add timers
    std::vector<uint32_t> free_;
    std::vector<uint32_t> released_;
    std::vector<uint32_t> order_;
    int live_ = 0;
};

}  // namespace engine
