#pragma once

#include "engine/routine/RoutineFrames.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class RoutineScheduler;

// Names one started routine. Stays valid (and reports not running) after the routine ends.
struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 means no routine
    explicit operator bool() const { return generation != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// What a suspended routine waits for. Every wait lasts at least until the next frame.
struct RoutineWait {
    enum class Kind { None, GameSeconds, RealSeconds, Frame, Until, Routine };
    Kind kind = Kind::None;
    double until = 0.0;          // game or real time at which the wait ends
    uint64_t suspendedTick = 0;  // the frame in which the routine suspended
    std::function<bool()> condition;
    RoutineHandle other;
};

// A timed routine: a C++20 coroutine started by Component::StartCoroutine and owned by that
// component. Write it top to bottom with co_await on the waits below.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        RoutineScheduler* scheduler = nullptr;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        static void* operator new(std::size_t size) { return routine_frames::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            routine_frames::Free(frame, size);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// Makes the frames of `count` routines of one kind ready in the frame lists, so that starting
// that many at once later takes them from there: `make` returns a routine of that kind, which is
// made and dropped unstarted (a routine runs nothing before it is started).
template <class Make>
void MakeRoutinesReady(int count, Make make) {
    std::vector<Routine> frames;
    frames.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) frames.push_back(make());
}

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    // False (no suspension) when waiting for a routine that has already ended.
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

// Seconds of game time: stalls while the time scale is 0.
inline detail::WaitAwaiter WaitSeconds(float seconds) {
    return {{RoutineWait::Kind::GameSeconds, static_cast<double>(seconds), 0, {}, {}}};
}
// Seconds of real time: runs on while the game is paused.
inline detail::WaitAwaiter WaitRealSeconds(float seconds) {
    return {{RoutineWait::Kind::RealSeconds, static_cast<double>(seconds), 0, {}, {}}};
}
// One frame (also while paused).
inline detail::WaitAwaiter NextFrame() { return {{RoutineWait::Kind::Frame, 0.0, 0, {}, {}}}; }
// Until the condition holds; tested once per frame, from the next frame on.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{RoutineWait::Kind::Until, 0.0, 0, std::move(condition), {}}};
}
// Until another routine has finished or was stopped.
inline detail::WaitAwaiter WaitForRoutine(RoutineHandle other) {
    return {{RoutineWait::Kind::Routine, 0.0, 0, {}, other}};
}

}  // namespace engine
