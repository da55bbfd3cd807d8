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
#include <chrono>
#include <filesystem>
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

// Every track and every sound asked for at once, as a first run of the game does: the main
// thread's share (reading and checking the files, "main_ms") and the time until the workers
// have made them all.
void AskForEverything(benchmark::State& state, const std::string& cacheFolder) {
    double mainMs = 0.0;
    for (auto _ : state) {
        engine::AudioLibrary library(WS_ASSETS_DIR);
        library.SetCacheFolder(cacheFolder);
        auto begin = std::chrono::steady_clock::now();
        for (const std::string& id : library.List("music")) library.Music(id);
        for (const std::string& id : library.List("sounds")) library.Get(id);
        mainMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        library.WaitUntilReady();
    }
    state.counters["main_ms"] = mainMs / static_cast<double>(state.iterations());
}

void BM_AllClipsSynthesized(benchmark::State& state) { AskForEverything(state, ""); }
BENCHMARK(BM_AllClipsSynthesized)->Unit(benchmark::kMillisecond)->UseRealTime();

// A later run: every clip read from the cache folder a first run filled.
void BM_AllClipsFromTheCache(benchmark::State& state) {
    const std::string folder = (std::filesystem::temp_directory_path() / "wingstorm_bench_audio_cache").string();
    {
        engine::AudioLibrary warm(WS_ASSETS_DIR);
        warm.SetCacheFolder(folder);
        for (const std::string& id : warm.List("music")) warm.Music(id);
        for (const std::string& id : warm.List("sounds")) warm.Get(id);
        warm.WaitUntilReady();
    }
    AskForEverything(state, folder);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AllClipsFromTheCache)->Unit(benchmark::kMillisecond)->UseRealTime();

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
