/*
 * Checks that running tweens, and chains that keep creating new ones, make no heap allocations
 * once warmed up. Both tests set up their tweens, step some frames so that storage can reach its
 * working size, and then compare the allocation counter before and after 600 more frames.
 */
#include "engine/math/AnimationCurve.h"
#include "engine/time/Time.h"
#include "tests/engine/tween/TweenFixture.h"
#include "tests/support/AllocationCounter.h"

#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace engine::test {
namespace {

using TweenAllocation = TweenTest;

TEST_F(TweenAllocation, TwoHundredLoopingTweensAllocateNothingPerFrame) {
    if (!testsupport::AllocationsCounted()) GTEST_SKIP() << "allocations are not counted in this build";
    std::vector<float> values(40, 0.0f);
    std::vector<Transform*> targets;
    for (int i = 0; i < 40; ++i)
        targets.push_back(&engine.scene().CreateObject("tweened").transform());
    const std::vector<Vector3> path{{0, 0, 0}, {1, 2, 0}, {3, -1, 0}, {4, 4, 0}};
    int updates = 0;
    for (int i = 0; i < 40; ++i) {
        Transform& t = *targets[i];
        // Durations run from 0.3 to 2.25 s, so loops end in many different frames.
        const float d = 0.3f + 0.05f * i;
        tweens.MoveX(t, 3.0f, d).SetLoops(-1, LoopType::Yoyo).OnUpdate([&] { ++updates; });
        tweens.Scale(t, 2.0f, d).SetLoops(-1).SetEase(Ease::OutBounce);
        tweens.Rotate(t, 90.0f, d, RotateMode::Beyond360)
            .SetRelative()
            .SetLoops(-1, LoopType::Incremental);
        // The vector got its full size at the start and is not resized, so this pointer stays
        // valid for as long as the tween runs.
        float* value = &values[i];
        tweens
            .To(
                value, [value] { return *value; }, [value](float v) { *value = v; }, 1.0f, d)
            .SetLoops(-1, LoopType::Yoyo)
            .SetRealTime();
        tweens.CreateSequence()
            .Append(tweens.Path(t, path, d, {true, 0.01f}).SetEase(Ease::Linear))
            .AppendCallback([&] { ++updates; })
            .Insert(0.1f, tweens.LocalMoveY(t, 1.0f, d))
            .SetLoops(-1);
    }
    // Five for each of the 40 objects. The path and the local move belong to their sequence and
    // are not counted.
    ASSERT_EQ(tweens.count(), 200);
    Time& time = engine.time();
    // Advances only the clock and the tweens, which keeps the rest of the engine's frame out of
    // the count.
    auto frame = [&] {
        time.Advance();
        tweens.Tick();
    };
    for (int i = 0; i < 10; ++i) frame();  // every tween has started
    const long long before = testsupport::AllocationCount();
    for (int i = 0; i < 600; ++i) frame();
    const long long during = testsupport::AllocationCount() - before;
    EXPECT_EQ(during, 0) << "allocations in 600 frames of 200 looping tweens";
    // Guards against passing because nothing ran: the 40 x tweens alone should add 40 updates a
    // frame.
    EXPECT_GT(updates, 600 * 40);
    EXPECT_EQ(tweens.count(), 200);
}

// Starts its next tween from the completion of the last, the way game components chain steps.
struct Wanderer {
    TweenManager& tweens;
    Transform& transform;
    AnimationCurve curve{{{0, 0, 0, 0}, {0.5f, 0.8f, 1, 1}, {1, 1, 0, 0}}};
    std::vector<Vector3> path{{0, 0, 0}, {1, 2, 0}, {3, -1, 0}, {4, 4, 0}};
    int legs = 0;

    void Move() {
        ++legs;
        // The callback holds this, so the struct must stay where it is while its tweens run. Path
        // and curve are members, so a leg builds no vector of its own.
        tweens.Move(transform, {1.0f, 0.0f, 0.0f}, 0.1f).SetDelay(0.05f).OnComplete([this] {
            Follow();
        });
    }
    void Follow() {
        ++legs;
        tweens.Path(transform, path, 0.2f).SetEase(curve).OnComplete([this] { Move(); });
    }
};

TEST_F(TweenAllocation, ChainsOfShortTweensReuseStorage) {
    Wanderer wanderer{tweens, transform};
    wanderer.Move();
    // A pair of legs takes about 21 frames, 9 for the delayed move and 12 for the path, so both
    // kinds have run before counting starts.
    for (int i = 0; i < 60; ++i) engine.Tick();
    Time& time = engine.time();
    const long long before = testsupport::AllocationCount();
    const int legsBefore = wanderer.legs;
    for (int i = 0; i < 600; ++i) {
        time.Advance();
        tweens.Tick();
    }
    EXPECT_EQ(testsupport::AllocationCount() - before, 0);
    // 600 frames at about 21 a pair give roughly 57 legs, and the bound leaves room for rounding.
    EXPECT_GT(wanderer.legs - legsBefore, 40);
    EXPECT_EQ(tweens.count(), 1);
}

}  // namespace
}  // namespace engine::test
