#include "engine/platform/Deferred.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

namespace {

using engine::Deferred;
using engine::WorkerThreads;

// One worker, held busy until the test lets it go: every job given after waits in its queue.
struct HeldWorker {
    WorkerThreads worker{1};
    std::promise<void> release;
    HeldWorker() {
        std::shared_future<void> go = release.get_future().share();
        worker.Submit([go] { go.wait(); });
    }
    void Release() { release.set_value(); }
};

TEST(Deferred, WhoeverNeedsItFirstMakesItAndFaultsComeBackToThem) {
    HeldWorker held;
    const std::thread::id caller = std::this_thread::get_id();
    std::thread::id maker;
    Deferred<int> value(&held.worker, [&maker] {
        maker = std::this_thread::get_id();
        return 42;
    });
    EXPECT_FALSE(value.ready());
    // Not stuck behind the busy worker: made here, at once.
    EXPECT_EQ(value.Get(), 42);
    EXPECT_EQ(maker, caller);
    EXPECT_TRUE(value.ready());

    Deferred<int> broken(&held.worker, []() -> int { throw std::runtime_error("no ink"); });
    EXPECT_THROW(broken.Get(), std::runtime_error);
    EXPECT_THROW(broken.Get(), std::runtime_error);  // every time, not once

    Deferred<int> onWorker(&held.worker, [&maker] {
        maker = std::this_thread::get_id();
        return 7;
    });
    held.Release();
    held.worker.WaitIdle();
    EXPECT_TRUE(onWorker.ready());
    EXPECT_EQ(onWorker.Get(), 7);
    EXPECT_NE(maker, caller);

    // Without workers it is made where it is asked for.
    Deferred<int> now(nullptr, [] { return 3; });
    EXPECT_TRUE(now.ready());
}

TEST(Deferred, LettingGoDropsAJobNotBegunAndWaitsForOneUnderWay) {
    std::atomic<int> made{0};
    {
        HeldWorker held;
        { Deferred<int> dropped(&held.worker, [&made] { return ++made; }); }
        held.Release();
        held.worker.WaitIdle();
    }
    EXPECT_EQ(made.load(), 0);

    WorkerThreads worker(1);
    std::promise<void> started;
    std::atomic<bool> finished{false};
    {
        Deferred<int> running(&worker, [&] {
            started.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            finished = true;
            return 1;
        });
        started.get_future().wait();
    }  // the handle goes while its job runs: it waits, so what the job reads is still there
    EXPECT_TRUE(finished.load());
}

}  // namespace
