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
struct WaypointPath;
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
    // Position = TypeBoss value: the enemies each boss calls in, with the most of each on the
    // field at once (filled with bossTemplates, so declared first).
    std::vector<std::vector<std::pair<TypeEnemy, int>>> bossLaunches;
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

    // Makes, a few a frame from now on, as many enemies of each kind as the level's waves could
    // have on the field at once (every wave of the kind at its full count), so that no wave has
    // to instantiate one in play. Pools only grow: a later level makes only what it needs more.
    void Prepare(const DataMap& map);
    // The same for counts given by kind (position = TypeEnemy value): the pool is made to hold
    // that many of each, with the shared guns' bullets for them.
    void MakeReady(std::vector<int> counts);
    // Whether what Prepare or MakeReady asked for is still being made.
    bool preparing() const { return preparing_ > 0; }
    // Enemies made by Prepare in one frame.
    static constexpr int kPreparedPerFrame = 4;
    // A kind is made ready up to this many at most, whatever the level says.
    static constexpr int kMostPrepared = 64;
    // Bullets made ready for one of the shared managers: two volleys of every enemy of its kind
    // made ready, up to this many.
    static constexpr int kMostBulletsPrepared = 96;
    // Timers and routines a field enemy accounts for at once, made room for with the enemies:
    // up to two steps of its own, its burst's end and a hit burst on it; the cue of its death
    // and the count of its coin.
    static constexpr int kTimersPerEnemy = 4;
    static constexpr int kRoutinesPerEnemy = 2;

    // The start-cell stream; with no start the enemies start where they are. The stream keeps
    // what it needs of the wave and its tuning: neither has to outlive the call.
    engine::Routine LoadEnemy(const WaveData& wave, const DataInfoEnemy& info, engine::Transform* start);
    // The path stream; exactly one enemy of it attacks. Throws std::out_of_range when no path
    // has that name.
    engine::Routine LoadEnemy(const WaveData& wave, const DataInfoEnemy& info, const std::string& pathName);
    void LoadEnemyMoveDown(const WaveData& wave, const DataInfoEnemy& info);

protected:
    // The pools are made at wake-up rather than at the first frame, so a wave started in the
    // frame the spawner is made already finds them.
    void Awake() override;

private:
    // What a stream keeps of its wave. The wave record holds its name, path name and pickups,
    // which a copy for every stream would allocate in play.
    struct Stream {
        int kind = 0;
        int count = 0;
        int loops = -1;
        int bonus = -1;
        DataInfoEnemy info;
    };
    static Stream StreamOf(const WaveData& wave, const DataInfoEnemy& info);
    engine::Routine CellStream(Stream stream, engine::Transform* start);
    // The path is the library's own, which lives as long as the engine.
    engine::Routine PathStream(Stream stream, const engine::WaypointPath* path);
    engine::Routine PrepareRoutine(std::vector<int> counts);
    // The boss whose minions are made ready on top of the waves' enemies (-1: none yet).
    int preparedBoss_ = -1;
    // Prepare routines under way.
    int preparing_ = 0;
    int DrawIndex(int countEnemy);
    static int Bonus(const WaveData& wave);
    Enemy* Take(int kind);
    bool Gone() const;
};
