/*
 * Runs queued jobs on background threads that all loop in Run. Submit appends to jobs_ and wakes
 * one; a worker takes the front job, runs it with mutex_ released, and signals WaitIdle once
 * nothing is queued or running. mutex_ guards jobs_, running_ and stopping_.
 */
#include "engine/platform/WorkerThreads.h"

#include <algorithm>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace engine {

WorkerThreads::WorkerThreads(int threads) : threadCount_(std::max(1, threads)) {}

WorkerThreads::~WorkerThreads() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

int WorkerThreads::DefaultThreads(int most) {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may return 0 when the count is unknown; the resulting -1 clamps to 1.
    return std::clamp(cores - 1, 1, std::max(1, most));
}

void WorkerThreads::Submit(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (threads_.empty())
            for (int i = 0; i < threadCount_; ++i) threads_.emplace_back([this] { Run(); });
    }
    wake_.notify_one();
}

void WorkerThreads::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && running_ == 0; });
}

void WorkerThreads::Run() {
#ifdef __linux__
    // Below the game's thread: when every core is busy, the slow work waits, not the next tick.
    // A thread starts with the niceness of the one that made it.
    const id_t self = static_cast<id_t>(gettid());
    setpriority(PRIO_PROCESS, self, getpriority(PRIO_PROCESS, self) + kNice);
#endif
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        // Counted under the same lock as the pop, so WaitIdle cannot mistake a job just taken for
        // an idle pool.
        ++running_;
        lock.unlock();
        job();
        // Destroys the job's captures before it counts as finished, and outside the lock, so their
        // destructors may call Submit.
        job = nullptr;
        lock.lock();
        --running_;
        if (jobs_.empty() && running_ == 0) idle_.notify_all();
    }
}

}  // namespace engine
