/*
 * Checks when coroutines resume, stop and allocate, counted in engine ticks. Host is a component
 * whose routines record a name and the current frame when they get past a wait; tests start them,
 * run a number of ticks and compare the records. The numbers rest on a tick of 1/60 s, so 0.5 s is
 * 30 ticks and 0.1 s is 6. The last two tests count heap allocations around a batch of routines,
 * once after a warm-up round and once after reserving room.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/timer/TimerManager.h"
#include "tests/support/AllocationCounter.h"

namespace {

using engine::Engine;
using engine::Routine;

struct Host : engine::Component {
    std::vector<std::string> steps;
    // Returns the frame of the first record with this name: "half@30" gives 30. Including "@" in
    // the match keeps a name from matching a longer one that starts the same. A missing step gives
    // 0, which looks the same as one recorded on frame 0.
    uint64_t frameOf(const std::string& step) const {
        for (size_t i = 0; i < steps.size(); ++i)
            if (steps[i].rfind(step + "@", 0) == 0) return std::stoull(steps[i].substr(step.size() + 1));
        return 0;
    }
    void Mark(const std::string& step) {
        steps.push_back(step + "@" + std::to_string(engine().time().frameCount()));
    }
    Routine Waits() {
        // This part runs inside StartCoroutine, up to the first co_await, so it is recorded before
        // any tick.
        Mark("begin");
        co_await engine::WaitSeconds(0.5f);
        Mark("half");
        co_await engine::NextFrame();
        Mark("next");
    }
    Routine RealWait() {
        co_await engine::WaitRealSeconds(0.1f);
        Mark("real");
    }
    Routine Forever() {
        for (;;) {
            co_await engine::NextFrame();
            Mark("tick");
        }
    }
    // The condition reads the flag through a pointer each time it is tested, so the caller's
    // variable must outlive the routine.
    Routine Until(bool* flag) {
        co_await engine::WaitUntil([flag] { return *flag; });
        Mark("until");
    }
    Routine Child() {
        co_await engine::WaitSeconds(0.1f);
        Mark("child");
    }
    Routine Parent() {
        // The child is started on the same host and runs by itself; the parent only waits on its
        // handle.
        engine::RoutineHandle child = StartCoroutine(Child());
        co_await engine::WaitForRoutine(child);
        Mark("parent");
    }
    Routine StopsItself(engine::RoutineHandle* self) {
        // This wait is needed: the caller's handle is filled in only when StartCoroutine returns,
        // so reading it before the first wait would find it empty.
        co_await engine::NextFrame();
        StopCoroutine(*self);
        Mark("rest of frame");
        co_await engine::NextFrame();
        Mark("never");
    }
};

class RoutineTest : public testing::Test {
protected:
    Engine engine;
    // Built after the engine, because members are initialised in the order they are declared. The
    // scene owns the object, and this is only a reference to its component.
    Host& host = engine.scene().CreateObject("host").AddComponent<Host>();
    void Run(int ticks) {
        for (int i = 0; i < ticks; ++i) engine.Tick();
    }
};

TEST_F(RoutineTest, RunsAtOnceThenWaitsExactTicksOfGameTime) {
    host.StartCoroutine(host.Waits());
    ASSERT_EQ(host.steps, (std::vector<std::string>{"begin@0"}));
    Run(31);
    // The half second ends on tick 30, and NextFrame then resumes one tick later, not within the
    // same one.
    EXPECT_EQ(host.steps, (std::vector<std::string>{"begin@0", "half@30", "next@31"}));
}

TEST_F(RoutineTest, GameTimeWaitsStallAtTimeScaleZeroWhileFrameAndRealWaitsGoOn) {
    host.StartCoroutine(host.Waits());
    host.StartCoroutine(host.RealWait());
    host.StartCoroutine(host.Forever());
    // Set after the routines have started, so game time stands still from the first tick on. The
    // real-time wait still ends at tick 6, and the frame wait still resumes 60 times.
    engine.time().SetTimeScale(0.0f);
    Run(60);
    EXPECT_EQ(host.frameOf("real"), 6u);
    EXPECT_EQ(host.frameOf("half"), 0u) << "paused game time must not end the wait";
    EXPECT_EQ(std::count_if(host.steps.begin(), host.steps.end(),
                            [](auto& s) { return s.rfind("tick", 0) == 0; }),
              60);
    engine.time().SetTimeScale(1.0f);
    Run(30);
    // 60 ticks passed while paused and counted for nothing; the wait then took its full 30, which
    // gives frame 90.
    EXPECT_EQ(host.frameOf("half"), 90u);
}

TEST_F(RoutineTest, WaitUntilIsTestedOncePerFrameFromTheNextFrame) {
    // The flag is true from the start, so only the rule that testing begins on the next frame can
    // delay the routine.
    bool flag = true;
    host.StartCoroutine(host.Until(&flag));
    // A step recorded on frame 0 would read as 0 as well; the check after the tick tells the two
    // apart.
    EXPECT_EQ(host.frameOf("until"), 0u);
    Run(1);
    EXPECT_EQ(host.frameOf("until"), 1u);
}

TEST_F(RoutineTest, WaitsForAnotherRoutine) {
    host.StartCoroutine(host.Parent());
    Run(6);
    EXPECT_EQ(host.frameOf("child"), 6u);
    // The parent resumes in the very tick in which its child ends, with no extra frame between
    // them.
    EXPECT_EQ(host.frameOf("parent"), 6u);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButNotTimersOrScheduledCalls) {
    int timerFired = 0, invoked = 0;
    host.StartCoroutine(host.Forever());
    engine.timers().After(0.1f, [&] { ++timerFired; });
    host.Invoke("Later", 0.1f, [&] { ++invoked; });
    Run(2);
    // By now 2 of the 6 ticks that the timer and the scheduled call need have passed. The 10 that
    // follow are enough for both to fire, while the routine stays at its two records.
    host.gameObject().SetActive(false);
    Run(10);
    EXPECT_EQ(host.steps.size(), 2u);
    EXPECT_EQ(engine.routines().count(), 0);
    EXPECT_EQ(timerFired, 1);
    EXPECT_EQ(invoked, 1);
    // A routine cannot start on an inactive object.
    EXPECT_FALSE(host.StartCoroutine(host.Forever()));
}

TEST_F(RoutineTest, RoutineThatStopsItselfRunsToItsNextWaitAndEnds) {
    engine::RoutineHandle self;
    self = host.StartCoroutine(host.StopsItself(&self));
    Run(5);
    // The stop takes effect at the next wait, so the code after StopCoroutine still runs on frame
    // 1, and four further ticks never reach the last record.
    EXPECT_EQ(host.steps, (std::vector<std::string>{"rest of frame@1"}));
    EXPECT_FALSE(engine.routines().IsRunning(self));
}

TEST_F(RoutineTest, StoppingReusedSlotsNeverResumesAStaleRoutine) {
    for (int round = 0; round < 5; ++round) {
        auto h = host.StartCoroutine(host.Forever());
        host.StopCoroutine(h);
        // Started right after the stop, so it may take over the place just freed. Only this
        // routine may resume in the tick below, one record a round and 5 in total; a stopped one
        // still running would add more.
        host.StartCoroutine(host.Forever());
        Run(1);
        host.StopAllCoroutines();
    }
    EXPECT_EQ(host.steps.size(), 5u);
    EXPECT_EQ(engine.routines().count(), 0);
}

}  // namespace

namespace {

// A game starts short routines all through play (a delayed release per sound cue): once a
// routine of a size has run and ended, starting more of them takes nothing from the heap.
TEST_F(RoutineTest, WarmRoutinesStartWithoutAllocating) {
    if (!testsupport::AllocationsCounted()) GTEST_SKIP() << "allocations are not counted in this build";
    // Starts 20 routines together and runs them to their end: the wait takes 6 ticks, and the
    // seventh is to spare.
    auto round = [&] {
        for (int i = 0; i < 20; ++i) host.StartCoroutine(host.Child());
        Run(7);
    };
    round();
    host.steps.clear();
    // Room for the records is taken before counting starts, so that a growing vector is not
    // mistaken for an allocation by the routines.
    host.steps.reserve(64);
    const long long before = testsupport::AllocationCount();
    round();
    EXPECT_EQ(testsupport::AllocationCount() - before, 0);
    EXPECT_EQ(host.steps.size(), 20u);
}

// What a level can start at once is made before play: the routines' frames, the scheduler's
// room and the timers' slots. Starting that many then allocates nothing, the first time too.
TEST_F(RoutineTest, RoutinesAndTimersMadeReadyStartWithoutAllocating) {
    if (!testsupport::AllocationsCounted()) GTEST_SKIP() << "allocations are not counted in this build";
    constexpr int kAtOnce = 40;
    Run(1);  // the engine's own first tick
    // The function builds the same routine that is started below, since what is made ready has to
    // fit the routines that will use it.
    engine::MakeRoutinesReady(kAtOnce, [this] { return host.Child(); });
    engine.routines().Reserve(kAtOnce);
    engine.timers().Reserve(kAtOnce);
    host.steps.reserve(2 * kAtOnce);
    int fired = 0;
    const long long before = testsupport::AllocationCount();
    for (int i = 0; i < kAtOnce; ++i) {
        host.StartCoroutine(host.Child());
        engine.timers().After(0.05f, [&fired] { ++fired; });
    }
    // The timers are due after 3 ticks and the routines after 6, so both finish inside the counted
    // stretch, and their ending must not allocate either.
    Run(7);
    EXPECT_EQ(testsupport::AllocationCount() - before, 0);
    EXPECT_EQ(host.steps.size(), static_cast<size_t>(kAtOnce));
    EXPECT_EQ(fired, kAtOnce);
}

}  // namespace
