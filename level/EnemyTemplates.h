#pragma once

#include "core/Enums.h"
#include "core/PoolEnemy.h"
#include "engine/scene/Prefab.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {
class GameObject;
}

class Enemy;

// The templates the spawner makes enemies, bosses and death bursts from, by kind. Every enemy kind
// has a generic body for now (a PlainEnemy with its kind set, a trigger circle on the layer "Enemy"
// and a centre point); the kinds' own looks and attacks replace these one by one. The bosses come
// from their own files through the boss registry (bosses/BossRegistry).
class EnemyTemplates {
public:
    static constexpr int kEnemyKinds = 26;
    static constexpr int kBossKinds = 7;
    static constexpr float kBodyRadius = 0.5f;

    // Adds the enemy class to a body; the kinds without their own class get a PlainEnemy.
    using EnemyClass = std::function<Enemy&(engine::GameObject& body)>;

    static PoolEnemy<Enemy>::Template ForEnemy(TypeEnemy kind);
    // The generic body around another enemy class (tests use the bare base).
    static PoolEnemy<Enemy>::Template ForEnemy(TypeEnemy kind, EnemyClass enemyClass);
    // Position = TypeEnemy value, as the spawner indexes them.
    static std::vector<PoolEnemy<Enemy>::Template> AllEnemies();

    // Nothing for a kind whose template file cannot be read (the fault is logged); the level
    // validator refuses levels that use one.
    static std::optional<engine::Prefab> ForBoss(TypeBoss kind);
    static bool HasBossTemplate(TypeBoss kind);
    // Position = TypeBoss value; an empty prefab where a kind has no template.
    static std::vector<engine::Prefab> AllBosses();

    // A plain projectile on the layer "Enemy", so that it destroys the ship it touches.
    static engine::Prefab PlainEnemyBullet();

    // The burst shown where an enemy is shot down.
    static engine::Prefab EffectDie();
};
