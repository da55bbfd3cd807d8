// Each ship at its top gun level firing for 60 s of game time at a field of 50 enemies (generic
// bodies that stand still and never fire, so only the guns are measured; health 20, started again
// where they stood once shot down), then the first ship with each bonus weapon and both pets.
// enemy_bench measures the enemies' own fire. Prints ticks per second and heap allocations per
// tick after a 20 s warm-up (counted once the sound workers are done; a bonus weapon is first
// picked up as the count starts, so its first volleys are counted), beside the sound cues per
// tick (every volley and every kill plays one; the delayed release of each cue's source is a
// timed routine, whose frame comes from the routine frame pool once warm).
//
//   gun_bench [--seconds S] [--case N] [--trace]
//
// --case runs the Nth case alone (from 0: the three ships, then the five bonus weapons);
// --trace writes every counted allocation's size and callers to stderr, as game_bench's peak
// trace does.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/timer/TimerManager.h"
#include "level/EnemyManager.h"
#include "core/PoolEnemy.h"
#include "core/SoundManager.h"
#include "enemies/Enemy.h"
#include "engine/Engine.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "level/EnemyTemplates.h"
#include "core/Pool.h"
#include "player/AttackBulletBonus.h"
#include "player/BonusTemplates.h"
#include "player/Bullet.h"
#include "player/BulletPet2Effect.h"
#include "player/Bullet3.h"
#include "player/Character.h"
#include "player/CharacterTemplates.h"
#include "player/GunTables.h"
#include "player/Player1.h"
#include "player/Pet.h"
#include "player/PetTemplates.h"
#include "player/Player3.h"
#include "player/PlayerController.h"
#include "tools/bench/AllocationCounter.h"

namespace {

constexpr int kEnemies = 50;
constexpr int kHealth = 20;
// Long enough for every pool to reach its working size at the top level.
constexpr int kWarmUpTicks = 1200;

struct Field {
    PoolEnemy<Enemy> pool;
    std::vector<Enemy*> enemies;
    std::vector<engine::Vector3> slots;
    int kills = 0;

    void Build() {
        for (int i = 0; i < kEnemies; ++i) {
            auto kind = static_cast<TypeEnemy>(i % EnemyTemplates::kEnemyKinds);
            Enemy* e = pool.Spawn(EnemyTemplates::ForEnemy(
                kind, [](engine::GameObject& body) -> Enemy& { return body.AddComponent<Enemy>(); }));
            e->_settings.Health = kHealth;
            // Ten columns over the field's width, five rows in its upper half.
            slots.push_back({-3.6f + 0.8f * static_cast<float>(i % 10), 1.0f + 1.2f * static_cast<float>(i / 10), 0});
            enemies.push_back(e);
            Respawn(static_cast<size_t>(i));
        }
        // The room a level's spawner makes for what its enemies' deaths start (their cues'
        // releases among them).
        engine::Engine& engine = engine::Engine::Current();
        engine.timers().Reserve(static_cast<size_t>(engine.timers().count() + kEnemies * EnemyManager::kTimersPerEnemy));
        engine.routines().Reserve(static_cast<size_t>(kEnemies * EnemyManager::kRoutinesPerEnemy));
    }
    void Respawn(size_t i) {
        enemies[i]->transform().SetPosition(slots[i]);
        enemies[i]->Init(false);
    }
    void Refill() {
        for (size_t i = 0; i < enemies.size(); ++i) {
            if (enemies[i]->gameObject().activeSelf()) continue;
            ++kills;
            Respawn(i);
        }
    }
};

// A case: a ship, and optionally a bonus weapon kept running and both pets kept on.
struct Case {
    TypeCharacter ship;
    std::optional<TypeBonus> bonus;
    bool pets = false;
};

std::string Name(const Case& c) {
    std::string name(ToString(c.ship));
    if (c.bonus) {
        name += " + ";
        name += ToString(*c.bonus);
    }
    if (c.pets) name += " + pets";
    return name;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
    float seconds = 60.0f;
    bool trace = false;
    int only = -1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::strtof(argv[i + 1], nullptr);
        if (std::strcmp(argv[i], "--case") == 0 && i + 1 < argc) only = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--trace") == 0) trace = true;
    }

    // The shell frees each cue's source once its clip has played; it needs a data folder of its own.
    std::filesystem::path data = std::filesystem::temp_directory_path() / "wingstorm_gun_bench";
    std::filesystem::create_directories(data);
    engine::DataFolder::Init(data.string());

    std::printf("gun bench: each ship at its top level, %d enemies of health %d, %.0f s of game time\n",
                kEnemies, kHealth, seconds);
    std::vector<Case> cases = {{TypeCharacter::Character1}, {TypeCharacter::Character2}, {TypeCharacter::Character3}};
    for (TypeBonus bonus : {TypeBonus::Bullet1, TypeBonus::Bullet2, TypeBonus::Bullet3, TypeBonus::Bullet4,
                            TypeBonus::Bullet5})
        cases.push_back({TypeCharacter::Character1, bonus, true});
    for (size_t index = 0; index < cases.size(); ++index) {
        if (only >= 0 && static_cast<size_t>(only) != index) continue;
        const Case& c = cases[index];
        const int k = static_cast<int>(c.ship);
        engine::EngineSettings settings;
        settings.seed = 7;
        engine::Engine engine(settings);
        engine::GameObject& shell = engine.scene().CreateObject("shell");
        shell.AddComponent<GameManager>().isLoadDefault = false;
        PlayFieldHooks::Clear();
        PlayFieldHooks::bulletHit = &Bullet::HitBy;
        Pool<BulletPet2Effect> ice(PetTemplates::IceEffect());
        PlayFieldHooks::poolBulletPet2 = [&ice] { return ice.Spawn(); };

        engine::GameObject& shipObject = engine.scene().CreateObject("ship");
        shipObject.tag = "Player";
        auto& ship = shipObject.AddComponent<PlayerController>();
        const GunTables tables = CharacterTemplates::LoadTables();
        for (int i = 0; i < 3; ++i)
            ship.characters[static_cast<size_t>(i)] =
                &CharacterTemplates::Build(static_cast<TypeCharacter>(i), shipObject, tables);
        ship.pets = PetTemplates::Build(shipObject);
        AttackBulletBonus& launcher = BonusTemplates::Build(shipObject, ship);
        ship._typeCharacter = c.ship;
        ship._countBullet = 99;
        shipObject.transform().SetPosition({0.0f, -5.0f, 0.0f});
        for (int i = 0; i < 3; ++i) ship.characters[static_cast<size_t>(i)]->Init(i == k);
        ship.GetCharacter()->Attack(true);
        // The bonus and the pets are picked up again before they run out, as a player keeps them.
        auto refresh = [&](int tick) {
            if (c.bonus && tick >= kWarmUpTicks && (tick - kWarmUpTicks) % (14 * 60) == 0)
                ship.SetBulletBonus(*c.bonus);
            if (c.pets && tick % (14 * 60) == 0)
                for (int id = 0; id < 2; ++id) ship.ShowPet(id);
        };

        Field field;
        field.Build();
        int tick = 0;
        for (int i = 0; i < kWarmUpTicks; ++i, ++tick) {
            refresh(tick);
            engine.Tick();
            field.Refill();
        }
        // The sound workers synthesize the cues asked for on threads of their own; their
        // allocations are no part of a tick, so the count starts once they are done.
        engine.audioLibrary().WaitUntilReady();
        const int ticks = static_cast<int>(seconds * 60.0f);
        const int killsBefore = field.kills;
        auto poolSizes = [&] {
            Character* b = ship.GetCharacter();
            size_t n = b->poolEffBullet.list.size() + ice.list.size();
            if (auto* p1 = dynamic_cast<Player1*>(b)) n += p1->poolBullet.list.size();
            if (auto* p3 = dynamic_cast<Player3*>(b)) n += p3->poolBullet3.list.size();
            for (const Pet* pet : ship.pets) n += pet->poolBulletPet.list.size();
            n += launcher.poolBullet1.list.size() + launcher.poolBullet2.list.size() +
                 launcher.poolBullet3.list.size() + launcher.poolBullet4.list.size() +
                 launcher.poolBullet5.list.size();
            return n;
        };
        auto cueSources = [] { return SoundManager::instance()->lsSound.size(); };
        const size_t sizesBefore = poolSizes();
        const size_t sourcesBefore = cueSources();
        const long long allocationsBefore = bench::AllocationCount();
        auto start = std::chrono::steady_clock::now();
        if (trace) bench::TraceAllocations(true);
        for (int i = 0; i < ticks; ++i, ++tick) {
            refresh(tick);
            engine.Tick();
            field.Refill();
        }
        bench::TraceAllocations(false);
        const double elapsed = Seconds(start);
        const long long allocations = bench::AllocationCount() - allocationsBefore;
        const int kills = field.kills - killsBefore;
        const double perTick = static_cast<double>(allocations) / ticks;
        std::printf("%s: %.0f ticks/s, %.3f allocations/tick (%lld in %d ticks); %d kills (%.1f damage/s); "
                    "pools grew by %zu to %zu, cue sources by %zu\n",
                    Name(c).c_str(), ticks / elapsed, perTick, allocations, ticks, kills,
                    static_cast<double>(kills) * kHealth / seconds, poolSizes() - sizesBefore, poolSizes(),
                    cueSources() - sourcesBefore);
        PlayFieldHooks::Clear();
    }
    std::filesystem::remove_all(data);
    return 0;
}
