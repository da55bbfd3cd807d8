#pragma once

#include "core/Enums.h"
#include "core/PoolEnemy.h"
#include "engine/scene/Prefab.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Resources;
}  // namespace engine

class Enemy;

// The templates the spawner makes enemies, bosses and effects from, by kind. Each enemy kind is
// its class (one registry line in EnemyTemplates.cpp) and its template file,
// assets/enemies/enemyN.json (format in docs/enemies-and-bosses.md): skeleton, collider, centre,
// death-burst colour, mini-boss bar, tell, move box, animation and event names, gun points and
// bullet templates. The bosses come from their own files through the boss registry
// (bosses/BossRegistry).
class EnemyTemplates {
public:
    static constexpr int kEnemyKinds = 26;
    static constexpr int kBossKinds = 7;
    static constexpr float kBodyRadius = 0.5f;

    // The kind's template as its file describes it. Throws engine::DataError naming the file,
    // the JSON pointer and the fault when the file, its skeleton or a name in it is wrong; the
    // file is read at once, and each enemy the pool makes is built from what was read.
    static PoolEnemy<Enemy>::Template ForEnemy(TypeEnemy kind);
    // A generic body around another enemy class (tests use the bare base): a trigger circle of
    // kBodyRadius on the layer "Enemy" and a centre point.
    using EnemyClass = std::function<Enemy&(engine::GameObject& body)>;
    static PoolEnemy<Enemy>::Template ForEnemy(TypeEnemy kind, EnemyClass enemyClass);
    // Position = TypeEnemy value, as the spawner indexes them.
    static std::vector<PoolEnemy<Enemy>::Template> AllEnemies();
    // Every fault of every kind's template, one line each, for --check-assets; each kind is built
    // once on a scratch engine over `assetsDir`.
    static std::vector<std::string> Check(const std::string& assetsDir);

    // Nothing for a kind whose template file cannot be read (the fault is logged); the level
    // validator refuses levels that use one.
    static std::optional<engine::Prefab> ForBoss(TypeBoss kind);
    static bool HasBossTemplate(TypeBoss kind);
    // Position = TypeBoss value; an empty prefab where a kind has no template. `launches`, when
    // given, gets at the same positions the enemies each kind calls in, with the most of each on
    // the field at once.
    static std::vector<engine::Prefab> AllBosses(
        std::vector<std::vector<std::pair<TypeEnemy, int>>>* launches = nullptr);

    // The bullet template that one of the spawner's four shared managers fires
    // ("BulletEnemy4Manager" ... "BulletEnemy8Manager").
    static engine::Prefab SharedBullet(std::string_view manager);

    // The burst shown where an enemy is shot down, and kind 1's explosion.
    static engine::Prefab EffectDie();
    static engine::Prefab Enemy1Attack();
};
