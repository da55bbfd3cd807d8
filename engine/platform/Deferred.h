#pragma once

#include "engine/platform/WorkerThreads.h"

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace engine {

// A value made on worker threads while its owner goes on (art painted at start-up). Whoever needs
// it first gets it: Get() makes it on the calling thread when no worker has begun, and otherwise
// waits for the worker that has, so a value asked for never waits behind the rest of the queue.
// The handle owns the job: destroying it drops a job not yet begun and waits for one under way,
// so nothing a job reads has to outlive the handle.
template <class T>
class Deferred {
public:
    Deferred() = default;
    // Without workers the value is made at once, on this thread.
    Deferred(WorkerThreads* workers, std::function<T()> make) : state_(std::make_shared<State>()) {
        state_->make = std::move(make);
        if (workers)
            workers->Submit([state = state_] { state->Claim(); });
        else
            state_->Claim();
    }
    ~Deferred() { Drop(); }
    Deferred(Deferred&& other) noexcept : state_(std::move(other.state_)) {}
    Deferred& operator=(Deferred&& other) noexcept {
        if (this != &other) {
            Drop();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    Deferred(const Deferred&) = delete;
    Deferred& operator=(const Deferred&) = delete;

    explicit operator bool() const { return state_ != nullptr; }
    // True once the value, or the failure to make it, is there. Never waits.
    bool ready() const { return state_ && state_->phase.load(std::memory_order_acquire) == kDone; }
    // True while a worker (or a caller) is making it.
    bool running() const { return state_ && state_->phase.load(std::memory_order_acquire) == kRunning; }
    // The value; rethrows, every time, what making it threw.
    T& Get() {
        state_->Claim();
        for (int phase; (phase = state_->phase.load(std::memory_order_acquire)) != kDone;)
            state_->phase.wait(phase, std::memory_order_acquire);
        if (state_->error) std::rethrow_exception(state_->error);
        return *state_->value;
    }

private:
    enum Phase : int { kQueued, kRunning, kDone, kDropped };
    struct State {
        std::atomic<int> phase{kQueued};
        std::function<T()> make;
        std::optional<T> value;
        std::exception_ptr error;

        // Makes the value unless someone else has begun (or the owner has let go).
        void Claim() {
            int queued = kQueued;
            if (!phase.compare_exchange_strong(queued, kRunning, std::memory_order_acq_rel)) return;
            try {
                value.emplace(make());
            } catch (...) {
                error = std::current_exception();
            }
            make = nullptr;
            phase.store(kDone, std::memory_order_release);
            phase.notify_all();
        }
    };

    void Drop() {
        if (!state_) return;
        int queued = kQueued;
        if (!state_->phase.compare_exchange_strong(queued, kDropped, std::memory_order_acq_rel))
            for (int phase; (phase = state_->phase.load(std::memory_order_acquire)) == kRunning;)
                state_->phase.wait(phase, std::memory_order_acquire);
        state_.reset();
    }

    std::shared_ptr<State> state_;
};

}  // namespace engine
