/*
 * Checks timers, the frame loop and the clock by counting ticks of 1/60 s. The fixture's Record
 * callbacks log the frame number in which they fire, so a test schedules, runs some ticks and
 * compares the frames. The frame loop and clock are tested alone, without an engine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/timer/TimerManager.h"

namespace {

using engine::Engine;

class TimerTest : public testing::Test {
protected:
    Engine engine;
    engine::TimerManager& timers = engine.timers();
    std::vector<uint64_t> fired;
    auto Record() {
        return [this] { fired.push_back(engine.time().frameCount()); };
    }
    void Run(int ticks) {
        for (int i = 0; i < ticks; ++i) engine.Tick();
    }
};

TEST_F(TimerTest, OneShotsFireOnTheirTickAndNeverInTheTickThatMadeThem) {
    timers.After(0.5f, Record());
    timers.AfterFrames(3, Record());
    timers.After(0.0f, Record());
    Run(40);
    // A delay of 0.0 s still waits for frame 1, and 0.5 s is 30 ticks; the log is in firing order,
    // not creation order.
    EXPECT_EQ(fired, (std::vector<uint64_t>{1, 3, 30}));
}

TEST_F(TimerTest, IntervalFiresEveryPeriodUntilDisposed) {
    engine::TimerHandle h = timers.Interval(0.1f, Record());
    Run(60);
    EXPECT_EQ(fired.size(), 10u);
    EXPECT_EQ(fired.front(), 6u);
    h.Dispose();
    EXPECT_FALSE(h.IsActive());
    Run(60);
    EXPECT_EQ(fired.size(), 10u);
}

TEST_F(TimerTest, GameTimeTimersStallWhenPausedButPerFrameStreamsGoOn) {
    int frames = 0;
    bool filterOpen = false;
    timers.After(0.1f, Record());
    // The second callable is a filter: while it returns false, the frame callback does not run.
    timers.EveryFrame([&] { ++frames; }, [&] { return filterOpen; });
    engine.time().SetTimeScale(0.0f);
    Run(30);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(frames, 0);
    filterOpen = true;
    Run(10);
    EXPECT_EQ(frames, 10);
    engine.time().SetTimeScale(1.0f);
    Run(6);
    // Forty paused ticks, then 6 ticks for 0.1 s: frame 46.
    EXPECT_EQ(fired, (std::vector<uint64_t>{46}));
}

TEST_F(TimerTest, DisposingFromInsideACallbackStopsOnlyThatTimer) {
    engine::TimerHandle self;
    int count = 0;
    self = timers.EveryFrame([&] {
        ++count;
        self.Dispose();
        timers.After(0.0f, Record());  // made during a callback: fires next frame
    });
    Run(3);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(fired, (std::vector<uint64_t>{2}));
}

TEST_F(TimerTest, ScheduledNamedCallsAreKeyedByOwnerAndStep) {
    int a = 0, b = 0;
    int owner1 = 0, owner2 = 0;
    timers.Invoke(&owner1, "Step", 0.1f, [&] { ++a; });
    timers.Invoke(&owner2, "Step", 0.1f, [&] { ++b; });
    EXPECT_TRUE(timers.IsInvoking(&owner1, "Step"));
    timers.CancelInvoke(&owner1, "Step");
    EXPECT_FALSE(timers.IsInvoking(&owner1, "Step"));
    Run(10);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST(FrameLoopTest, GameSpeedIsTheSameAtAnyRefreshRate) {
    for (double hz : {30.0, 60.0, 144.0, 300.0}) {
        engine::FrameLoop loop;
        int ticks = 0;
        // At 30 Hz a frame owes two ticks, at 300 Hz one tick falls due about every fifth frame;
        // ten seconds come to 600 either way, give or take one for rounding.
        for (int frame = 0; frame < static_cast<int>(hz * 10); ++frame) ticks += loop.TicksDue(1.0 / hz);
        EXPECT_NEAR(ticks, 600, 1) << hz << " Hz";
    }
}

TEST(FrameLoopTest, ALongStallRunsAtMostTheCap) {
    engine::FrameLoop loop(1.0 / 60.0, 8);
    EXPECT_EQ(loop.TicksDue(5.0), 8);
    // Five seconds owe 300 ticks, but 8 run and the rest are dropped, not carried over: the next
    // frame owes just one.
    EXPECT_EQ(loop.TicksDue(1.0 / 60.0), 1);
}

TEST(TimeTest, GameTimeFollowsTheScaleAndRealTimeDoesNot) {
    engine::Time time;
    time.SetTimeScale(0.5f);
    for (int i = 0; i < 60; ++i) time.Advance();
    EXPECT_NEAR(time.time(), 0.5, 1e-9);
    EXPECT_NEAR(time.realtime(), 1.0, 1e-9);
    EXPECT_FLOAT_EQ(time.smoothDeltaTime(), time.deltaTime());
    time.SetTimeScale(-1.0f);
    EXPECT_EQ(time.timeScale(), 0.0f);
}

}  // namespace
