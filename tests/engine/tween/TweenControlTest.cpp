/*
 * Checks the control of running tweens: killing, pausing, completing early, clearing, the choice
 * of clock and the order of steps. A tween can be addressed through its handle or through its
 * target, and much of the care goes into calls made from inside callbacks, while the manager is
 * still stepping the frame. Journals or plain counters record which callbacks ran, and the tests
 * compare them after whole frames of 1/60 s.
 */
#include "tests/engine/tween/TweenFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine::test {
namespace {

// Records every callback of the tweens it watches, by name.
struct Journal {
    std::vector<std::string> lines;
    // Sets all four callbacks and returns the handle for further use. They hold a pointer to the
    // journal, so it must stay in place while the tween can still run.
    Tween Watch(Tween tween, const std::string& name) {
        return tween.OnStart([this, name] { lines.push_back(name + " start"); })
            .OnUpdate([this, name] { lines.push_back(name + " update"); })
            .OnStepComplete([this, name] { lines.push_back(name + " step"); })
            .OnComplete([this, name] { lines.push_back(name + " complete"); });
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    bool Mentions(const std::string& name) const {
        for (const auto& l : lines)
            if (l.rfind(name + " ", 0) == 0) return true;
        return false;
    }
};

using TweenKill = TweenTest;

TEST_F(TweenKill, ByTargetFromAnotherTweensCallbackStopsItThisFrame) {
    Journal journal;
    GameObject& other = engine.scene().CreateObject("other");
    // The killer runs first in the frame, the victims before and after it.
    Tween before = journal.Watch(tweens.MoveX(transform, 5.0f, 1.0f), "before");
    // Tweens step in creation order, which puts this one between its victims. When it kills them
    // in frame 10, "before" has already updated and "after" has not, so the journal holds just one
    // line for that frame.
    tweens.MoveY(other.transform(), 1.0f, 1.0f).OnUpdate([&] {
        if (engine.time().frameCount() == 10) tweens.Kill(&transform);
    });
    Tween after = journal.Watch(tweens.Scale(transform, 2.0f, 1.0f), "after");
    Ticks(9);
    // Forgets the first nine frames, so that only the frame of the kill and those after it are
    // compared.
    journal.lines.clear();
    Ticks(1);
    EXPECT_EQ(journal.lines, std::vector<std::string>{"before update"});
    Ticks(120);
    EXPECT_EQ(journal.lines, std::vector<std::string>{"before update"});
    EXPECT_FALSE(before.IsActive());
    EXPECT_FALSE(after.IsActive());
    EXPECT_FALSE(tweens.IsTweening(&transform));
}

// Each case kills the tween from one of its own callbacks; nothing of it may run afterwards.
struct SelfKillCase {
    const char* from;
    std::vector<std::string> expected;
};

// Runs the test below once for each case in the table.
class TweenSelfKill : public TweenTest, public testing::WithParamInterface<SelfKillCase> {};

TEST_P(TweenSelfKill, RunsNoFurtherCallback) {
    const std::string from = GetParam().from;
    Journal journal;
    Tween tween;
    auto killIf = [&](const char* name) {
        // The name is captured by value because the parameter is gone once killIf returns. The
        // journal, the tween and the chosen name are captured by reference and live until the test
        // ends.
        return [&, name] {
            journal.lines.push_back(name);
            if (from == name) tween.Kill();
        };
    };
    // Two loops of 1/60 s: the first frame ends loop one, the second completes.
    tween = tweens.MoveX(transform, 1.0f, 1.0f / 60.0f)
                .SetLoops(2)
                .OnStart(killIf("start"))
                .OnUpdate(killIf("update"))
                .OnStepComplete(killIf("step"))
                .OnComplete(killIf("complete"));
    Ticks(5);
    EXPECT_EQ(journal.lines, GetParam().expected);
    EXPECT_FALSE(tween.IsActive());
}

// The last row is the full run: start, update and step in frame 1, then update, step and complete
// in frame 2. The other rows are that run cut off right after the callback that kills.
INSTANTIATE_TEST_SUITE_P(
    Callbacks, TweenSelfKill,
    testing::Values(SelfKillCase{"start", {"start"}}, SelfKillCase{"update", {"start", "update"}},
                    SelfKillCase{"step", {"start", "update", "step"}},
                    SelfKillCase{"complete",
                                 {"start", "update", "step", "update", "step", "complete"}}),
    [](const testing::TestParamInfo<SelfKillCase>& info) { return std::string(info.param.from); });

TEST_F(TweenKill, KillWithCompleteJumpsToTheEnd) {
    Journal journal;
    Tween tween = journal.Watch(tweens.MoveX(transform, 8.0f, 1.0f).SetLoops(2), "t");
    Ticks(10);
    journal.lines.clear();
    // Killed ten frames into the first of two loops: both loop ends are still reported, then one
    // completion, and the value lands on the end.
    tween.Kill(true);
    EXPECT_FLOAT_EQ(X(), 8.0f);
    EXPECT_EQ(journal.Count("t complete"), 1);
    EXPECT_EQ(journal.Count("t step"), 2);
    EXPECT_FALSE(tween.IsActive());

    // Not yet started: it starts, then completes; endless: plays out its loop, never completes.
    Tween waiting = journal.Watch(tweens.MoveX(transform, 3.0f, 1.0f).SetDelay(5.0f), "w");
    tweens.Kill(&transform, true);
    EXPECT_FLOAT_EQ(X(), 3.0f);
    EXPECT_EQ(journal.Count("w start"), 1);
    EXPECT_EQ(journal.Count("w complete"), 1);
    Tween endless = journal.Watch(tweens.MoveX(transform, -1.0f, 1.0f).SetLoops(-1), "e");
    Ticks(90);
    // After 90 frames one loop has ended and the second is halfway. The kill finishes that second
    // loop, which makes two steps, but an endless tween has no completion to report.
    endless.Kill(true);
    EXPECT_FLOAT_EQ(X(), -1.0f);
    EXPECT_EQ(journal.Count("e step"), 2);
    EXPECT_EQ(journal.Count("e complete"), 0);
    EXPECT_FALSE(waiting.IsActive());
    EXPECT_FALSE(endless.IsActive());
}

// A handle must recognise that its tween is gone, even if the same storage now serves another one.
// Calls on it, chained setters included, are harmless no-ops, and a default-constructed handle
// behaves the same way.
TEST_F(TweenKill, DeadHandleDoesNothingToTheTweenThatReusesItsStorage) {
    Tween first = tweens.MoveX(transform, 1.0f, 1.0f);
    first.Kill();
    Ticks(1);
    Tween second = tweens.MoveX(transform, 2.0f, 1.0f).SetEase(Ease::Linear);
    EXPECT_FALSE(first.IsActive());
    first.Kill();
    first.Pause();
    // If any of this reached the second tween, its delay of 3 s and five loops would keep it from
    // ending within the 60 frames below.
    first.SetLoops(5).SetDelay(3.0f).OnComplete([] { FAIL() << "dead handle set a callback"; });
    EXPECT_TRUE(second.IsPlaying());
    Ticks(60);
    EXPECT_FLOAT_EQ(X(), 2.0f);
    EXPECT_FALSE(second.IsActive());
    EXPECT_FALSE(Tween().IsActive());
    Tween().Kill(true);
}

TEST_F(TweenKill, PauseAndPlayByTargetAndByHandle) {
    Tween tween = tweens.MoveX(transform, 1.0f, 1.0f).SetEase(Ease::Linear);
    Ticks(30);
    tweens.Pause(&transform);
    EXPECT_FALSE(tween.IsPlaying());
    // A paused tween still counts as tweening its target.
    EXPECT_TRUE(tweens.IsTweening(&transform));
    Ticks(100);
    EXPECT_NEAR(X(), 0.5f, 1e-4f);
    tweens.Play(&transform);
    Ticks(15);
    tween.Pause();
    Ticks(15);
    // Only the 30 + 15 frames spent playing count: 45 / 60 = 0.75.
    EXPECT_NEAR(X(), 0.75f, 1e-4f);
    tween.Play();
    Ticks(15);
    EXPECT_FLOAT_EQ(X(), 1.0f);
    EXPECT_FALSE(tweens.IsTweening(&transform));
}

TEST_F(TweenKill, PauseInsideAStepCompleteHoldsTheLoopEnd) {
    // The aiming turn of a gun: two loops that restart, paused between them. The loop ends
    // inside frame 60, so that frame has time left that must not restart the turn.
    Tween aim;
    aim = tweens.Rotate(transform, 90.0f, 0.99f)
              .SetEase(Ease::Linear)
              .SetLoops(2)
              .OnStepComplete([&] {
                  // Pauses between the loops only; the check leaves the tween alone once the last
                  // loop is done, so that it can finish.
                  if (!aim.IsComplete()) aim.Pause();
              });
    // 0.99 s is 59.4 frames, so frame 60 ends the loop with 0.01 s to spare. Applied to the next
    // loop, that rest would move the angle from 90 to about 0.9.
    Ticks(60);
    EXPECT_FLOAT_EQ(transform.angle(), 90.0f);
    Ticks(30);
    EXPECT_FLOAT_EQ(transform.angle(), 90.0f);
    EXPECT_EQ(aim.CompletedLoops(), 1);
    aim.Play();
    Ticks(30);
    // The second loop counts from the moment of Play: 30 frames are 0.5 s of 0.99 s, about 45.5
    // degrees. The spare 0.01 s of frame 60 is not added.
    EXPECT_NEAR(transform.angle(), 90.0f * 0.5f / 0.99f, 1e-3f);
    Ticks(30);
    EXPECT_FALSE(aim.IsActive());
}

TEST_F(TweenKill, ClearDropsEverythingWithoutCallbacks) {
    int calls = 0;
    tweens.MoveX(transform, 1.0f, 1.0f).OnComplete([&] { ++calls; }).OnUpdate([&] { ++calls; });
    // The delay means this sequence has not begun when it is cleared, so waiting tweens are
    // covered as well as new ones.
    tweens.CreateSequence().AppendCallback([&] { ++calls; }).SetDelay(0.1f);
    EXPECT_EQ(tweens.count(), 2);
    tweens.Clear();
    EXPECT_EQ(tweens.count(), 0);
    Ticks(60);
    EXPECT_EQ(calls, 0);
}

using TweenClock = TweenTest;

// The panel's tween uses real time and goes on while the scale is 0. The two others stand still,
// and the delay of the y tween is held up as well because it counts on the same clock.
TEST_F(TweenClock, GameTimeStallsAtTimeScaleZeroWhileRealTimeRuns) {
    GameObject& panel = engine.scene().CreateObject("panel");
    int gameStarts = 0;
    tweens.MoveX(transform, 1.0f, 1.0f).SetEase(Ease::Linear);
    tweens.MoveX(panel.transform(), 1.0f, 1.0f).SetEase(Ease::Linear).SetRealTime();
    tweens.MoveY(transform, 1.0f, 1.0f).SetDelay(0.1f).OnStart([&] { ++gameStarts; });
    engine.time().SetTimeScale(0.0f);
    Ticks(30);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_EQ(gameStarts, 0);
    EXPECT_NEAR(panel.transform().position().x, 0.5f, 1e-4f);
    engine.time().SetTimeScale(1.0f);
    Ticks(30);
    EXPECT_NEAR(X(), 0.5f, 1e-4f);
    EXPECT_EQ(gameStarts, 1);
    EXPECT_FLOAT_EQ(panel.transform().position().x, 1.0f);
    engine.time().SetTimeScale(2.0f);
    Ticks(15);
    // At a scale of 2, 15 frames give 0.5 s of game time, just what x still needs to get from 0.5
    // to 1.
    EXPECT_FLOAT_EQ(X(), 1.0f);
}

// Deactivating the parent also makes the child inactive in the hierarchy, yet both tweens reach
// their ends: stepping does not depend on the active state of the target.
TEST_F(TweenClock, AnInactiveObjectsTweensKeepRunning) {
    GameObject& child = engine.scene().CreateObject("child", &transform);
    tweens.MoveX(transform, 1.0f, 1.0f);
    tweens.LocalMoveY(child.transform(), 1.0f, 1.0f);
    object.SetActive(false);
    ASSERT_FALSE(child.activeInHierarchy());
    Ticks(60);
    EXPECT_FLOAT_EQ(X(), 1.0f);
    EXPECT_FLOAT_EQ(child.transform().localPosition().y, 1.0f);
}

TEST_F(TweenClock, TweensStepInCreationOrderAndNewOnesWaitForTheNextFrame) {
    std::vector<std::string> order;
    float a = 0, b = 0, c = 0, d = 0;
    // The address of the float serves as the target, and the getter and setter reach the value
    // through the same pointer, so the floats must outlive the tweens.
    auto make = [&](float* value, const char* name, float duration) {
        return tweens
            .To(
                value, [value] { return *value; }, [value](float v) { *value = v; }, 1.0f, duration)
            .OnUpdate([&order, name] { order.push_back(name); });
    };
    Tween first = make(&a, "a", 1.0f);
    make(&b, "b", 1.0f);
    make(&c, "c", 1.0f);
    first.Kill();
    // This step lets the manager drop the killed tween, so that its storage may be free when "d"
    // is made.
    Ticks(1);
    make(&d, "d", 1.0f);  // likely reuses the storage of "a", yet steps last
    order.clear();
    Ticks(1);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "c", "d"}));

    Tween chained;
    make(&a, "first", 1.0f / 60.0f).OnComplete([&] { chained = make(&a, "chained", 1.0f); });
    order.clear();
    Ticks(1);
    // "first" lasts a single frame and creates "chained" from its completion. The new tween is
    // missing from this list and has 0 elapsed, since a tween made during a step is not stepped
    // until the next frame.
    EXPECT_EQ(order, (std::vector<std::string>{"b", "c", "d", "first"}));
    EXPECT_TRUE(chained.IsActive());
    EXPECT_FLOAT_EQ(chained.Elapsed(), 0.0f);
    Ticks(1);
    EXPECT_NEAR(chained.Elapsed(), 1.0f / 60.0f, 1e-6f);
}

}  // namespace
}  // namespace engine::test
