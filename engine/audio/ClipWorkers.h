#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few threads that make clips away from the main thread, so that synthesizing a track never
// holds up a frame. Jobs run in the order given. The threads start with the first job.
class ClipWorkers {
public:
    explicit ClipWorkers(int threads);
    // Jobs not yet started are dropped; running ones are waited for.
    ~ClipWorkers();
    ClipWorkers(const ClipWorkers&) = delete;
    ClipWorkers& operator=(const ClipWorkers&) = delete;

    void Submit(std::function<void()> job);
    // Returns once every job given so far has run.
    void WaitIdle();

    // The threads a library of this machine uses: one fewer than the cores, at most two, so the
    // main thread keeps a core of its own.
    static int DefaultThreads();

private:
    void Run();

    int threadCount_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    int running_ = 0;
    bool stopping_ = false;
};

}  // namespace engine
