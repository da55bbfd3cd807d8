// The soak: the bot plays Endless headless for a long run, level after level (when the chain
// ends, or the ship is lost, it starts again), and the run is watched for what only time shows:
// a crash, a sanitizer report in the sanitizer build, resident memory that keeps growing, and
// any pool or engine list that keeps growing.
//
//   soak [--ticks N] [--warmup N] [--seed S] [--ship 1|2|3]
//
// A line every tenth of the run; at the end the figures and the verdict. Exit status 1 when
// resident memory at the end is above 1.3 times the figure after the warm-up, or when the scene's
// objects (every pool's copies are scene objects), tweens, timers or routines reach a new high in
// the second half of the run more than 10 % above their high in the first, once the first half
// has played the whole chain (docs/soak.md).
#include "app/CommandLine.h"
#include "app/MainScene.h"
#include "app/autoplay/Autopilot.h"
#include "app/console/ConsoleSession.h"
#include "engine/Engine.h"
#include "engine/platform/Browser.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/render/ImagePainter.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/timer/TimerManager.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Resident memory in MB, from the kernel.
double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Counts {
    int objects = 0;
    int tweens = 0;
    int timers = 0;
    int routines = 0;

    static Counts Of(engine::Engine& engine) {
        return {engine.scene().objectCount(), engine.tweens().count(), engine.timers().count(),
                engine.routines().count()};
    }
    void Max(const Counts& c) {
        objects = std::max(objects, c.objects);
        tweens = std::max(tweens, c.tweens);
        timers = std::max(timers, c.timers);
        routines = std::max(routines, c.routines);
    }
};

// Whether the bot has begun the chain a second time: every level, and so every crowd a pool
// must serve, has been met once.
bool PlayedTheChainAgain(const app::ConsoleSession& session) {
    if (!session.autopilot()) return false;
    const app::RunReport report = session.autopilot()->Report();
    for (size_t i = 1; i < report.levels.size(); ++i)
        if (report.levels[i].level == 1) return true;
    return false;
}

int Usage() {
    std::fprintf(stderr, "usage: soak [--ticks N] [--warmup N] [--seed S] [--ship 1|2|3]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int64_t ticks = 1000000;
    int64_t warmup = 36000;  // ten minutes of play: the chain's levels and a restart seen
    uint64_t seed = 1;
    int ship = 2;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const long long value = std::atoll(argv[i + 1]);
        if (option == "--ticks") ticks = value;
        else if (option == "--warmup") warmup = value;
        else if (option == "--seed") seed = static_cast<uint64_t>(value);
        else if (option == "--ship") ship = static_cast<int>(value);
        else return Usage();
    }
    if (argc % 2 == 0 || ticks <= 0 || warmup <= 0 || warmup >= ticks || ship < 1 || ship > 3) return Usage();

    char folder[] = "/tmp/wingstorm-soak-XXXXXX";
    if (!::mkdtemp(folder)) return 1;
    engine::Log::SetQuiet(true);
    engine::DataFolder::Init(folder);
    engine::Browser::SetOpener([](const std::string&) { return true; });
    engine::EngineSettings settings;
    settings.seed = seed;
    auto engine = std::make_unique<engine::Engine>(settings);
    engine->SetViewport(engine::Viewport::Letterbox(720, 1280));
    app::LaunchStart launch;
    launch.mode = ModeGame::Endless;
    launch.ship = static_cast<TypeCharacter>(ship - 1);
    app::RegisterGameScenes(*engine, launch);
    engine->LoadScene("Start");
    app::CommandLine options;
    options.headless = true;
    options.noRender = true;
    options.autoplay = true;
    app::RunTools tools;
    app::AutoplayPlan plan;
    plan.mode = ModeGame::Endless;
    plan.ship = launch.ship;
    plan.repeat = true;
    tools.autoplay = plan;
    auto session = std::make_unique<app::ConsoleSession>(*engine, options, std::move(tools));

    std::printf("soak: %lld ticks (%.1f h of play), Endless with ship %d, seed %llu\n", static_cast<long long>(ticks),
                static_cast<double>(ticks) / 60.0 / 3600.0, ship, static_cast<unsigned long long>(seed));
    const auto start = std::chrono::steady_clock::now();
    double warmMb = 0.0;
    Counts firstHalf, secondHalf;
    bool chainSeenWhole = false;
    const int64_t step = ticks / 10;
    for (int64_t tick = 1; tick <= ticks; ++tick) {
        session->Tick();
        if (tick == warmup) warmMb = ResidentMb();
        if (tick >= warmup) (tick <= ticks / 2 ? firstHalf : secondHalf).Max(Counts::Of(*engine));
        if (tick == ticks / 2) chainSeenWhole = PlayedTheChainAgain(*session);
        if (tick % step == 0) {
            const Counts now = Counts::Of(*engine);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("  tick %9lld  %7.1f s  resident %7.1f MB  objects %6d  tweens %5d  timers %5d  "
                        "routines %5d\n",
                        static_cast<long long>(tick), seconds, ResidentMb(), now.objects, now.tweens, now.timers,
                        now.routines);
            std::fflush(stdout);
        }
    }
    const double endMb = ResidentMb();
    const app::RunReport report = session->autopilot() ? session->autopilot()->Report() : app::RunReport{};
    int won = 0, deaths = 0;
    for (const app::LevelReport& level : report.levels) {
        won += level.won;
        deaths += level.deaths;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const bool memoryOk = endMb <= 1.3 * warmMb;
    // A bounded pool meets its peak early and creeps only when a rarer crowd comes; a leak keeps
    // adding through the second half as much as through the first.
    auto within = [](int later, int earlier) { return later <= earlier + earlier / 10; };
    const bool bounded = !chainSeenWhole ||
                         (within(secondHalf.objects, firstHalf.objects) && within(secondHalf.tweens, firstHalf.tweens) &&
                          within(secondHalf.timers, firstHalf.timers) && within(secondHalf.routines, firstHalf.routines));
    std::printf("soak: %zu levels played, %d won, %d deaths, in %.1f s (%.0f ticks/s)\n", report.levels.size(), won,
                deaths, seconds, static_cast<double>(ticks) / seconds);
    std::printf("soak: resident %.1f MB after warm-up (tick %lld), %.1f MB at the end: %.3f times (limit 1.3) %s\n",
                warmMb, static_cast<long long>(warmup), endMb, endMb / warmMb, memoryOk ? "ok" : "TOO MUCH");
    std::printf("soak: highest counts, first half / second half: objects %d / %d, tweens %d / %d, timers %d / %d, "
                "routines %d / %d %s\n",
                firstHalf.objects, secondHalf.objects, firstHalf.tweens, secondHalf.tweens, firstHalf.timers,
                secondHalf.timers, firstHalf.routines, secondHalf.routines,
                !chainSeenWhole ? "(not judged: the first half did not play the whole chain)"
                : bounded       ? "ok"
                                : "STILL GROWING");
    session->Finish();
    engine->ApplicationQuit();
    session.reset();
    engine.reset();
    std::filesystem::remove_all(folder);
    // The font library's caches live until the process ends; let them go so that the leak
    // checker at exit sees only the game's own memory.
    engine::ImagePainter::ReleaseFontCaches();
    std::fflush(stdout);
    return memoryOk && bounded ? 0 : 1;
}
