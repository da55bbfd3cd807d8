#include "engine/skeleton/BoneLink.h"
#include "tests/engine/skeleton/SkeletonFixture.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>


namespace {

using engine::BoneLink;
using engine::TrackEntry;

class SkeletonAllocation : public SkeletonFixture {};

TEST_F(SkeletonAllocation, SteadyStateFramesDoNotAllocate) {
    if (!testsupport::AllocationsCounted()) GTEST_SKIP() << "allocations are not counted in this build";

    // A busy skeleton: events, completions, a state change with a cross-fade and an END every
    // loop, a follower and an override; a second one frozen mid-fade.
    int events = 0, completions = 0, ends = 0;
    state.AddEventListener([&](TrackEntry, const engine::SkeletonEvent&) { ++events; });
    state.AddEndListener([&](TrackEntry) { ++ends; });
    state.AddCompleteListener([&](TrackEntry e) {
        ++completions;
        state.SetAnimation(0, e.animationName() == "attack" ? "idle" : "attack", false);
    });
    state.SetAnimation(0, "attack", false);
    engine.scene().CreateObject("muzzle").AddComponent<BoneLink>(skeleton, "gun",
                                                                 BoneLink::Mode::Follow, true);
    engine.scene().CreateObject("aim").AddComponent<BoneLink>(skeleton, "wing",
                                                              BoneLink::Mode::Override, true);
    skeleton.SetColor({1, 0.5f, 0.5f, 1});
    auto& frozen =
        engine.scene().CreateObject("frozen").AddComponent<engine::SkeletonAnimation>(data);
    frozen.state().SetAnimation(0, "idle", true);
    frozen.state().SetAnimation(0, "move", true);
    frozen.state().SetTimeScale(0.0f);

    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < 240; ++i) engine.skeletons().Tick(dt);
    const int eventsBefore = events, endsBefore = ends;
    long long before = testsupport::AllocationCount();
    for (int i = 0; i < 900; ++i) engine.skeletons().Tick(dt);
    EXPECT_EQ(testsupport::AllocationCount() - before, 0);
    // The frames measured did do the work: 900 frames hold ten attack-idle rounds.
    EXPECT_GE(events - eventsBefore, 30);
    EXPECT_GE(ends - endsBefore, 15);
    EXPECT_GT(completions, 20);
}

}  // namespace
