// The real game, headless, as the wingstorm binary runs it: how long the first home frame takes,
// whether a scripted peak of play allocates, how long the longest tick of a 7-level autoplay run
// is and where it was, how much the bot allocates, and the peak memory of the binary's own run.
//
//   game_bench               every part below, each in a fresh process
//   game_bench startup       the first home frame, from the start of main (rendered)
//   game_bench peak [SHIP [WINDOWS [trace]]]
//                            level 7, 60 enemies, the boss, the ship at its top level, god mode:
//                            allocations per tick over three windows of 600 ticks; with trace,
//                            each allocation of the windows writes its callers to stderr
//   game_bench autoplay      the bot plays levels 1-7: the worst tick and where, the bot's
//                            allocations per tick
//   game_bench levelstart    the level select, then the play button, every frame drawn: the
//                            longest frame as the first level starts
//   game_bench memory        peak resident memory of `wingstorm --headless --autoplay
//                            --levels 1-7` (rendered)
//
// Every part uses a data folder of its own under the temporary folder. The startup part runs
// twice: on an empty data folder, then on the folder the first run left (sound caches warm).
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/MainScene.h"
#include "app/autoplay/Autopilot.h"
#include "app/console/ConsoleSession.h"
#include "app/console/StateDump.h"
#include "core/GameManager.h"
#include "core/SceneGame.h"
#include "enemies/Enemy.h"
#include "engine/Engine.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/platform/Browser.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/LargeBlocks.h"
#include "engine/platform/WorkerThreads.h"
#include "engine/platform/Log.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Viewport.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiTextureLibrary.h"
#include "level/GamePlayManager.h"
#include "level/EnemyManager.h"
#include "level/LoadMap.h"
#include "ui/PanelUI.h"
#include "core/Extensions.h"
#include "tools/bench/AllocationCounter.h"

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point processStart = Clock::now();

double MsSince(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

std::filesystem::path DataFolder(const char* part) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("wingstorm_game_bench_" + std::string(part));
    std::filesystem::create_directories(dir);
    return dir;
}

// The headless binary's run, held open so the bench can time each tick.
class GameRun {
public:
    GameRun(const app::CommandLine& options, app::RunTools tools, std::optional<app::LaunchStart> launch,
            bool rendered) {
        engine::DataFolder::Init(options.dataDir);
        engine::Browser::SetOpener([](const std::string&) { return true; });
        engine = std::make_unique<engine::Engine>(engine::EngineSettings{});
        engine->audioLibrary().SetCacheFolder(engine::DataFolder::File("cache/audio"));
        app::RegisterGameScenes(*engine, launch);
        engine->LoadScene("Start");
        session = std::make_unique<app::ConsoleSession>(*engine, options, std::move(tools));
        engine->SetViewport(engine::Viewport::Letterbox(720, 1280));
        if (rendered) {
            target = std::make_unique<engine::OffscreenTarget>(720, 1280);
            renderer = std::make_unique<engine::SdlRenderer>(target->renderer());
            engine->SetRenderer(renderer.get());
        }
    }
    ~GameRun() {
        session->Finish();
        engine->ApplicationQuit();
        engine->SetRenderer(nullptr);
        engine::ReleaseUiTextures();
        session.reset();
        renderer.reset();
        target.reset();
        engine.reset();
    }

    double Tick() {
        Clock::time_point t0 = Clock::now();
        session->Tick();
        return MsSince(t0);
    }

    // The home screen is up: not only the main scene built (the shell's screen starts out as
    // HOME before it has shown any), but the home screen made active, so a frame draws it.
    bool Home() const {
        if (engine->sceneName() != "Main" || !GameManager::Instance ||
            GameManager::_sceneActivate != StateScene::HOME)
            return false;
        const std::vector<SceneGame*>& screens = GameManager::Instance->_scenes;
        const auto home = static_cast<size_t>(StateScene::HOME);
        return home < screens.size() && screens[home]->gameObject().activeInHierarchy();
    }

    // Where the run is, for the worst tick's line.
    std::string Where(int64_t tick) const {
        std::string where = "tick " + std::to_string(tick) + ", scene " + engine->sceneName();
        if (GameManager::Instance) where += ", screen " + std::string(ToString(GameManager::_sceneActivate));
        if (GamePlayManager* play = GamePlayManager::Instance(); play && play->loadMap &&
            GameManager::_sceneActivate == StateScene::GAMEPLAY)
            where += ", level " + std::to_string(play->loadMap->_idMap) + " wave " +
                     std::to_string(play->loadMap->_idWave);
        return where;
    }

    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<app::ConsoleSession> session;
    std::unique_ptr<engine::OffscreenTarget> target;
    std::unique_ptr<engine::SdlRenderer> renderer;
};

app::CommandLine Headless(const char* part) {
    app::CommandLine options;
    options.headless = true;
    options.dataDir = DataFolder(part).string();
    return options;
}

int Startup() {
    Clock::time_point mainStart = Clock::now();
    app::CommandLine options = Headless("startup");
    GameRun run(options, {}, std::nullopt, true);
    double built = MsSince(mainStart);
    int ticks = 0;
    double worst = 0.0;
    while (!run.Home() && ticks < 600) {
        worst = std::max(worst, run.Tick());
        ++ticks;
    }
    double home = MsSince(mainStart);
    run.engine->Render();
    double frame = MsSince(mainStart);
    std::printf("startup: first home frame %.1f ms after the start of main (%.1f after the process start; "
                "goal: at most 150): engine and scenes %.1f, %d ticks to the home screen %.1f (worst %.1f), "
                "first frame drawn %.1f\n",
                frame, MsSince(processStart) - MsSince(mainStart) + frame, built, ticks, home - built, worst,
                frame - home);
    return 0;
}

// Ticks until the script is done or the bot is, timing each tick.
struct TickLog {
    double worstMs = 0.0;
    std::string worstWhere;
    int64_t ticks = 0;
    double totalMs = 0.0;
};

// Sixty enemies of level 7's kinds kept on the field, each one started again as soon as it is
// gone, the way the level's own waves start theirs: half along the level's paths, half at cells
// of the upper field, one in ten carrying a pickup. The level's waves and its boss play too.
class PeakField {
public:
    static constexpr int kSlots = 60;

    // The field's enemies come on top of what the level made ready for its own waves: the pool
    // is given them now, as the level gives its own (EnemyManager::Prepare).
    void Fill() {
        EnemyManager& spawner = *EnemyManager::instance();
        std::vector<int> counts(spawner.enemyTemplates.size(), 0);
        for (int i = 0; i < kSlots; ++i) ++counts[static_cast<size_t>(KindOf(i))];
        for (size_t k = 0; k < counts.size(); ++k)
            if (counts[k] > 0) {
                counts[k] += spawner.poolEnemy.CountOf(static_cast<TypeEnemy>(k));
                // At once: the slots are filled now.
                spawner.poolEnemy.Reserve(spawner.enemyTemplates[k], counts[k], counts[k]);
            }
        spawner.MakeReady(std::move(counts));
        for (int i = 0; i < kSlots; ++i) slots_.push_back(nullptr);
        for (int i = 0; i < kSlots; ++i) Start(i);
    }

    void TopUp() {
        for (int i = 0; i < kSlots; ++i)
            if (!slots_[i]->gameObject().activeSelf()) Start(i);
    }

private:
    static constexpr TypeEnemy kPathKinds[] = {TypeEnemy::enemy3, TypeEnemy::enemy3, TypeEnemy::enemy1,
                                               TypeEnemy::enemy2, TypeEnemy::enemy1};
    static constexpr const char* kPaths[] = {"SCurveLeft", "SCurveRight", "SpiralIn", "FigureEightTall",
                                             "ZigZagRight"};
    // Level 7 tunes kinds 1, 2, 3, 5, 6, 7 and 8 (a kind it does not tune has no health).
    static constexpr TypeEnemy kCellKinds[] = {TypeEnemy::enemy5, TypeEnemy::enemy5, TypeEnemy::enemy6,
                                               TypeEnemy::enemy7, TypeEnemy::enemy8};
    static TypeEnemy KindOf(int i) { return i % 2 == 0 ? kPathKinds[(i / 2) % 5] : kCellKinds[(i / 2) % 5]; }

    void Start(int i) {
        EnemyManager& spawner = *EnemyManager::instance();
        const DataMap& level = GamePlayManager::Instance()->loadMap->_dataMap;
        const bool onPath = i % 2 == 0;
        const int pick = (i / 2) % 5;
        const TypeEnemy kind = KindOf(i);
        const DataInfoEnemy& info = level.lsDataInfoEnemy.at(static_cast<size_t>(kind));
        Enemy* e = spawner.PoolEnemyWithId(static_cast<int>(kind));
        const bool carries = ++started_ % 10 == 0;
        if (onPath) {
            Extensions::MovePath(e->transform(), info.Speed, kPaths[pick], 1).OnComplete([e] { e->SetDie(); });
            e->isAttack = i % 4 == 0;
        } else {
            engine::Engine::Current().tweens().Kill(&e->transform());
            e->transform().SetPosition({-3.6f + 0.8f * static_cast<float>((i / 2) % 10),
                                        2.0f + 1.0f * static_cast<float>((i / 20) % 3), 0.0f});
            e->transform().SetAngle(0.0f);
        }
        e->_settings.Health = info.Health;
        e->_settings.DataInfo = info;
        e->_idItem = carries ? static_cast<int>(started_ / 10 % 2 ? TypeBonus::Upgrade : TypeBonus::Shield) : -1;
        e->Init(onPath);
        slots_[static_cast<size_t>(i)] = e;
    }

    std::vector<Enemy*> slots_;
    int started_ = 0;
};

int Peak(int ship, int windows, bool trace) {
    std::filesystem::path script = DataFolder("peak") / "peak.txt";
    {
        std::ofstream out(script);
        out << "level 7\nship " << ship << "\nwait 2.5\ngod on\n";
        for (int i = 0; i < 9; ++i) out << "give Upgrade\n";
        out << "spawn boss1\n";
        // The finger sweeps the ship from side to side at its height, canvas y 213.
        for (int cycle = 0; cycle < 20; ++cycle)
            out << "drag 360 213 80 213 1\ndrag 80 213 640 213 2\ndrag 640 213 360 213 1\n";
    }
    app::CommandLine options = Headless("peak");
    options.execFile = script.string();
    GameRun run(options, {}, std::nullopt, false);
    PeakField field;
    // Warm-up: the start-up scene, the home screen, the level's start, then 15 s of the peak.
    int64_t tick = 0;
    auto step = [&] {
        double ms = run.Tick();
        if (tick == 60 * 3 + 30) field.Fill();
        if (tick > 60 * 3 + 30) field.TopUp();
        ++tick;
        return ms;
    };
    while (tick < 60 * 19 && !run.engine->quitRequested()) step();
    // The warm-up's ticks take a tenth of a second of the clock: the painters may still be on the
    // start-up's art (the level's ground among it) and the sound workers on its tracks, on threads
    // of their own, which would count as the windows'. They are waited for, as the other benches do.
    run.engine->painters().WaitIdle();
    run.engine->audioLibrary().WaitUntilReady();
    const std::vector<Enemy*>& pool = EnemyManager::instance()->poolEnemy.list;
    const size_t poolBefore = pool.size();
    std::printf("peak (level 7, ship %d at its top gun level, god mode, 60 enemies kept on the field, the boss, "
                "sweeping)\n", ship);
    for (int window = 0; window < windows; ++window) {
        long long before = bench::AllocationCount();
        if (trace) bench::TraceAllocations(true);
        double total = 0.0, windowWorst = 0.0;
        for (int i = 0; i < 600 && !run.engine->quitRequested(); ++i) {
            double ms = step();
            total += ms;
            windowWorst = std::max(windowWorst, ms);
        }
        bench::TraceAllocations(false);
        std::printf("window %d: %.3f allocations/tick (goal: 0), tick mean %.3f ms, worst %.3f ms, %d enemies "
                    "alive, score %d\n",
                    window + 1, static_cast<double>(bench::AllocationCount() - before) / 600.0, total / 600.0,
                    windowWorst, Enemy::countEnemies, GamePlayManager::Instance()->score);
    }
    std::printf("enemy pool: %zu enemies after the warm-up, %zu after the windows\n", poolBefore, pool.size());
    return 0;
}

// A player's way into a world's first level, every frame drawn as a window draws it: the level
// select shown for a second (on the first world, a new player's), then the play button. A frame draws every picture asked for, so
// art still being painted (the world's ground, 720x1280) is waited for there. Prints the longest
// of the frames after the button (tick and frame together) beside their median.
int LevelStart() {
    app::CommandLine options = Headless("levelstart");
    GameRun run(options, {}, std::nullopt, true);
    for (int ticks = 0; !run.Home() && ticks < 600; ++ticks) run.Tick();
    run.engine->Render();
    std::vector<double> ticks;
    auto frame = [&] {
        Clock::time_point t0 = Clock::now();
        run.Tick();
        ticks.push_back(MsSince(t0));
        run.engine->Render();
        return MsSince(t0);
    };
    GameManager::Instance->ChangeScene(StateScene::SELECTLEVEL);
    for (int i = 0; i < 60; ++i) frame();
    PanelUI::Play();
    ticks.clear();
    std::vector<double> frames;
    for (int i = 0; i < 120; ++i) frames.push_back(frame());
    const auto worst = std::max_element(frames.begin(), frames.end());
    const int at = static_cast<int>(worst - frames.begin());
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    std::printf("level start, drawn: the longest of the 120 frames after the play button %.2f ms (frame %d, its tick "
                "%.2f ms; median frame %.2f ms), on %s\n",
                *worst, at, ticks[static_cast<size_t>(at)], sorted[sorted.size() / 2], run.Where(0).c_str());
    std::printf("  the first frames after the button:");
    for (int i = 0; i < 6; ++i) std::printf(" %.2f", frames[static_cast<size_t>(i)]);
    std::printf(" ms\n");
    return 0;
}

double ResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1000.0;
    return 0.0;
}

int Autoplay() {
    app::CommandLine options = Headless("autoplay");
    options.autoplay = true;
    options.levels = std::pair{1, 7};
    app::LaunchStart launch;
    app::AutoplayPlan plan;
    plan.levels = {1, 2, 3, 4, 5, 6, 7};
    // The report's level-end hash is counted on its own below: it is the report's, not the flying.
    plan.stateHashes = false;
    // The bot is driven here rather than by the session, so that its own allocations are counted
    // apart from the game's.
    GameRun run(options, {}, launch, true);
    app::Autopilot bot(*run.engine, plan);
    long long botAllocations = 0;
    int64_t botTicks = 0;
    run.session->runner().AddBeforeTick([&] {
        // The bot's own thread only: the save writer and the sound workers run beside it.
        long long before = bench::ThreadAllocationCount();
        bot.BeforeTick();
        botAllocations += bench::ThreadAllocationCount() - before;
        ++botTicks;
    });
    TickLog log;
    // Ticks count from the one after the first tick of the main scene (the first home frame,
    // which a direct start replaces by the play screen).
    bool home = false;
    bool mainSeen = false;
    int64_t tick = 0;
    std::vector<std::pair<double, std::string>> slow;
    // Memory as each level starts: what the kernel holds for the process, and what of it the heap
    // has handed out (the rest is the heaps' free room and what is not the heap at all).
    int levelSeen = 0;
    std::string memory;
    auto noteMemory = [&](int level) {
        const struct mallinfo2 heap = mallinfo2();
        char line[160];
        std::snprintf(line, sizeof line, "  level %d starts: resident %.1f MB, heap in use %.1f MB, heap free %.1f MB\n",
                      level, ResidentMb(), static_cast<double>(heap.uordblks + heap.hblkhd) / 1e6,
                      static_cast<double>(heap.fordblks) / 1e6);
        memory += line;
    };
    while (!bot.done() && tick < 60 * 60 * 60) {
        if (GamePlayManager* play = home ? GamePlayManager::Instance() : nullptr; play && play->loadMap &&
            GameManager::_sceneActivate == StateScene::GAMEPLAY && play->loadMap->_idMap != levelSeen) {
            levelSeen = play->loadMap->_idMap;
            noteMemory(levelSeen);
        }
        double ms = run.Tick();
        if (home) {
            log.totalMs += ms;
            ++log.ticks;
            if (ms > log.worstMs) {
                log.worstMs = ms;
                log.worstWhere = run.Where(tick);
            }
            if (ms > 4.0) slow.emplace_back(ms, run.Where(tick));
        }
        home = home || mainSeen;
        mainSeen = mainSeen || run.engine->sceneName() == "Main";
        ++tick;
    }
    run.engine->Render();
    app::RunReport report = bot.Report();
    int won = 0;
    for (const app::LevelReport& level : report.levels) won += level.won;
    std::printf("autoplay, levels 1-7 with ship 1: %d of %zu won in %lld ticks; tick mean %.3f ms; worst tick %.3f ms "
                "at %s (goal: at most 4); %zu ticks over 4 ms\n",
                won, report.levels.size(), static_cast<long long>(log.ticks), log.totalMs / static_cast<double>(log.ticks),
                log.worstMs, log.worstWhere.c_str(), slow.size());
    std::sort(slow.begin(), slow.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < std::min<size_t>(slow.size(), 5); ++i)
        std::printf("  %.3f ms at %s\n", slow[i].first, slow[i].second.c_str());
    noteMemory(levelSeen + 1);
    std::printf("memory over the run (the last line: the run's end)\n%s", memory.c_str());
    std::printf("the bot: %.4f allocations per tick (goal: under 0.1)\n",
                static_cast<double>(botAllocations) / static_cast<double>(std::max<int64_t>(botTicks, 1)));
    long long beforeHash = bench::ThreadAllocationCount();
    app::StateHash(*run.engine);
    std::printf("a report's level-end state hash (runs with --report): %lld allocations a level\n",
                bench::ThreadAllocationCount() - beforeHash);
    return 0;
}

// Runs the binary itself and reads its peak resident memory from the kernel.
int Memory(const std::filesystem::path& self) {
    std::filesystem::path binary = self.parent_path().parent_path() / "wingstorm";
    std::string data = DataFolder("memory").string();
    pid_t child = fork();
    if (child == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execl(binary.c_str(), binary.c_str(), "--headless", "--autoplay", "--levels", "1-7", "--data-dir", data.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    Clock::time_point start = Clock::now();
    wait4(child, &status, 0, &usage);
    std::printf("memory: %s --headless --autoplay --levels 1-7 exited %d after %.1f s; peak resident %.1f MB "
                "(goal: at most 100)\n",
                binary.filename().c_str(), WIFEXITED(status) ? WEXITSTATUS(status) : -1, MsSince(start) / 1000.0,
                static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}

int RunPart(const std::filesystem::path& self, const std::vector<std::string>& args) {
    std::fflush(stdout);
    pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv{const_cast<char*>(self.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(self.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // As the game's own main does, so the parts run in this process behave as it would.
    engine::GiveLargeBlocksPagesOfTheirOwn();
    std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
    std::string part = argc > 1 ? argv[1] : "";
    // The game's log lines would drown the figures.
    engine::Log::SetQuiet(true);
    if (part == "startup") return Startup();
    if (part == "peak")
        return Peak(argc > 2 ? std::atoi(argv[2]) : 1, argc > 3 ? std::atoi(argv[3]) : 3,
                    argc > 4 && std::string(argv[4]) == "trace");
    if (part == "autoplay") return Autoplay();
    if (part == "levelstart") return LevelStart();
    if (part == "memory") return Memory(self);
    if (!part.empty()) {
        std::fprintf(stderr, "usage: %s [startup|peak [SHIP]|autoplay|levelstart|memory]\n", argv[0]);
        return 2;
    }
    std::filesystem::remove_all(DataFolder("startup"));
    int failed = 0;
    failed |= RunPart(self, {"startup"});
    failed |= RunPart(self, {"startup"});
    for (const char* ship : {"1", "2", "3"}) failed |= RunPart(self, {"peak", ship});
    failed |= RunPart(self, {"autoplay"});
    failed |= RunPart(self, {"levelstart"});
    failed |= RunPart(self, {"memory"});
    for (const char* p : {"startup", "peak", "autoplay", "levelstart", "memory"}) std::filesystem::remove_all(DataFolder(p));
    return failed;
}
