/*
 * Moves a transform along paths and checks its position, its callbacks and its angle after an
 * exact number of ticks. The fixture supplies the engine, the tween manager and the transform, and
 * a tick is 1/60 s, so expectations are frame counts times speed. Tests that need another start
 * position set it before creating the tween. The last test compares a curve laid beforehand with
 * one laid by the tween itself, then counts allocations.
 */
#include "engine/math/CatmullRom.h"
#include "engine/math/PathCurve.h"
#include "tests/engine/tween/TweenFixture.h"
#include "tests/support/AllocationCounter.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace engine::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class PathTween : public TweenTest {
protected:
    // A straight path with uneven gaps: its length is exactly 5, but a curve parameter that is
    // not arc length would run faster over the long gap.
    const std::vector<Vector3> line{{0, 0, 0}, {1, 0, 0}, {4, 0, 0}, {5, 0, 0}};
    // Units per second. The 5 units of line take 2.5 s, or 150 frames, at 1/30 unit a frame.
    static constexpr float kSpeed = 2.0f;
};

TEST_F(PathTween, MovesAtConstantSpeedForLengthOverSpeed) {
    const float length = catmull_rom::Length(line);
    ASSERT_NEAR(length, 5.0f, 1e-4f);
    const float duration = length / kSpeed;
    int completes = 0;
    Tween tween = tweens.Path(transform, line, duration).SetEase(Ease::Linear).OnComplete([&] {
        ++completes;
    });
    EXPECT_FLOAT_EQ(tween.Duration(), 2.5f);
    // Frame 149 is the last before the end, at x = 4.967, so OnComplete must not have run yet;
    // tick 150 is checked on its own below.
    for (int frame = 1; frame < 150; ++frame) {
        Ticks(1);
        ASSERT_NEAR(X(), kSpeed * kFrame * frame, 1e-3f) << "frame " << frame;
        ASSERT_FLOAT_EQ(transform.position().y, 0.0f);
    }
    EXPECT_EQ(completes, 0);
    Ticks(1);
    EXPECT_EQ(completes, 1);
    EXPECT_NEAR(X(), 5.0f, 1e-5f);
}

TEST_F(PathTween, WaypointsFireInOrderInTheFrameEachPointIsReached) {
    std::vector<std::pair<int, float>> reached;  // index, x when told
    tweens.Path(transform, line, 2.5f).SetEase(Ease::Linear).OnWaypoint([&](int index) {
        reached.emplace_back(index, X());
    });
    Ticks(200);
    ASSERT_EQ(reached.size(), line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        EXPECT_EQ(reached[i].first, static_cast<int>(i));
        // Reached in its frame means within one frame's travel past the point: for x = 1 the
        // callback must see 1 to 1.033, give or take 1e-4.
        EXPECT_GE(reached[i].second, line[i].x - 1e-4f) << "told before point " << i;
        EXPECT_LE(reached[i].second, line[i].x + kSpeed * kFrame + 1e-4f)
            << "told late for point " << i;
    }
}

TEST_F(PathTween, StartAwayFromTheFirstPointIsAddedNotReported) {
    // From x = -2 the path gains a stretch and is 4 units long, so it runs at 4 units a second.
    // After 29 ticks x is -0.067, just short of the first point given, which is still index 0;
    // tick 30 reaches it.
    transform.SetPosition({-2.0f, 0.0f, 5.0f});
    std::vector<std::pair<int, float>> reached;
    const std::vector<Vector3> points{{0, 0, 0}, {2, 0, 0}};
    tweens.Path(transform, points, 1.0f).SetEase(Ease::Linear).OnWaypoint([&](int index) {
        reached.emplace_back(index, X());
    });
    Ticks(29);
    EXPECT_TRUE(reached.empty());
    Ticks(31);
    ASSERT_EQ(reached.size(), 2u);
    EXPECT_EQ(reached[0].first, 0);
    EXPECT_NEAR(reached[0].second, 0.0f, 4.0f * kFrame);
    EXPECT_EQ(reached[1].first, 1);
    EXPECT_NEAR(X(), 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(transform.position().z, 5.0f);  // the curve lies in the screen plane
}

TEST_F(PathTween, PassesThroughEveryPointOfACurve) {
    const std::vector<Vector3> points{{0, 0, 0}, {2, 3, 0}, {4, -1, 0}, {6, 2, 0}, {3, 5, 0}};
    const float duration = 3.0f;
    // Distance travelled in one frame. Samples lie this far apart along the curve, so a point on
    // it is at most half a step from the nearest sample.
    const float step = catmull_rom::Length(points) / duration * kFrame;
    std::vector<float> nearest(points.size(), 1e9f);
    tweens.Path(transform, points, duration).SetEase(Ease::Linear);
    for (int frame = 0; frame <= 180; ++frame) {
        for (size_t i = 0; i < points.size(); ++i)
            nearest[i] = std::min(nearest[i], Vector3::Distance(transform.position(), points[i]));
        Ticks(1);
    }
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_LE(nearest[i], step * 0.5f + 1e-4f) << "point " << i;
    EXPECT_NEAR(Vector3::Distance(transform.position(), points.back()), 0.0f, 1e-5f);
}

TEST_F(PathTween, TwoLoopsRunThePathTwiceFromItsStart) {
    int completes = 0, steps = 0;
    tweens.Path(transform, line, 2.5f)
        .SetEase(Ease::Linear)
        .SetLoops(2)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    // 150 ticks finish the first loop and one more starts the second, so x is back to a single
    // frame's travel, 0.033. The 148 after that stop at 299, one tick short of completion.
    Ticks(151);
    EXPECT_EQ(steps, 1);
    EXPECT_NEAR(X(), kSpeed * kFrame, 1e-3f);
    Ticks(148);
    EXPECT_EQ(completes, 0);
    Ticks(1);
    EXPECT_EQ(completes, 1);
    EXPECT_NEAR(X(), 5.0f, 1e-5f);
}

TEST_F(PathTween, IncrementalLoopsCarryOnFromTheLastEnd) {
    tweens.Path(transform, line, 2.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Incremental);
    // 225 ticks are one and a half loops: 5 from the first plus 2.5 of the second.
    Ticks(225);
    EXPECT_NEAR(X(), 7.5f, 1e-3f);
    Ticks(75);
    EXPECT_NEAR(X(), 10.0f, 1e-4f);
}

TEST_F(PathTween, RelativePointsAreOffsetsFromTheStart) {
    transform.SetPosition({1.0f, 1.0f, 0.0f});
    // Both offsets count from the start, not from the point before: y ends at 1 + 4 = 5, where
    // chained offsets would give 7.
    const std::vector<Vector3> offsets{{0, 2, 0}, {0, 4, 0}};
    tweens.Path(transform, offsets, 1.0f).SetRelative();
    Ticks(60);
    EXPECT_NEAR(X(), 1.0f, 1e-5f);
    EXPECT_NEAR(transform.position().y, 5.0f, 1e-5f);
}

TEST_F(PathTween, FacesTheWayItMoves) {
    PathOptions facing;
    facing.faceAlong = true;
    const std::vector<Vector3> right{{0, 0, 0}, {2, 0, 0}, {4, 0, 0}};
    std::vector<float> angles;
    tweens.Path(transform, right, 1.0f, facing)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnUpdate([&] { angles.push_back(transform.angle()); });
    Ticks(120);
    ASSERT_EQ(angles.size(), 120u);
    // Angle 0 points up and a left turn is positive, so moving right is -90 and the yoyo leg back
    // is 90. Update 59 lands on the turning point and must still face right.
    for (int i = 0; i < 60; ++i) EXPECT_NEAR(angles[i], -90.0f, 1e-3f) << "going, update " << i;
    for (size_t i = 60; i < angles.size(); ++i)
        EXPECT_NEAR(angles[i], 90.0f, 1e-3f) << "coming back, update " << i;

    tweens.Path(transform, {{0, 0, 0}, {0, 3, 0}}, 1.0f, facing);
    Ticks(60);
    EXPECT_NEAR(transform.angle(), 0.0f, 1e-3f);
}

// A waypoint path lays its curve once and every enemy on it shares it: the motion, the waypoints
// and the facing are those of a tween laid from the same points, frame for frame, and a warm
// start of one allocates nothing.
TEST_F(PathTween, ASharedCurveMovesExactlyAsOneLaidFromTheSamePoints) {
    const std::vector<Vector3> points{{1, 2, 0}, {-2, 3, 0}, {2, 6, 0}, {0, 9, 0}};
    const Vector3 start{0, 0, 2};
    PathCurve shared;
    // The curve includes the stretch from start to the first point, so a tween on it has to begin
    // at this same position.
    shared.Lay(start, points);
    GameObject& twin = engine.scene().CreateObject("twin");
    PathOptions facing;
    facing.faceAlong = true;
    std::vector<int> laidWaypoints, sharedWaypoints;
    transform.SetPosition(start);
    twin.transform().SetPosition(start);
    tweens.Path(transform, points, 2.0f, facing).SetLoops(2, LoopType::Yoyo).OnWaypoint([&](int i) {
        laidWaypoints.push_back(i);
    });
    tweens.Path(twin.transform(), shared, 2.0f, facing).SetLoops(2, LoopType::Yoyo).OnWaypoint(
        [&](int i) { sharedWaypoints.push_back(i); });
    for (int frame = 0; frame < 260; ++frame) {
        Ticks(1);
        ASSERT_EQ(twin.transform().position(), transform.position()) << "frame " << frame;
        ASSERT_EQ(twin.transform().angle(), transform.angle()) << "frame " << frame;
    }
    EXPECT_EQ(sharedWaypoints, laidWaypoints);
    EXPECT_EQ(laidWaypoints.size(), 2 * points.size() - 1) << "the turning point counts once";

    if (!testsupport::AllocationsCounted()) return;
    // Round 0 may allocate while storage warms up; round 1 must not. The 40 ticks outlast the 30
    // of the tween, so its completion is counted too.
    for (int round = 0; round < 2; ++round) {
        const long long before = testsupport::AllocationCount();
        twin.transform().SetPosition(start);
        tweens.Path(twin.transform(), shared, 0.5f).SetEase(Ease::Linear);
        Ticks(40);
        if (round == 1) {
            EXPECT_EQ(testsupport::AllocationCount(), before);
        }
    }
}

}  // namespace
}  // namespace engine::test
