/*
 * Supplies a level's enemies from one pool and prepares that pool before they are needed. A wave
 * is reduced to a small Stream, whose routine takes an enemy, writes its health, tuning and
 * pickup, initialises it and waits before the next; a falling row does the same without waiting.
 * Prepare adds up a level's needs, and PrepareRoutine spreads the work over frames, enemies first,
 * because the later bullet, burst and coin counts depend on them. Awake must have set up the pools
 * and hooks before any of this runs.
 */
#include "level/EnemyManager.h"

#include "bosses/Boss.h"
#include "bosses/HealthBar.h"
#include "core/GameManager.h"
#include "core/Extensions.h"
#include "enemies/Enemy14.h"
#include "enemies/Enemy23.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/path/PathLibrary.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/timer/TimerManager.h"
#include "engine/tween/TweenManager.h"
#include "level/EnemyTemplates.h"
#include "player/BulletManager.h"

#include <algorithm>
#include <stdexcept>

// Only templates are built here; what needs the engine or the scene waits for Awake.
EnemyManager::EnemyManager()
    : enemyTemplates(EnemyTemplates::AllEnemies()),
      bossTemplates(EnemyTemplates::AllBosses(&bossLaunches)),
      enemyDieTemplate(EnemyTemplates::EffectDie()),
      enemy1AttackTemplate(EnemyTemplates::Enemy1Attack()) {}

void EnemyManager::Awake() {
    BaseSingleton<EnemyManager>::Awake();
    // One empty slot per boss template, so that SpawnBoss can index by kind.
    lsBoss.assign(bossTemplates.size(), nullptr);
    poolEnemy.Init();
    poolEnemyDie = Pool<EnemyEffectDie>(enemyDieTemplate);
    poolEnemy1Attack = Pool<Enemy1Attack>(enemy1AttackTemplate);
    // The hooks look the spawner up at each call instead of capturing this one, so they hold no
    // pointer to a particular spawner.
    PlayFieldHooks::poolEnemyDie = [] { return instance()->poolEnemyDie.Spawn(); };
    PlayFieldHooks::poolEnemy1Attack = [] { return instance()->poolEnemy1Attack.Spawn(); };
    PlayFieldHooks::Enemy14Pool = [] { return instance()->Enemy14Pool(); };
    PlayFieldHooks::Enemy23Pool = [] { return instance()->Enemy23Pool(); };
    // Kinds without a shared manager get null, which PrepareRoutine takes as nothing to reserve.
    PlayFieldHooks::BulletEnemyManager = [](TypeEnemy kind) -> BulletManager* {
        EnemyManager* spawner = instance();
        switch (kind) {
            case TypeEnemy::enemy4: return spawner->BulletEnemy4Manager;
            case TypeEnemy::enemy5: return spawner->BulletEnemy5Manager;
            case TypeEnemy::enemy6: return spawner->BulletEnemy6Manager;
            case TypeEnemy::enemy8: return spawner->BulletEnemy8Manager;
            default: return nullptr;
        }
    };
    // The object stays inactive until its bullet template is set, so the manager is never active
    // without one. The name serves both as the child's name and as the key of the template, so
    // changing it affects both.
    auto manager = [this](const char* name) {
        engine::GameObject& o = engine().scene().CreateObject(name, &transform());
        o.SetActive(false);
        auto& m = o.AddComponent<BulletManager>();
        m._bullet = EnemyTemplates::SharedBullet(name);
        o.SetActive(true);
        return &m;
    };
    // Any code hides the bar, unlike the coins, which react to -1 alone.
    GameManager::hideObject.AddListener([this](int) {
        if (bossHealthBar) bossHealthBar->gameObject().SetActive(false);
    });
    BulletEnemy4Manager = manager("BulletEnemy4Manager");
    BulletEnemy5Manager = manager("BulletEnemy5Manager");
    BulletEnemy6Manager = manager("BulletEnemy6Manager");
    BulletEnemy8Manager = manager("BulletEnemy8Manager");
}

Enemy* EnemyManager::PoolEnemyWithId(int id) { return Take(id); }
// These two hand out the minions of the launching kinds. The pairs must agree with the launchers
// table in Prepare, or the wrong kind is made ready.
Enemy* EnemyManager::Enemy14Pool() { return Take(static_cast<int>(TypeEnemy::enemy2)); }
Enemy* EnemyManager::Enemy23Pool() { return Take(static_cast<int>(TypeEnemy::enemy1)); }

// A kind outside the template list throws std::out_of_range; a negative one does too, since the
// cast turns it into a huge index.
Enemy* EnemyManager::Take(int kind) { return poolEnemy.Spawn(enemyTemplates.at(static_cast<size_t>(kind))); }

// Routines ask this after a wait, because the spawner may have been destroyed while they were
// suspended.
bool EnemyManager::Gone() const { return destroyed() || gameObject().destroyed(); }

// A count of zero or less yields 0 without drawing a number; the stream loops then do not run, so
// the index goes unused.
int EnemyManager::DrawIndex(int countEnemy) {
    return countEnemy > 0 ? engine().random().Range(0, countEnemy - 1) : 0;
}

// -1 means no pickup, the same value the streams give to enemies that are not the carrier.
int EnemyManager::Bonus(const WaveData& wave) {
    return wave.Items.empty() ? -1 : static_cast<int>(wave.Items.front());
}

Boss* EnemyManager::SpawnBoss(DataInfoBoss info) {
    size_t k = static_cast<size_t>(info.typeBoss);
    if (lsBoss.size() < bossTemplates.size()) lsBoss.resize(bossTemplates.size(), nullptr);
    // A reference to the slot, so the assignment below also stores the new boss for later waves.
    // The resize has to come first, as it could move the slots.
    Boss*& boss = lsBoss.at(k);
    // A boss that was destroyed since its last wave is made anew.
    if (!boss || boss->destroyed() || boss->gameObject().destroyed()) {
        const engine::Prefab& templ = bossTemplates.at(k);
        if (!templ)
            throw std::logic_error("no boss template for " + std::string(ToString(info.typeBoss)));
        boss = engine().scene().Instantiate(templ).GetComponent<Boss>();
        if (!boss) throw std::logic_error("boss template '" + templ.name() + "' makes no Boss");
    }
    // A boss that comes without its level's wave (a test, the console) makes its minions ready
    // now: they are made a few a frame before its first call, which comes seconds later.
    if (static_cast<int>(k) != preparedBoss_ && k < bossLaunches.size()) {
        std::vector<int> minions(enemyTemplates.size(), 0);
        // The counts are totals the pool should hold, so the boss's minions are added to those it
        // already has: 10 held and 6 called in ask for 16.
        for (const auto& [kind, most] : bossLaunches[k])
            if (const size_t m = static_cast<size_t>(kind); m < minions.size())
                minions[m] = std::min(kMostPrepared, poolEnemy.CountOf(kind) + most);
        // Recorded at once, so bringing the same boss in again does not start a second
        // preparation.
        preparedBoss_ = static_cast<int>(k);
        StartCoroutine(PrepareRoutine(std::move(minions)));
    }
    // A boss with its own bar keeps it, and the shared bar is then not shown.
    if (!boss->healthBar) boss->healthBar = bossHealthBar;
    if (boss->healthBar == bossHealthBar && bossHealthBar) bossHealthBar->gameObject().SetActive(true);
    boss->Init(info, {});
    return boss;
}

void EnemyManager::Prepare(const DataMap& map) {
    std::vector<int> counts(enemyTemplates.size(), 0);
    for (const WaveData& wave : map.Waves) {
        // A kind outside the table is passed over here, though spawning it would throw.
        if (wave.IsBoss || wave.TypeEnemy < 0 || wave.TypeEnemy >= static_cast<int>(counts.size()))
            continue;
        int& count = counts[static_cast<size_t>(wave.TypeEnemy)];
        // A falling row counts as five whatever its CountEnemy says, since LoadEnemyMoveDown
        // spawns that many. The sum is capped at each step: 40 and 30 give 64.
        count = std::min(kMostPrepared, count + (wave.isMoveDown ? kMoveDownCount : wave.CountEnemy));
    }
    // The boss's minions come on top of what the waves left on the field.
    const bool boss = std::any_of(map.Waves.begin(), map.Waves.end(), [](const WaveData& w) { return w.IsBoss; });
    const size_t bossKind = static_cast<size_t>(map.Boss.typeBoss);
    // Tells SpawnBoss that this boss's minions are already taken care of.
    if (boss) preparedBoss_ = static_cast<int>(bossKind);
    if (boss && bossKind < bossLaunches.size())
        for (const auto& [kind, most] : bossLaunches[bossKind])
            if (const size_t k = static_cast<size_t>(kind); k < counts.size())
                counts[k] = std::min(kMostPrepared, counts[k] + most);
    // Kinds that launch others: two launches of every launcher made ready.
    const struct {
        TypeEnemy launcher, minion;
        int perLaunch;
    } launchers[] = {{TypeEnemy::enemy14, TypeEnemy::enemy2, 2 * Enemy14::kPerBay},
                     {TypeEnemy::enemy23, TypeEnemy::enemy1, Enemy23::kMaxDivers}};
    // Runs after the waves and the boss's minions are counted, so launchers the boss calls in are
    // included. Three launchers with four minions per launch would add 24.
    for (const auto& l : launchers) {
        const size_t from = static_cast<size_t>(l.launcher), to = static_cast<size_t>(l.minion);
        if (from < counts.size() && to < counts.size())
            counts[to] = std::min(kMostPrepared, counts[to] + counts[from] * l.perLaunch * 2);
    }
    // Every stream of the level may run at once: their frames are made now.
    int streams = 0;
    for (const WaveData& wave : map.Waves) streams += !wave.IsBoss && !wave.isMoveDown;
    // Both kinds of stream are made ready for the full number, as the waves are not sorted by kind
    // here. An empty Stream has count 0, so its loop would not run and the null path would not be
    // read.
    engine::MakeRoutinesReady(streams, [this] { return CellStream({}, nullptr); });
    engine::MakeRoutinesReady(streams, [this] { return PathStream({}, nullptr); });
    StartCoroutine(PrepareRoutine(std::move(counts)));
}

void EnemyManager::MakeReady(std::vector<int> counts) {
    // Pads missing kinds with 0 and cuts surplus ones, because PrepareRoutine uses each position
    // as an index into enemyTemplates.
    counts.resize(enemyTemplates.size(), 0);
    StartCoroutine(PrepareRoutine(std::move(counts)));
}

// The counts are taken by value because the routine goes on after its caller has returned.
engine::Routine EnemyManager::PrepareRoutine(std::vector<int> counts) {
    // Counted down however the routine ends, stopped with its object included.
    struct Under {
        int& count;
        explicit Under(int& c) : count(c) { ++count; }
        ~Under() { --count; }
    } under(preparing_);
    for (size_t kind = 0; kind < counts.size(); ++kind) {
        // Each call may make at most four enemies; a result above zero means waiting a frame and
        // asking again.
        while (poolEnemy.Reserve(enemyTemplates[kind], counts[kind], kPreparedPerFrame) > 0) {
            co_await engine::NextFrame();
            if (Gone()) co_return;
        }
    }
    // The kinds that fire from the shared managers, with the bullets of one volley each.
    const std::pair<TypeEnemy, int> volleys[] = {
        {TypeEnemy::enemy4, 3}, {TypeEnemy::enemy5, 1}, {TypeEnemy::enemy6, 2}, {TypeEnemy::enemy8, 1}};
    for (const auto& [kind, volley] : volleys) {
        BulletManager* shared = PlayFieldHooks::BulletEnemyManager ? PlayFieldHooks::BulletEnemyManager(kind) : nullptr;
        const size_t k = static_cast<size_t>(kind);
        if (!shared || k >= counts.size() || counts[k] == 0) continue;
        // Two volleys per enemy: five of enemy6 need 5 * 2 * 2 = 20 bullets, while twenty of
        // enemy4 would need 120 and are held to 96.
        const int bullets = std::min(kMostBulletsPrepared, counts[k] * volley * 2);
        while (shared->poolBullet.Reserve(bullets, kPreparedPerFrame * 2) > 0) {
            co_await engine::NextFrame();
            if (Gone()) co_return;
        }
    }
    // What a kill leaves: every enemy the pool holds may die within one burst's or pop-up's life
    // (a super, a boss's death clearing the field), so each has its burst, pop-up and coins ready.
    int kills = 0, coins = 0;
    // Counts what the pool holds now, including enemies left from earlier levels, so it has to
    // follow the loop that fills the pool.
    for (const Enemy* e : poolEnemy.list) {
        ++kills;
        coins += e->isMiniBoss ? Enemy::kMiniBossCoins : 1;
    }
    // And the engine's room for what those enemies start at once: their own steps, their bursts'
    // ends, the ship's hit bursts on them, the cues of their deaths and the coins' counts.
    engine().timers().Reserve(static_cast<size_t>(kills * kTimersPerEnemy));
    // With 30 enemies pooled this asks for 60 routines, and the line above for 120 timers.
    engine().routines().Reserve(static_cast<size_t>(kills * kRoutinesPerEnemy));
    while (poolEnemyDie.Reserve(kills, kPreparedPerFrame * 2) > 0) {
        co_await engine::NextFrame();
        if (Gone()) co_return;
    }
    // Without the hook this step is skipped.
    while (PlayFieldHooks::MakeKillRewardsReady &&
           PlayFieldHooks::MakeKillRewardsReady(kills, coins, kPreparedPerFrame * 2) > 0) {
        co_await engine::NextFrame();
        if (Gone()) co_return;
    }
}

EnemyManager::Stream EnemyManager::StreamOf(const WaveData& wave, const DataInfoEnemy& info) {
    // The values follow the order of Stream's fields. The first four are all int, so a swapped
    // pair would still compile.
    return {wave.TypeEnemy, wave.CountEnemy, wave.CountLoop, Bonus(wave), info};
}

engine::Routine EnemyManager::LoadEnemy(const WaveData& wave, const DataInfoEnemy& info, engine::Transform* start) {
    // This is a plain function, not a coroutine: the wave and tuning are copied before it returns.
    // The start transform is kept as a pointer and must outlive the stream.
    return CellStream(StreamOf(wave, info), start);
}

engine::Routine EnemyManager::LoadEnemy(const WaveData& wave, const DataInfoEnemy& info,
                                        const std::string& pathName) {
    // The path is looked up during the call, so an unknown name throws to the caller before any
    // routine exists.
    return PathStream(StreamOf(wave, info), &engine().paths().Get(pathName));
}

engine::Routine EnemyManager::CellStream(Stream stream, engine::Transform* start) {
    const int carrier = DrawIndex(stream.count);
    for (int i = 0; i < stream.count; ++i) {
        if (Gone()) co_return;
        Enemy* enemy = Take(stream.kind);
        // A reused enemy may still have a tween from an earlier path, which would pull it away
        // from the start cell.
        engine().tweens().Kill(&enemy->transform());
        if (start) {
            // Read anew for each enemy, so a start that moves is followed.
            enemy->transform().SetPosition(start->position());
            enemy->transform().SetAngle(0.0f);
        }
        enemy->_settings.Health = stream.info.Health;
        enemy->_settings.DataInfo = stream.info;
        enemy->_idItem = i == carrier ? stream.bonus : -1;
        enemy->Init(false);
        // The wait also follows the last enemy: three enemies 0.5 seconds apart appear at 0, 0.5
        // and 1, and the stream ends at 1.5.
        co_await engine::WaitSeconds(stream.info.Delay);
    }
}

engine::Routine EnemyManager::PathStream(Stream stream, const engine::WaypointPath* path) {
    const int carrier = DrawIndex(stream.count);
    // Drawn separately from the carrier, so one enemy may be both.
    const int attacker = DrawIndex(stream.count);
    for (int i = 0; i < stream.count; ++i) {
        // Unlike the cell stream, this one also ends when the spawner is inactive.
        if (Gone() || !gameObject().activeInHierarchy()) co_return;
        Enemy* enemy = Take(stream.kind);
        Extensions::MovePath(enemy->transform(), stream.info.Speed, *path, stream.loops)
            .OnComplete([this, enemy] {
                // Reaching the end of the path takes the enemy off the field and is then reported
                // as an escape. A path that loops forever does not get here.
                enemy->SetDie();
                if (EnemyEscaped) EnemyEscaped();
            });
        enemy->isAttack = i == attacker;
        enemy->_settings.Health = stream.info.Health;
        enemy->_settings.DataInfo = stream.info;
        enemy->_idItem = i == carrier ? stream.bonus : -1;
        enemy->Init(true);
        co_await engine::WaitSeconds(stream.info.Delay);
    }
}

// The whole row is made in this one call, without a routine, so the tuning's Delay does not space
// it out.
void EnemyManager::LoadEnemyMoveDown(const WaveData& wave, const DataInfoEnemy& info) {
    const int carrier = DrawIndex(wave.CountEnemy);
    const int bonus = Bonus(wave);
    for (int k = 0; k < kMoveDownCount; ++k) {
        Enemy* enemy = Take(wave.TypeEnemy);
        enemy->_settings.Health = info.Health;
        enemy->_settings.DataInfo = info;
        enemy->_idItem = k == carrier ? bonus : -1;
        // Called last, once health, tuning and pickup are set; k runs from 0 to 4 across the row.
        enemy->InitMoveDowm(k, info.Speed);
    }
}
