/*
 * Measures the tween manager by itself, stepping only the clock and the tweens instead of running
 * whole engine ticks. Two benchmarks set up a fixed population of endless tweens outside the timed
 * loop and then time one step over all of them, reporting throughput per tween. The third creates
 * a tween inside the loop and finishes it there, so it covers set-up and completion. In each, the
 * clock must advance before the tweens are stepped.
 */
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace engine;

// One tween step over `count` looping tweens of the kinds the game runs most: moves, scales,
// spins, value tweens and sequences.
void BM_TweenStepLooping(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    TweenManager& tweens = engine.tweens();
    // Sized once and not grown afterwards, because the value tweens keep raw pointers to its
    // elements.
    std::vector<float> values(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Transform& t = engine.scene().CreateObject("tweened").transform();
        // Durations run from 0.50 to 0.99 and repeat every 50 tweens (number 73 gets 0.73), so
        // loop ends are spread over many steps.
        const float d = 0.5f + 0.01f * static_cast<float>(i % 50);
        switch (i % 5) {
            case 0:
                tweens.Move(t, {1, 2, 0}, d).SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                tweens.Scale(t, 2.0f, d).SetLoops(-1).SetEase(Ease::OutBounce);
                break;
            case 2:
                tweens.Rotate(t, 90.0f, d).SetRelative().SetLoops(-1, LoopType::Incremental);
                break;
            case 3: {
                float* v = &values[static_cast<size_t>(i)];
                tweens
                    .To(
                        v, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, d)
                    .SetLoops(-1);
                break;
            }
            case 4:
                // Both child tweens act on the same transform, one after the other, with an empty
                // callback between them to include its dispatch.
                tweens.CreateSequence()
                    .Append(tweens.MoveY(t, 3.0f, d))
                    .AppendCallback([] {})
                    .Append(tweens.Scale(t, 0.5f, d))
                    .SetLoops(-1);
                break;
        }
    }
    Time& time = engine.time();
    for (auto _ : state) {
        time.Advance();
        tweens.Tick();
    }
    // A sequence counts as one item, although it holds two tweens.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenStepLooping)->Arg(200)->Arg(2000);

// Endless path tweens facing along their curve: the costliest kind per step.
void BM_TweenStepPaths(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    TweenManager& tweens = engine.tweens();
    const std::vector<Vector3> path{{0, 6, 0}, {3, 3, 0}, {-3, 0, 0}, {3, -3, 0}, {0, -7, 0}};
    for (int i = 0; i < count; ++i) {
        Transform& t = engine.scene().CreateObject("tweened").transform();
        // Durations differ by 0.01 from one tween to the next, from 3.00 up to 4.99 for 200.
        tweens.Path(t, path, 3.0f + 0.01f * static_cast<float>(i), {true, 0.01f})
            .SetEase(Ease::Linear)
            .SetLoops(-1);
    }
    Time& time = engine.time();
    for (auto _ : state) {
        time.Advance();
        tweens.Tick();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenStepPaths)->Arg(200);

// Making a tween and running it to its end: the chained moves of wandering enemies.
void BM_TweenMakeAndFinish(benchmark::State& state) {
    Engine engine;
    TweenManager& tweens = engine.tweens();
    Transform& t = engine.scene().CreateObject("o").transform();
    Time& time = engine.time();
    for (auto _ : state) {
        // With a duration of zero the single step below is enough to complete the tween, so tweens
        // do not pile up from one iteration to the next.
        tweens.Move(t, {1, 1, 0}, 0.0f).OnComplete([] {});
        time.Advance();
        tweens.Tick();
    }
}
BENCHMARK(BM_TweenMakeAndFinish);

}  // namespace

BENCHMARK_MAIN();
