/*
 * Checks what tweens write to a transform or a plain value at chosen frames. Most tests start a
 * tween from the manager, run the fixture's engine for a number of 1/60 s ticks and read the
 * result, so 60 ticks stand for one second of tween time. Expected values are worked out by hand
 * from start, end, ease and elapsed frames. The ease functions are also checked directly, without
 * an engine.
 */
#include "engine/math/AnimationCurve.h"
#include "tests/engine/tween/TweenFixture.h"

#include <utility>
#include <vector>

namespace engine::test {
namespace {

// One loop type with the X values it should give. Frames count from the start of the tween, must
// ascend, and must end at 180, because the test expects all three one-second loops to be over
// after the last entry.
struct LoopCase {
    const char* name;
    LoopType type;
    std::vector<std::pair<int, float>> xAtTick;  // after that many 1/60 s frames
};

class TweenLoops : public TweenTest, public testing::WithParamInterface<LoopCase> {};

// Runs three loops of one second from 0 towards 10 and samples X at the listed frames, counting
// both callbacks along the way.
TEST_P(TweenLoops, ValuesAtLoopBoundariesAndCallbacks) {
    const LoopCase& c = GetParam();
    int steps = 0, completes = 0;
    Tween tween = tweens.MoveX(transform, 10.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(3, c.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completes; });
    int tick = 0;
    for (auto [at, x] : c.xAtTick) {
        // Frames in the table are absolute, so only the difference is ticked: entries 60 and 61
        // run 60 frames and then one.
        Ticks(at - tick);
        tick = at;
        EXPECT_NEAR(X(), x, 1e-3f) << "at frame " << at;
        // Integer division gives the loops finished so far: 1 at frames 60, 61 and 90, and 3 at
        // 180. A step is therefore due on the boundary frame itself.
        EXPECT_EQ(steps, at / 60) << "at frame " << at;
    }
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween.IsActive());
    // Another second past the end must neither move the counters nor restart the tween.
    Ticks(60);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
}

// A boundary frame shows the end of the loop just finished: Restart is at 10 on frame 60 and back
// near 0 only on frame 61. Yoyo runs its second loop backwards, reaching 0 at 120. Incremental
// starts each loop where the last one ended, so frame 90 is halfway from 10 to 20.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TweenLoops,
    testing::Values(
        LoopCase{"Restart",
                 LoopType::Restart,
                 {{30, 5.0f}, {60, 10.0f}, {61, 10.0f / 60.0f}, {90, 5.0f}, {180, 10.0f}}},
        LoopCase{"Yoyo",
                 LoopType::Yoyo,
                 {{30, 5.0f}, {60, 10.0f}, {90, 5.0f}, {120, 0.0f}, {150, 5.0f}, {180, 10.0f}}},
        LoopCase{"Incremental",
                 LoopType::Incremental,
                 {{60, 10.0f}, {90, 15.0f}, {120, 20.0f}, {150, 25.0f}, {180, 30.0f}}}),
    [](const testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

using TweenTiming = TweenTest;

// The 0.5 s delay is 30 frames. The start value is read on frame 30, after the object has moved to
// 4, so halfway is 4 + 6 / 2 = 7.
TEST_F(TweenTiming, StartValuesAreReadWhenTheDelayEnds) {
    transform.SetPosition({1.0f, 1.0f, 0.0f});
    int starts = 0;
    Tween absolute =
        tweens.MoveX(transform, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] {
            ++starts;
        });
    // One frame short of the delay: nothing has started and X is untouched.
    Ticks(29);
    EXPECT_EQ(starts, 0);
    EXPECT_FLOAT_EQ(X(), 1.0f);
    transform.SetPosition({4.0f, 1.0f, 0.0f});  // moved by something else during the delay
    Ticks(1);
    EXPECT_EQ(starts, 1);
    Ticks(30);
    EXPECT_NEAR(X(), 7.0f, 1e-3f);  // halfway from 4, not from 1
    Ticks(30);
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_FALSE(absolute.IsActive());
    EXPECT_EQ(starts, 1);
}

// The delay ends after 15 frames, five after the move to (10, 0, 0), so the offset (1, 2, 0) is
// added to that position and not to (3, 3, 0). The 90 frames in total outlast the 75 that delay
// and tween need.
TEST_F(TweenTiming, RelativeEndIsAddedToTheStartValue) {
    transform.SetPosition({3.0f, 3.0f, 0.0f});
    tweens.Move(transform, {1.0f, 2.0f, 0.0f}, 1.0f).SetRelative().SetDelay(0.25f);
    Ticks(10);
    transform.SetPosition({10.0f, 0.0f, 0.0f});
    Ticks(80);
    EXPECT_EQ(transform.position(), Vector3(11.0f, 2.0f, 0.0f));
}

// Creating the tween writes nothing, even with no duration; the value and the completion both
// arrive with the next tick.
TEST_F(TweenTiming, ZeroDurationCompletesAtTheNextStep) {
    int completes = 0;
    Tween tween = tweens.MoveY(transform, -5.0f, 0.0f).OnComplete([&] { ++completes; });
    EXPECT_FLOAT_EQ(transform.position().y, 0.0f);
    EXPECT_TRUE(tween.IsActive());
    Ticks(1);
    EXPECT_FLOAT_EQ(transform.position().y, -5.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTiming, ElapsedAndDurationCountLoopsAndSkipTheDelay) {
    Tween tween = tweens.MoveX(transform, 1.0f, 0.5f).SetLoops(4).SetDelay(1.0f);
    EXPECT_FLOAT_EQ(tween.Duration(), 2.0f);
    EXPECT_FLOAT_EQ(tween.Duration(false), 0.5f);
    // 105 frames are 1.75 s. Less the 1 s delay, 0.75 s have elapsed: one whole loop of 0.5 s and
    // 0.25 s of the second.
    Ticks(60 + 45);
    EXPECT_NEAR(tween.Elapsed(), 0.75f, 1e-4f);
    EXPECT_NEAR(tween.Elapsed(false), 0.25f, 1e-4f);
    EXPECT_EQ(tween.CompletedLoops(), 1);
    EXPECT_EQ(tweens.MoveX(transform, 1.0f, 1.0f).SetLoops(-1).Duration(),
              std::numeric_limits<float>::infinity());
}

TEST_F(TweenTiming, DefaultEaseIsQuadraticOut) {
    tweens.MoveX(transform, 1.0f, 1.0f);
    Ticks(30);
    // Quadratic out at half time is 1 - 0.5 * 0.5 = 0.75, where a linear ease would give 0.5.
    EXPECT_NEAR(X(), 0.75f, 1e-3f);
}

TEST(Ease, EveryEaseRunsFromZeroToOne) {
    for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::InQuad, Ease::InOutQuad, Ease::OutBack,
                      Ease::OutBounce, Ease::InOutSine}) {
        EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-6f) << static_cast<int>(ease);
        EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-6f) << static_cast<int>(ease);
    }
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutQuad, 0.25f), 0.125f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutSine, 0.5f), 0.5f);
    // OutBack overshoots its target before settling on it, so eased values may exceed 1 and must
    // not be assumed to lie in 0..1.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
}

TEST_F(TweenTiming, CurveEaseSpansTheCurvesKeys) {
    // A curve over 0..2 that rises to 1 and comes back: the tween ends where it started.
    AnimationCurve bump({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0, 0}});
    tweens.MoveX(transform, 4.0f, 1.0f).SetEase(bump);
    // The one-second tween is stretched over the curve's two units: frame 30 reads the key at 1,
    // giving X = 4, and frame 60 the key at 2, giving 0.
    Ticks(30);
    EXPECT_NEAR(X(), 4.0f, 1e-3f);
    Ticks(30);
    EXPECT_NEAR(X(), 0.0f, 1e-4f);
}

// Angles in degrees, expected after 30 and 60 frames. The end is not wrapped into 0..360: Shortest
// from 350 to 10 turns by +20 and stops at 370, while Beyond360 takes the plain difference, -340,
// and passes 180 halfway.
struct RotateCase {
    float from, to;
    RotateMode mode;
    float halfway, end;
};

TEST_F(TweenTiming, RotationModes) {
    for (const RotateCase& c : {RotateCase{350.0f, 10.0f, RotateMode::Shortest, 360.0f, 370.0f},
                                RotateCase{10.0f, 350.0f, RotateMode::Shortest, 0.0f, -10.0f},
                                RotateCase{350.0f, 10.0f, RotateMode::Beyond360, 180.0f, 10.0f},
                                RotateCase{0.0f, 720.0f, RotateMode::Beyond360, 360.0f, 720.0f}}) {
        transform.SetAngle(c.from);
        tweens.Rotate(transform, c.to, 1.0f, c.mode).SetEase(Ease::Linear);
        Ticks(30);
        EXPECT_NEAR(transform.angle(), c.halfway, 1e-2f) << c.from << " to " << c.to;
        Ticks(30);
        EXPECT_NEAR(transform.angle(), c.end, 1e-3f) << c.from << " to " << c.to;
    }
}

TEST_F(TweenTiming, RelativeIncrementalSpinKeepsAdding) {
    tweens.Rotate(transform, 100.0f, 0.5f, RotateMode::Beyond360)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    // Five loops of 30 frames add 100 degrees each. With -1 loops the tween never completes by
    // itself.
    Ticks(30 * 5);
    EXPECT_NEAR(transform.angle(), 500.0f, 1e-2f);
}

// Lets each kind of tween run its full second, so the end values hold whatever the ease. The child
// moves in its parent's space: with the parent at x = 10, local (0, 2, 0) is world (10, 2, 0).
TEST_F(TweenTiming, LocalScaleAndValueTweens) {
    GameObject& child = engine.scene().CreateObject("child", &transform);
    transform.SetPosition({10.0f, 0.0f, 0.0f});
    float value = 2.0f;
    Vector3 vector{};
    Color color = Color::White();
    tweens.LocalMove(child.transform(), {0.0f, 2.0f, 0.0f}, 1.0f);
    tweens.Scale(child.transform(), 3.0f, 1.0f);
    tweens.To(
        &value, [&] { return value; }, [&](float v) { value = v; }, -2.0f, 1.0f);
    tweens.VectorTo(
        &vector, [&] { return vector; }, [&](Vector3 v) { vector = v; }, {1.0f, 2.0f, 3.0f}, 1.0f);
    tweens.ColorTo(
        &color, [&] { return color; }, [&](Color c) { color = c; }, Color(0.0f, 0.5f, 1.0f, 0.0f),
        1.0f);
    Ticks(60);
    EXPECT_EQ(child.transform().localPosition(), Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(child.transform().position(), Vector3(10.0f, 2.0f, 0.0f));
    EXPECT_EQ(child.transform().localScale(), Vector3(3.0f, 3.0f, 3.0f));
    EXPECT_FLOAT_EQ(value, -2.0f);
    EXPECT_EQ(vector, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(color, Color(0.0f, 0.5f, 1.0f, 0.0f));
}

// Fading drives alpha alone. Red is changed from outside in mid-tween, and the next write must
// carry that new red instead of one remembered from the start. After 31 frames alpha is 1 - 31/60
// = 29/60.
TEST_F(TweenTiming, FadeKeepsTheOtherChannelsLive) {
    Color color = Color::White();
    tweens
        .FadeTo(
            &color, [&] { return color; }, [&](Color c) { color = c; }, 0.0f, 1.0f)
        .SetEase(Ease::Linear);
    Ticks(30);
    color.r = 0.25f;
    Ticks(1);
    EXPECT_FLOAT_EQ(color.r, 0.25f);
    EXPECT_NEAR(color.a, 29.0f / 60.0f, 1e-4f);
}

}  // namespace
}  // namespace engine::test
