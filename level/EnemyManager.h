#pragma once

#include "core/Pool.h"
#include "core/PoolEnemy.h"
#include "core/Singleton.h"
#include "enemies/Enemy.h"
#include "enemies/Enemy1Attack.h"
#include "enemies/EnemyEffectDie.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Prefab.h"
#include "level/DataMap.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

class Boss;
class HealthBar;
class BulletManager;

// Turns one wave into enemies: a stream along a waypoint path, a stream at a start cell, or a
// falling row of five. It also brings in the level's boss, owns the enemy pool and the death
// bursts, and holds the bullet managers several enemy kinds share. The two streams are routines
// the wave director runs on itself, so stopping the director stops them too.
class EnemyManager : public BaseSingleton<EnemyManager> {
public:
    static constexpr int kMoveDownCount = 5;

    // Position = TypeEnemy value.
    std::vector<PoolEnemy<Enemy>::Template> enemyTemplates;
    // Position = TypeBoss value; an empty prefab where the kind has no boss yet.
    std::vector<engine::Prefab> bossTemplates;
    // One boss per kind, made at its first boss wave and brought back by every later one.
    std::vector<Boss*> lsBoss;
    PoolEnemy<Enemy> poolEnemy;
    engine::Prefab enemyDieTemplate;
    engine::Prefab enemy1AttackTemplate;
    Pool<EnemyEffectDie> poolEnemyDie;
    Pool<Enemy1Attack> poolEnemy1Attack;
    // Shared by every enemy of kinds 4, 5, 6 and 8; children of the spawner, made when it wakes,
    // each firing the bullet template the enemies' bullet file names for it.
    BulletManager* BulletEnemy4Manager = nullptr;
    BulletManager* BulletEnemy5Manager = nullptr;
    BulletManager* BulletEnemy6Manager = nullptr;
    BulletManager* BulletEnemy8Manager = nullptr;

    // The play screen's bar for a boss that brings none of its own: shown while a boss is on the
    // field, hidden when the field is cleared (a boss's death clears it).
    HealthBar* bossHealthBar = nullptr;

    // The play screen installs this to note that an enemy escaped at its path's end (its run's
    // clearAllEnemy becomes false).
    std::function<void()> EnemyEscaped;

    EnemyManager();

    // Not yet activated: the enemy's own start activates it.
    Enemy* PoolEnemyWithId(int id);
    Enemy* Enemy14Pool();
    Enemy* Enemy23Pool();
    // Throws std::logic_error when the kind has no boss template.
    Boss* SpawnBoss(DataInfoBoss info);

    // The start-cell stream; with no start the enemies start where they are.
    engine::Routine LoadEnemy(WaveData wave, DataInfoEnemy info, engine::Transform* start);
    // The path stream; exactly one enemy of it attacks.
    engine::Routine LoadEnemy(WaveData wave, DataInfoEnemy info, std::string pathName);
    void LoadEnemyMoveDown(const WaveData& wave, const DataInfoEnemy& info);

protected:
    // The pools are made at wake-up rather than at the first frame, so a wave started in the
    // frame the spawner is made already finds them.
    void Awake() override;

private:
    int DrawIndex(int countEnemy);
    static int Bonus(const WaveData& wave);
    Enemy* Take(int kind);
    bool Gone() const;
};
