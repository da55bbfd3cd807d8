// 60 enemies of mixed kinds (the 26 kinds in turn, from the shipped templates) started as free
// waves and firing at a ship that never shoots back, for 60 s of game time after a 120 s warm-up.
// An enemy that leaves the field (a diver blowing itself up) is started again where it began;
// what the launchers send out is shot down after a second, as a player would. Prints ticks per
// second, the peak of live enemy projectiles, the enemy pool's and the bullet pools' sizes, and
// heap allocations per tick in three 20 s windows. Then the same 60 fly the shipped paths as path
// waves do (a quarter of them chosen to attack), each started again on the next path when its
// own ends: a path spawn must not allocate once the tween slots and pools are warm.
//
//   enemy_bench [--seconds S] [--warm-up S]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

#include "core/Extensions.h"
#include "core/GameManager.h"
#include "enemies/BulletEnemy.h"
#include "enemies/Enemy.h"
#include "engine/Engine.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "level/EnemyManager.h"
#include "player/PlayerController.h"
#include "tools/bench/AllocationCounter.h"

namespace {

constexpr int kEnemies = 60;
constexpr int kHealth = 20;
// Long enough for every pool to reach its working size: the launchers and the bombs set the last
// peaks well after a minute.
constexpr float kWarmUpSeconds = 120.0f;
constexpr int kWindows = 3;
constexpr int kSampleEvery = 10;
constexpr const char* kPaths[] = {"SCurveLeft", "SCurveRight", "SpiralIn", "FigureEightTall", "ZigZagRight"};
constexpr float kPathSpeed = 2.5f;

struct Field {
    EnemyManager* spawner = nullptr;
    std::vector<Enemy*> enemies;
    std::vector<engine::Vector3> slots;
    std::set<Enemy*> own;
    std::vector<Enemy*> live;
    int restarts = 0;
    bool onPath = false;

    void Build() {
        live.reserve(1024);
        for (int i = 0; i < kEnemies; ++i) {
            // Six columns over the field's width, ten rows over its upper two thirds.
            slots.push_back({-3.0f + 1.2f * static_cast<float>(i % 6), -1.0f + 0.55f * static_cast<float>(i / 6), 0});
            enemies.push_back(nullptr);
            Start(static_cast<size_t>(i));
        }
    }
    // As a start-cell stream starts one.
    void Start(size_t i) {
        Enemy* e = spawner->PoolEnemyWithId(static_cast<int>(i % 26));
        e->_settings.Health = kHealth;
        e->_idItem = -1;
        if (onPath) {
            // As the path stream starts one; the next start takes the next path.
            const size_t path = (i + static_cast<size_t>(restarts)) % std::size(kPaths);
            Extensions::MovePath(e->transform(), kPathSpeed, kPaths[path], 1).OnComplete([e] { e->SetDie(); });
            e->isAttack = i % 4 == 0;
            e->Init(true);
        } else {
            engine::Engine::Current().tweens().Kill(&e->transform());
            e->transform().SetPosition(slots[i]);
            e->Init(false);
        }
        own.insert(e);
        enemies[i] = e;
    }
    // Every enemy off the field and started again the other way.
    void Switch(bool path) {
        onPath = path;
        for (Enemy* e : enemies)
            if (e->gameObject().activeSelf()) e->SetDie();
        for (size_t i = 0; i < enemies.size(); ++i) Start(i);
    }
    void Tick(int tick) {
        for (size_t i = 0; i < enemies.size(); ++i)
            if (!enemies[i]->gameObject().activeSelf()) {
                ++restarts;
                Start(i);
            }
        if (tick % 60 != 0) return;
        // Launched enemies: shot down a second or so after they come.
        live.clear();
        engine::Engine::Current().scene().FindObjectsOfType(live, false);
        for (Enemy* e : live)
            if (!own.count(e)) e->OnHit(1000.0f);
    }
};

size_t LiveShots(std::vector<BulletEnemy*>& scratch) {
    scratch.clear();
    engine::Engine::Current().scene().FindObjectsOfType(scratch, false);
    return scratch.size();
}

size_t BulletObjects(std::vector<BulletEnemy*>& scratch) {
    scratch.clear();
    engine::Engine::Current().scene().FindObjectsOfType(scratch, true);
    return scratch.size();
}

void Measure(engine::Engine& engine, Field& field, float seconds, int warmUpSeconds, const char* what) {
    std::printf("enemy bench: %d enemies of the 26 kinds in %s, health %d, %.0f s of game time after %d s\n",
                kEnemies, what, kHealth, seconds, warmUpSeconds);
    std::vector<BulletEnemy*> scratch;
    scratch.reserve(8192);
    const size_t poolBefore = field.spawner->poolEnemy.list.size();
    const size_t bulletsBefore = BulletObjects(scratch);
    const int64_t shotsBefore = BulletEnemy::shotsFired;
    const int restartsBefore = field.restarts;
    const int ticks = static_cast<int>(seconds * 60.0f);
    const int window = ticks / kWindows;
    size_t peak = 0;
    double busy = 0.0;
    for (int w = 0; w < kWindows; ++w) {
        const long long allocationsBefore = bench::AllocationCount();
        double windowBusy = 0.0;
        for (int i = 0; i < window; ++i) {
            const auto start = std::chrono::steady_clock::now();
            engine.Tick();
            windowBusy += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            field.Tick(i);
            if (i % kSampleEvery == 0) peak = std::max(peak, LiveShots(scratch));
        }
        busy += windowBusy;
        const long long allocations = bench::AllocationCount() - allocationsBefore;
        std::printf("  window %d: %.0f ticks/s, %.3f allocations/tick\n", w + 1, window / windowBusy,
                    static_cast<double>(allocations) / window);
    }
    std::printf("%.0f ticks/s over %d ticks; %lld enemy shots (%.1f a second), peak %zu live; "
                "%d restarts; enemy pool %zu -> %zu, enemy bullet objects %zu -> %zu\n",
                window * kWindows / busy, window * kWindows,
                static_cast<long long>(BulletEnemy::shotsFired - shotsBefore),
                static_cast<double>(BulletEnemy::shotsFired - shotsBefore) / seconds, peak,
                field.restarts - restartsBefore,
                poolBefore, field.spawner->poolEnemy.list.size(), bulletsBefore, BulletObjects(scratch));
}

}  // namespace

int main(int argc, char** argv) {
    float seconds = 60.0f;
    float warmUp = kWarmUpSeconds;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::strtof(argv[i + 1], nullptr);
        if (std::strcmp(argv[i], "--warm-up") == 0) warmUp = std::strtof(argv[i + 1], nullptr);
    }
    const int warmUpTicks = static_cast<int>(warmUp * 60.0f);
    engine::Log::SetQuiet(true);
    // The shell frees each cue's source once its clip has played; it needs a data folder of its own.
    std::filesystem::path data = std::filesystem::temp_directory_path() / "wingstorm_enemy_bench";
    std::filesystem::create_directories(data);
    engine::DataFolder::Init(data.string());

    engine::EngineSettings settings;
    settings.seed = 7;
    engine::Engine engine(settings);
    engine::GameObject& shell = engine.scene().CreateObject("shell");
    shell.AddComponent<GameManager>().isLoadDefault = false;
    PlayFieldHooks::Clear();
    PlayFieldHooks::GetHealthEnemy = [](TypeEnemy) { return kHealth; };
    PlayerController::instance()->transform().SetPosition({0.0f, -5.0f, 0.0f});

    Field field;
    field.spawner = EnemyManager::instance();
    field.Build();
    for (int i = 0; i < warmUpTicks; ++i) {
        engine.Tick();
        field.Tick(i);
    }

    // The sound workers synthesize the cues on threads of their own; the count is of play alone.
    engine.audioLibrary().WaitUntilReady();
    Measure(engine, field, seconds, warmUpTicks / 60, "free waves");
    // The path run warms up as long again: its pools and tween slots grow to the paths' needs.
    field.Switch(true);
    for (int i = 0; i < warmUpTicks; ++i) {
        engine.Tick();
        field.Tick(i);
    }
    Measure(engine, field, seconds, warmUpTicks / 60, "path waves");
    PlayFieldHooks::Clear();
    std::filesystem::remove_all(data);
    return 0;
}
