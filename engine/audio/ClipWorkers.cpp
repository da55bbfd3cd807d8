/*
 * Runs queued jobs on a few threads that share one mutex: Submit wakes a worker, and the last
 * worker to finish with the queue empty wakes WaitIdle.
 */
#include "engine/audio/ClipWorkers.h"

#include <algorithm>

namespace engine {

ClipWorkers::ClipWorkers(int threads) : threadCount_(std::max(1, threads)) {}

ClipWorkers::~ClipWorkers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

int ClipWorkers::DefaultThreads() {
    // The core count may be reported as 0; the clamp turns the resulting -1 into 1, while 4 cores
    // give 2.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 2);
}

void ClipWorkers::Submit(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (threads_.empty())
            for (int i = 0; i < threadCount_; ++i) threads_.emplace_back([this] { Run(); });
    }
    wake_.notify_one();
}

void ClipWorkers::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && running_ == 0; });
}

void ClipWorkers::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        ++running_;
        lock.unlock();
        job();
        // Destroys what the job captured while the lock is free and before the job counts as
        // finished, so WaitIdle returns only after the captures are gone.
        job = nullptr;
        lock.lock();
        --running_;
        if (jobs_.empty() && running_ == 0) idle_.notify_all();
    }
}

}  // namespace engine
