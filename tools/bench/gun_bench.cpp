// Each ship at its top gun level firing for 60 s of game time at a field of 50 enemies (generic
// bodies that stand still and never fire, so only the guns are measured; health 20, started again
// where they stood once shot down). enemy_bench measures the enemies' own fire. Prints
// ticks per second and heap allocations per tick after a 20 s warm-up, beside the sound cues per
// tick (every volley and every kill plays one; the delayed release of each cue's source is a
// timed routine, whose frame comes from the routine frame pool once warm).
//
//   gun_bench [--seconds S]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/PoolEnemy.h"
#include "core/SoundManager.h"
#include "enemies/Enemy.h"
#include "engine/Engine.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "level/EnemyTemplates.h"
#include "player/Bullet.h"
#include "player/Bullet3.h"
#include "player/Character.h"
#include "player/CharacterTemplates.h"
#include "player/GunTables.h"
#include "player/Player1.h"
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

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
    float seconds = 60.0f;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::strtof(argv[i + 1], nullptr);

    // The shell frees each cue's source once its clip has played; it needs a data folder of its own.
    std::filesystem::path data = std::filesystem::temp_directory_path() / "wingstorm_gun_bench";
    std::filesystem::create_directories(data);
    engine::DataFolder::Init(data.string());

    std::printf("gun bench: each ship at its top level, %d enemies of health %d, %.0f s of game time\n",
                kEnemies, kHealth, seconds);
    for (int k = 0; k < 3; ++k) {
        engine::EngineSettings settings;
        settings.seed = 7;
        engine::Engine engine(settings);
        engine::GameObject& shell = engine.scene().CreateObject("shell");
        shell.AddComponent<GameManager>().isLoadDefault = false;
        PlayFieldHooks::Clear();
        PlayFieldHooks::bulletHit = &Bullet::HitBy;

        engine::GameObject& shipObject = engine.scene().CreateObject("ship");
        shipObject.tag = "Player";
        auto& ship = shipObject.AddComponent<PlayerController>();
        const GunTables tables = CharacterTemplates::LoadTables();
        for (int c = 0; c < 3; ++c)
            ship.characters[static_cast<size_t>(c)] =
                &CharacterTemplates::Build(static_cast<TypeCharacter>(c), shipObject, tables);
        ship._typeCharacter = static_cast<TypeCharacter>(k);
        ship._countBullet = 99;
        shipObject.transform().SetPosition({0.0f, -5.0f, 0.0f});
        for (int c = 0; c < 3; ++c) ship.characters[static_cast<size_t>(c)]->Init(c == k);
        ship.GetCharacter()->Attack(true);

        Field field;
        field.Build();
        for (int i = 0; i < kWarmUpTicks; ++i) {
            engine.Tick();
            field.Refill();
        }
        const int ticks = static_cast<int>(seconds * 60.0f);
        const int killsBefore = field.kills;
        auto poolSizes = [&] {
            Character* b = ship.GetCharacter();
            size_t n = b->poolEffBullet.list.size();
            if (auto* p1 = dynamic_cast<Player1*>(b)) n += p1->poolBullet.list.size();
            if (auto* p3 = dynamic_cast<Player3*>(b)) n += p3->poolBullet3.list.size();
            return n;
        };
        auto cueSources = [] { return SoundManager::instance()->lsSound.size(); };
        const size_t sizesBefore = poolSizes();
        const size_t sourcesBefore = cueSources();
        const long long allocationsBefore = bench::AllocationCount();
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < ticks; ++i) {
            engine.Tick();
            field.Refill();
        }
        const double elapsed = Seconds(start);
        const long long allocations = bench::AllocationCount() - allocationsBefore;
        const int kills = field.kills - killsBefore;

        Character* body = ship.GetCharacter();
        double period = 0.0;
        if (auto* p1 = dynamic_cast<Player1*>(body)) period = p1->TimeAttack;
        if (auto* p3 = dynamic_cast<Player3*>(body)) period = p3->_timeAttack;
        const double volleys = period > 0.0 ? seconds / period : 0.0;
        const double cuesPerTick = (volleys + kills) / ticks;
        const double perTick = static_cast<double>(allocations) / ticks;
        std::printf("%s: %.0f ticks/s, %.3f allocations/tick, %.3f cues/tick; %d kills (%.1f damage/s); "
                    "pools grew by %zu to %zu, cue sources by %zu\n",
                    std::string(ToString(static_cast<TypeCharacter>(k))).c_str(), ticks / elapsed, perTick,
                    cuesPerTick, kills, static_cast<double>(kills) * kHealth / seconds,
                    poolSizes() - sizesBefore, poolSizes(), cueSources() - sourcesBefore);
        PlayFieldHooks::Clear();
    }
    std::filesystem::remove_all(data);
    return 0;
}
