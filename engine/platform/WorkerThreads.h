#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few threads that do slow work away from the game's thread (synthesizing clips, painting art),
// so that it never holds up a frame. Jobs start in the order given. The threads start with the
// first job.
class WorkerThreads {
public:
    explicit WorkerThreads(int threads);
    // Jobs not yet started are dropped; running ones are waited for.
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    void Submit(std::function<void()> job);
    // Returns once every job given so far has run.
    void WaitIdle();
    int threadCount() const { return threadCount_; }

    // One fewer than the cores, so the game's thread keeps a core of its own, and at most `most`.
    static int DefaultThreads(int most);

private:
    // How far below the thread that made them the workers run (Linux niceness; each thread has
    // its own there).
    static constexpr int kNice = 10;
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
