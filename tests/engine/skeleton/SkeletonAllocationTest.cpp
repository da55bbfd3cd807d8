#include "engine/skeleton/BoneLink.h"
#include "tests/engine/skeleton/SkeletonFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WS_SKELETON_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define WS_SKELETON_ASAN 1
#endif

// Counts allocations through the global operator new. Weak, so that a counting operator of
// another test file in this binary wins without a link clash; the test checks that counting
// works before it trusts a zero. Left out under AddressSanitizer, whose own operators must
// stay in place for every test of the binary; the test is skipped there.
#ifndef WS_SKELETON_ASAN
__attribute__((weak)) void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
__attribute__((weak)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((weak)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace {

using engine::BoneLink;
using engine::TrackEntry;

class SkeletonAllocation : public SkeletonFixture {};

TEST_F(SkeletonAllocation, SteadyStateFramesDoNotAllocate) {
    long before = allocations.load();
    void* volatile probe = ::operator new(16);
    ::operator delete(probe);
    if (allocations.load() == before) GTEST_SKIP() << "allocations are not counted in this binary";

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
    before = allocations.load();
    for (int i = 0; i < 900; ++i) engine.skeletons().Tick(dt);
    EXPECT_EQ(allocations.load() - before, 0);
    // The frames measured did do the work: 900 frames hold ten attack-idle rounds.
    EXPECT_GE(events - eventsBefore, 30);
    EXPECT_GE(ends - endsBefore, 15);
    EXPECT_GT(completions, 20);
}

}  // namespace
