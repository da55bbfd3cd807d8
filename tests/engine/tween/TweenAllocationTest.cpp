#include "engine/math/AnimationCurve.h"
#include "engine/time/Time.h"
#include "tests/engine/tween/TweenFixture.h"

#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

// Counts every allocation made through operator new in this test binary. The replacements are
// weak so that another counting test linked into the same binary does not clash at link time;
// the test below checks that these are the ones in use.
namespace {
long allocations = 0;
}

__attribute__((weak)) void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((weak)) void* operator new[](std::size_t size) { return ::operator new(size); }
__attribute__((weak)) void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size ? size : 1);
}
__attribute__((weak)) void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return ::operator new(size, std::nothrow);
}
__attribute__((weak)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((weak)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((weak)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
__attribute__((weak)) void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
__attribute__((weak)) void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
__attribute__((weak)) void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace engine::test {
namespace {

using TweenAllocation = TweenTest;

TEST_F(TweenAllocation, TwoHundredLoopingTweensAllocateNothingPerFrame) {
    {
        const long before = allocations;
        void* volatile probe = ::operator new(8);  // volatile: the optimiser may not drop it
        ::operator delete(probe);
        ASSERT_GT(allocations, before) << "another operator new replacement is linked";
    }
    std::vector<float> values(40, 0.0f);
    std::vector<Transform*> targets;
    for (int i = 0; i < 40; ++i)
        targets.push_back(&engine.scene().CreateObject("tweened").transform());
    const std::vector<Vector3> path{{0, 0, 0}, {1, 2, 0}, {3, -1, 0}, {4, 4, 0}};
    int updates = 0;
    for (int i = 0; i < 40; ++i) {
        Transform& t = *targets[i];
        const float d = 0.3f + 0.05f * i;
        tweens.MoveX(t, 3.0f, d).SetLoops(-1, LoopType::Yoyo).OnUpdate([&] { ++updates; });
        tweens.Scale(t, 2.0f, d).SetLoops(-1).SetEase(Ease::OutBounce);
        tweens.Rotate(t, 90.0f, d, RotateMode::Beyond360)
            .SetRelative()
            .SetLoops(-1, LoopType::Incremental);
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
    ASSERT_EQ(tweens.count(), 200);
    Time& time = engine.time();
    auto frame = [&] {
        time.Advance();
        tweens.Tick();
    };
    for (int i = 0; i < 10; ++i) frame();  // every tween has started
    const long before = allocations;
    for (int i = 0; i < 600; ++i) frame();
    const long during = allocations - before;
    EXPECT_EQ(during, 0) << "allocations in 600 frames of 200 looping tweens";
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
    for (int i = 0; i < 60; ++i) engine.Tick();
    Time& time = engine.time();
    const long before = allocations;
    const int legsBefore = wanderer.legs;
    for (int i = 0; i < 600; ++i) {
        time.Advance();
        tweens.Tick();
    }
    EXPECT_EQ(allocations - before, 0);
    EXPECT_GT(wanderer.legs - legsBefore, 40);
    EXPECT_EQ(tweens.count(), 1);
}

}  // namespace
}  // namespace engine::test
