// The densest boss fights: each boss kept on its heaviest attack for 60 s of game time (after the
// 2 s of its entry) while the first ship fires at its top gun level with the launcher bonus weapon
// (picked up again before it runs out), with the real projectile hit
// rule, the spawner and its enemy pool. The boss cannot die (its health is out of reach). Prints,
// per boss, ticks per second of the simulation alone, the peak of live boss projectiles, the peak
// of live enemies, heap allocations per tick (the goal is none once warm) and how far its pools
// grew. The engine's goals are set for 2,000 live projectiles. The count starts as the boss's
// entry ends, before its first attack: what its attacks use is made with the boss.
//
//   boss_bench [--seconds S] [--boss bossN] [--trace]
//
// --boss fights that boss alone; --trace writes every counted allocation's size and callers to
// stderr, as game_bench's peak trace does.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bosses/Boss.h"
#include "bosses/Boss1.h"
#include "bosses/Boss2.h"
#include "bosses/Boss3.h"
#include "bosses/Boss4.h"
#include "bosses/Boss5.h"
#include "bosses/Boss6.h"
#include "bosses/Boss7.h"
#include "bosses/BossProjectile.h"
#include "core/GameManager.h"
#include "core/RunScope.h"
#include "enemies/Enemy.h"
#include "engine/Engine.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/WorkerThreads.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "level/EnemyManager.h"
#include "player/AttackBulletBonus.h"
#include "player/BonusTemplates.h"
#include "player/Bullet.h"
#include "player/Character.h"
#include "player/CharacterTemplates.h"
#include "player/GunTables.h"
#include "player/PlayerController.h"
#include "tools/bench/AllocationCounter.h"

namespace {

// The boss's entry. A boss that comes without its level (as here) has its minions made ready by
// the spawner after it appears, which a level does before its first wave: that is waited for too.
constexpr int kWarmUpTicks = 120;
constexpr int kSampleEvery = 6;

// Keeps the boss on its heaviest attack: called before every tick, it starts the attack again
// whenever the boss has left it.
using Heavy = std::function<void(Boss&)>;

std::string Playing(const Boss& boss) { return boss._settings.skeAni->state().currentAnimationName(); }

template <class T>
Heavy Looping(std::string T::*animation) {
    return [animation](Boss& b) {
        T& boss = static_cast<T&>(b);
        if (Playing(boss) != boss.*animation) boss.ChangeStage(boss.*animation, true, {});
    };
}

struct Fight {
    TypeBoss kind;
    const char* attack;
    Heavy heavy;
};

const std::vector<Fight>& Fights() {
    static const std::vector<Fight> fights = {
        {TypeBoss::boss1, "rain (or drop), every 1.6 s", Looping<Boss1>(&Boss1::STATE_ATTACK1)},
        {TypeBoss::boss2, "both hands' fans, every 1.5 s", Looping<Boss2>(&Boss2::STATE_ATTACK1)},
        {TypeBoss::boss3, "two orbs and their crosses, every 1.6 s", Looping<Boss3>(&Boss3::STATE_ATTACK1)},
        {TypeBoss::boss4, "triple fans, every 1.0 s", Looping<Boss4>(&Boss4::STATE_ATTACK1)},
        {TypeBoss::boss5, "paired launches without end",
         [](Boss& b) {
             auto& boss = static_cast<Boss5&>(b);
             if (std::string(boss.currentAttack) != "paired launch") boss.SetAttack2();
         }},
        {TypeBoss::boss6, "aimed shots and lasers without end", Looping<Boss6>(&Boss6::STATE_ATTACK1)},
        {TypeBoss::boss7, "the sweep's gun shots without end",
         [](Boss& b) {
             auto& boss = static_cast<Boss7&>(b);
             if (std::string(boss.currentAttack) != "sweep") boss.StateAttack2();
         }},
    };
    return fights;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
    float seconds = 60.0f;
    bool trace = false;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::strtof(argv[i + 1], nullptr);
        if (std::strcmp(argv[i], "--boss") == 0 && i + 1 < argc) only = argv[i + 1];
        if (std::strcmp(argv[i], "--trace") == 0) trace = true;
    }

    std::filesystem::path data = std::filesystem::temp_directory_path() / "wingstorm_boss_bench";
    std::filesystem::create_directories(data);
    engine::DataFolder::Init(data.string());

    std::printf("boss bench: each boss on its heaviest attack for %.0f s of game time, the first ship at its "
                "top gun level and the launcher firing back\n",
                seconds);
    for (const Fight& fight : Fights()) {
        if (!only.empty() && only != ToString(fight.kind)) continue;
        engine::EngineSettings settings;
        settings.seed = 11;
        engine::Engine engine(settings);
        engine.scene().CreateObject("shell").AddComponent<GameManager>().isLoadDefault = false;
        // A run's clock, as the play screen starts one.
        RunScope::Begin();
        PlayFieldHooks::Clear();
        PlayFieldHooks::bulletHit = &Bullet::HitBy;
        PlayFieldHooks::GetHealthEnemy = [](TypeEnemy) { return 30; };
        Enemy::countEnemies = 0;

        engine::GameObject& shipObject = engine.scene().CreateObject("ship");
        shipObject.tag = "Player";
        auto& ship = shipObject.AddComponent<PlayerController>();
        const GunTables tables = CharacterTemplates::LoadTables();
        for (int c = 0; c < 3; ++c)
            ship.characters[static_cast<size_t>(c)] =
                &CharacterTemplates::Build(static_cast<TypeCharacter>(c), shipObject, tables);
        BonusTemplates::Build(shipObject, ship);
        ship._typeCharacter = TypeCharacter::Character1;
        ship._countBullet = 99;
        shipObject.transform().SetPosition({0.0f, -5.0f, 0.0f});
        for (int c = 0; c < 3; ++c) ship.characters[static_cast<size_t>(c)]->Init(c == 0);
        ship.GetCharacter()->Attack(true);

        auto& spawner = engine.scene().CreateObject("EnemyManager").AddComponent<EnemyManager>();
        Boss* boss = spawner.SpawnBoss({fight.kind, 1000000000});
        std::vector<BossProjectile*> live;
        int tick = 0;
        auto step = [&] {
            if (tick++ % (14 * 60) == 0) ship.SetBulletBonus(TypeBonus::Bullet1);
            if (std::string(boss->currentAttack) != "none" || Playing(*boss) != "") fight.heavy(*boss);
            engine.Tick();
        };
        for (int i = 0; i < kWarmUpTicks || spawner.preparing(); ++i) step();
        // The sound workers synthesize the cues on threads of their own; the count is of play alone.
        engine.audioLibrary().WaitUntilReady();
        // The boss's art is painted on worker threads in the first tenths of a second of a real
        // run; these ticks go so fast that it would still be painting, counted as theirs.
        engine.painters().WaitIdle();

        const int ticks = static_cast<int>(seconds * 60.0f);
        const size_t objectsBefore = static_cast<size_t>(engine.scene().objectCount());
        std::chrono::steady_clock::duration simulated{};
        long long allocations = 0;
        int peakShots = 0, peakEnemies = 0;
        for (int i = 0; i < ticks; ++i) {
            const long long before = bench::AllocationCount();
            const auto start = std::chrono::steady_clock::now();
            if (trace) bench::TraceAllocations(true);
            step();
            bench::TraceAllocations(false);
            simulated += std::chrono::steady_clock::now() - start;
            allocations += bench::AllocationCount() - before;
            if (i % kSampleEvery == 0) {
                live.clear();
                engine.scene().FindObjectsOfType(live, /*includeInactive=*/false);
                peakShots = std::max(peakShots, static_cast<int>(live.size()));
                peakEnemies = std::max(peakEnemies, Enemy::countEnemies);
            }
        }
        std::printf("%s (%s): %.0f ticks/s, peak %d boss projectiles, peak %d enemies, %.3f allocations/tick "
                    "(%lld in %d ticks); the scene grew by %d objects\n",
                    std::string(ToString(fight.kind)).c_str(), fight.attack, ticks / Seconds(simulated), peakShots,
                    peakEnemies, static_cast<double>(allocations) / ticks, allocations, ticks,
                    engine.scene().objectCount() - static_cast<int>(objectsBefore));
        PlayFieldHooks::Clear();
    }
    std::filesystem::remove_all(data);
    return 0;
}
