// Rendering costs of the audio library and the per-tick cost of playing sources on the null
// device. Figures are printed, never asserted.
#include "engine/Engine.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicFile.h"
#include "engine/audio/MusicRenderer.h"
#include "engine/audio/SoundFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>

#include "tools/bench/AllocationCounter.h"
#include <new>
#include <string>
#include <vector>


namespace {

std::string Path(const std::string& id) { return std::string(WS_ASSETS_DIR) + "/" + id + ".json"; }

void RenderTrack(benchmark::State& state, const std::string& id) {
    const engine::MusicDef music = engine::LoadMusic(Path(id));
    for (auto _ : state) benchmark::DoNotOptimize(engine::RenderMusic(music, id).frameCount());
    state.counters["loop_s"] = music.loopSeconds();
}

// What the game pays at start-up when it preloads every track: parsing and rendering all five.
void BM_AllMusicAtStartUp(benchmark::State& state) {
    for (auto _ : state) {
        engine::AudioLibrary library(WS_ASSETS_DIR);
        for (const std::string& id : library.List("music"))
            benchmark::DoNotOptimize(library.Music(id).frameCount());
    }
}
BENCHMARK(BM_AllMusicAtStartUp)->Unit(benchmark::kMillisecond);

void BM_AllSounds(benchmark::State& state) {
    for (auto _ : state) {
        engine::AudioLibrary library(WS_ASSETS_DIR);
        for (const std::string& id : library.List("sounds"))
            benchmark::DoNotOptimize(library.Get(id).frameCount());
    }
}
BENCHMARK(BM_AllSounds)->Unit(benchmark::kMillisecond);

// Sixty-four sources firing a short clip in turn, as a busy battle does, one tick at a time.
void BM_TickWithBusySources(benchmark::State& state) {
    engine::Engine engine;
    const engine::AudioClip& clip = engine.audioLibrary().Get("sounds/shot_player");
    std::vector<engine::AudioSource*> sources;
    for (int i = 0; i < 64; ++i) {
        auto& source = engine.scene().CreateObject("speaker").AddComponent<engine::AudioSource>();
        source.SetClip(&clip);
        sources.push_back(&source);
    }
    size_t next = 0;
    // One full round first, so that every channel the round needs exists.
    for (size_t i = 0; i < sources.size(); ++i) {
        sources[i]->Play();
        engine.Tick();
    }
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        sources[next]->Play();
        next = (next + 1) % sources.size();
        engine.Tick();
    }
    state.counters["allocs_per_tick"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TickWithBusySources);

}  // namespace

int main(int argc, char** argv) {
    for (const char* id :
         {"music/home", "music/select", "music/play1", "music/play2", "music/play3"})
        benchmark::RegisterBenchmark((std::string("BM_RenderTrack/") + id).c_str(), RenderTrack,
                                     std::string(id))
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
