/*
 * Tests how the spawner turns waves into enemies: path and cell streams that run as coroutines on
 * the director, the falling row made in one call, bosses, and the filling of pools ahead of a
 * level. A test starts a stream, steps the engine, and reads the outcome from the spawner's pools
 * and from Enemy::countEnemies. The counter is static and the pools keep their enemies after a
 * wave, so tests that loop over cases clear the field first and reset the counter or the list
 * where they measure it.
 */
#include "tests/level/LoadMapFixture.h"

#include "enemies/Enemy14.h"
#include "enemies/Enemy23.h"
#include "enemies/EnemyEffectDie.h"
#include "engine/path/PathLibrary.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "level/EnemyTemplates.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class EnemyManagerTest : public LevelFixture {
protected:
    // Speed 10, a delay of 0.5 s between enemies and 3 health; the expected ticks and health
    // values below follow from these.
    const DataInfoEnemy info{10.0f, 0.5f, 3};

    // Runs a stream on the director, as a wave does, and notes the tick each enemy came in at.
    std::vector<int> StreamTicks(engine::Routine stream, float seconds) {
        // Arrivals are read from the growth of the pool's list, counted from zero. The list must
        // therefore be empty at the start: an enemy already in it would be noted at tick 0, and a
        // reused one would not be noticed at all.
        std::vector<int> at;
        size_t seen = 0;
        loadMap->StartCoroutine(std::move(stream));
        for (int t = 0; t <= Ticks(seconds); ++t) {
            // Looking before the tick is what lets the first enemy, which StartCoroutine brings in
            // at once, be noted at tick 0.
            for (size_t n = spawner->poolEnemy.list.size(); seen < n; ++seen) at.push_back(t);
            engine.Tick();
        }
        return at;
    }
    void ClearField() {
        for (Enemy* e : Live()) e->SetDie();
    }
};

TEST_F(EnemyManagerTest, PathStreamSpawnsAtItsDelaysAtThePathStartAndExactlyOneAttacks) {
    const engine::Vector3 start = engine.paths().Get(kPath).start;
    for (int count : {1, 3, 7}) {
        SCOPED_TRACE(count);
        ClearField();
        Enemy::countEnemies = 0;
        // Makes the pool forget its earlier enemies, so each enemy of this case is newly made and
        // the size of the list counts the spawns.
        spawner->poolEnemy.list.clear();
        loadMap->StartCoroutine(spawner->LoadEnemy(PathWave(count, 100.0f, -1), info, kPath));
        ASSERT_EQ(spawner->poolEnemy.list.size(), 1u) << "the first enemy comes at once";
        EXPECT_EQ(spawner->poolEnemy.list[0]->transform().position(), start);
        std::vector<int> at;
        for (int t = 1; t <= Ticks(0.5f * static_cast<float>(count)); ++t) {
            engine.Tick();
            // The first enemy is not noted in the vector, hence the + 1: with nothing noted yet, a
            // list of two means the second enemy has just come.
            if (spawner->poolEnemy.list.size() > at.size() + 1) at.push_back(t);
        }
        std::vector<int> expected;
        // For a count of 3 this expects Ticks(0.5) and Ticks(1.0); for a count of 1 it expects
        // nothing.
        for (int i = 1; i < count; ++i) expected.push_back(Ticks(0.5f * static_cast<float>(i)));
        EXPECT_EQ(at, expected);
        int attackers = 0;
        for (Enemy* e : spawner->poolEnemy.list) {
            attackers += e->isAttack ? 1 : 0;
            EXPECT_TRUE(e->_movePath);
            EXPECT_EQ(e->_health, 3.0f);
            EXPECT_EQ(e->_settings.DataInfo.Speed, 10.0f);
        }
        // Holds for a count of 1 as well, so the attacker has to be drawn from within the wave's
        // own count.
        EXPECT_EQ(attackers, 1);
        EXPECT_EQ(Enemy::countEnemies, count);
    }
}

TEST_F(EnemyManagerTest, StartCellStreamPlacesEveryEnemyOnItsCellUpright) {
    const GridCell cell{2, 3};
    std::vector<int> at = StreamTicks(
        spawner->LoadEnemy(CellWave(3, 100.0f, cell), info, loadMap->GetPosStart(cell)), 2.0f);
    // Three enemies at a delay of 0.5 s come at 0, 0.5 and 1.0 s, the first without any wait.
    EXPECT_EQ(at, (std::vector<int>{0, Ticks(0.5f), Ticks(1.0f)}));
    const engine::Vector2 p = start_grid::Position(cell);
    for (Enemy* e : spawner->poolEnemy.list) {
        EXPECT_EQ(e->transform().position(), (engine::Vector3{p.x, p.y, 0.0f}));
        EXPECT_EQ(e->transform().angle(), 0.0f);
        EXPECT_FALSE(e->_movePath);
        EXPECT_FALSE(e->isAttack);
    }

    // Without a cell a reused enemy starts where it was left.
    ClearField();
    // All three enemies are back in the pool, and the first of the list is the one expected out
    // again. It is moved to a spot that no cell or path would give it, so that finding it there
    // later means something.
    Enemy* reused = spawner->poolEnemy.list.front();
    reused->transform().SetPosition({1.0f, 2.0f, 0.0f});
    loadMap->StartCoroutine(spawner->LoadEnemy(CellWave(1, 1.0f, {0, 0}), info, nullptr));
    EXPECT_TRUE(reused->gameObject().activeSelf());
    EXPECT_EQ(reused->transform().position(), (engine::Vector3{1.0f, 2.0f, 0.0f}));
}

TEST_F(EnemyManagerTest, FallingFormationIsFiveAcrossTheTopWhateverTheCount) {
    for (int count : {1, 5, 10}) {
        SCOPED_TRACE(count);
        ClearField();
        Enemy::countEnemies = 0;
        // This is a plain call and not a coroutine: the whole row exists on return, and as no tick
        // has run yet, y is still exactly the starting 7.
        spawner->LoadEnemyMoveDown(FallWave(count, 1.0f), info);
        std::vector<float> xs;
        for (Enemy* e : Live()) {
            xs.push_back(e->transform().position().x);
            EXPECT_EQ(e->transform().position().y, 7.0f);
            EXPECT_TRUE(e->isMoveDown);
        }
        EXPECT_EQ(xs, (std::vector<float>{-3.0f, -1.5f, 0.0f, 1.5f, 3.0f}));
        // The counter follows the enemies really made, five, and not the wave's own count of 1 or
        // 10.
        EXPECT_EQ(Enemy::countEnemies, 5);
    }
}

TEST_F(EnemyManagerTest, OneEnemyCarriesTheFirstItemAndNoneWhenItemsAreEmpty) {
    const DataInfoEnemy tuning{1.0f, 0.5f, 3};  // slow enough that the row is still falling
    // Starts a wave in the way its flags ask for. The falling flag is tested first, then the path
    // flag, and what is left is a stream without a start position.
    auto run = [&](WaveData wave) {
        if (wave.isMoveDown)
            spawner->LoadEnemyMoveDown(wave, tuning);
        else if (wave.IsUsePath)
            loadMap->StartCoroutine(spawner->LoadEnemy(wave, tuning, wave.NamePath));
        else
            loadMap->StartCoroutine(spawner->LoadEnemy(wave, tuning, nullptr));
        // The fourth enemy of a stream comes after 3 * 0.5 = 1.5 s, so every enemy is out before
        // the items are counted.
        RunSeconds(3.0f);
    };
    // Taken by value, because the elements of an initializer list are const and the loop body
    // changes Items.
    for (WaveData wave : {CellWave(4, 1.0f), PathWave(4, 1.0f, -1), FallWave(5, 1.0f)}) {
        SCOPED_TRACE(wave.Name);
        for (bool items : {true, false}) {
            ClearField();
            wave.Items = items ? std::vector<TypeBonus>{TypeBonus::Shield, TypeBonus::Upgrade}
                               : std::vector<TypeBonus>{};
            run(wave);
            std::vector<int> drops;
            for (Enemy* e : Live()) drops.push_back(e->_idItem);
            std::multiset<int> got(drops.begin(), drops.end());
            ASSERT_EQ(drops.size(), wave.isMoveDown ? 5u : 4u);
            EXPECT_EQ(got.count(static_cast<int>(TypeBonus::Shield)), items ? 1u : 0u);
            // -1 stands for no item. Together with the line above this also rules out the second
            // item: an enemy carrying Upgrade would leave one -1 too few.
            EXPECT_EQ(got.count(-1), drops.size() - (items ? 1u : 0u));
        }
    }
}

TEST_F(EnemyManagerTest, CarrierIndexIsDrawnOverTheWholeCount) {
    // Over the formation's five, every slot carries sometimes; with a count of 10 the draw falls
    // beyond the row about half the time and then nobody carries.
    WaveData five = FallWave(5, 1.0f);
    WaveData ten = FallWave(10, 1.0f);
    five.Items = ten.Items = {TypeBonus::Shield};
    std::set<int> slots;
    int carried = 0;
    constexpr int kDraws = 400;
    for (int n = 0; n < kDraws; ++n) {
        ClearField();
        spawner->LoadEnemyMoveDown(five, info);
        // The slot is the position in Live(), so it must be read right after the row is made,
        // while the field holds nothing else.
        std::vector<Enemy*> row = Live();
        for (int k = 0; k < 5; ++k)
            if (row[static_cast<size_t>(k)]->_idItem >= 0) slots.insert(k);
        ClearField();
        spawner->LoadEnemyMoveDown(ten, info);
        for (Enemy* e : Live()) carried += e->_idItem >= 0 ? 1 : 0;
    }
    EXPECT_EQ(slots, (std::set<int>{0, 1, 2, 3, 4}));
    // A draw over 10 hits one of the five places half the time, so about 200 of the 400 rows have
    // a carrier. The allowed 40 either way is four standard deviations (the square root of 400 *
    // 0.5 * 0.5 is 10), which keeps chance failures rare.
    EXPECT_NEAR(carried, kDraws / 2, kDraws / 10);
}

TEST_F(EnemyManagerTest, FiniteLoopPathLetsEnemiesEscapeAndEndlessLoopNever) {
    // Seconds for one round of the path at the tuning's speed.
    const float lap = engine.paths().Get(kPath).length / info.Speed;
    for (int loops : {1, 2, -1}) {
        SCOPED_TRACE(loops);
        ClearField();
        Enemy::countEnemies = 0;
        int escaped = 0;
        // Set again in each pass, because it captures that pass's own counter by reference.
        spawner->EnemyEscaped = [&] { escaped += 1; };
        loadMap->StartCoroutine(spawner->LoadEnemy(PathWave(1, 1.0f, loops), info, kPath));
        Enemy* e = Live().at(0);
        // A path that loops without end has no finish to wait for, so it is watched for three laps
        // instead.
        const float laps = loops > 0 ? static_cast<float>(loops) : 3.0f;
        // Stops 0.1 s short of the expected end, and the next run goes 0.1 s past it. This pins
        // the escape to the end of the last lap, not merely to some time after the start.
        RunSeconds(laps * lap - 0.1f);
        EXPECT_TRUE(e->gameObject().activeSelf());
        RunSeconds(0.2f);
        EXPECT_EQ(e->gameObject().activeSelf(), loops < 0);
        EXPECT_EQ(escaped, loops < 0 ? 0 : 1);
        // An enemy that escapes leaves the count of living enemies just as it leaves the field.
        EXPECT_EQ(Enemy::countEnemies, loops < 0 ? 1 : 0);
    }
}

TEST_F(EnemyManagerTest, PathStreamStopsWhenTheSpawnerIsInactiveCellStreamOnlyWhenItIsGone) {
    struct Row {
        const char* name;
        bool path;
        bool destroy;
        // How many enemies the stream has made by the end, out of the five in the wave.
        size_t made;
    };
    for (Row row : {Row{"path, inactive", true, false, 2}, Row{"cells, inactive", false, false, 5},
                    Row{"cells, destroyed", false, true, 2}}) {
        SCOPED_TRACE(row.name);
        ClearField();
        // The row before this one left the spawner inactive, and a path stream would stop at once.
        spawner->gameObject().SetActive(true);
        spawner->poolEnemy.list.clear();
        WaveData wave = row.path ? PathWave(5, 1.0f, -1) : CellWave(5, 1.0f);
        if (row.path)
            loadMap->StartCoroutine(spawner->LoadEnemy(wave, info, kPath));
        else
            loadMap->StartCoroutine(spawner->LoadEnemy(wave, info, nullptr));
        RunSeconds(0.6f);
        // At 0.6 s the enemies due at 0 and 0.5 s are in and the one due at 1.0 s is not, so the
        // stream is interrupted halfway.
        EXPECT_EQ(spawner->poolEnemy.list.size(), 2u);
        if (row.destroy) {
            EnemyManager* gone = spawner;
            engine.scene().Destroy(gone->gameObject());
            RunSeconds(3.0f);
            // The fixture's pointer still names the destroyed spawner, so it is pointed at the one
            // instance() now gives.
            spawner = EnemyManager::instance();
            EXPECT_NE(spawner, gone);
            EXPECT_EQ(gone->poolEnemy.list.size(), row.made);
            continue;
        }
        spawner->gameObject().SetActive(false);
        // The last three enemies would come at 1.0, 1.5 and 2.0 s, so 3 s more is enough for a
        // stream that goes on to reach all five.
        RunSeconds(3.0f);
        EXPECT_EQ(spawner->poolEnemy.list.size(), row.made);
    }
}

TEST_F(EnemyManagerTest, SpawnBossMakesOneBossPerKindAndReusesIt) {
    Boss* first = spawner->SpawnBoss({TypeBoss::boss1, 40});
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_EQ(first->_health, 40.0f);
    Run(1);
    // Far more than the 40 health, so a single hit ends the boss and puts it out of use for the
    // next spawn.
    first->OnHit(1000.0f);
    EXPECT_FALSE(first->gameObject().activeSelf());
    Boss* again = spawner->SpawnBoss({TypeBoss::boss1, 70});
    EXPECT_EQ(again, first);
    // The reused boss takes the health of the new call, with nothing kept from its first fight.
    EXPECT_EQ(again->_health, 70.0f);
    EXPECT_EQ(spawner->lsBoss.at(0), first);
    Boss* other = spawner->SpawnBoss({TypeBoss::boss2, 10});
    EXPECT_NE(other, first);
    EXPECT_EQ(other->_settings.Type, TypeBoss::boss2);
    // Empties the template of boss4, which sits at index 3. No boss4 has been spawned yet, so
    // there is none to reuse and the spawner has to turn to the template.
    spawner->bossTemplates.at(3) = engine::Prefab();
    EXPECT_THROW(spawner->SpawnBoss({TypeBoss::boss4, 10}), std::logic_error)
        << "a kind without a template is a set-up fault";
}

TEST_F(EnemyManagerTest, TemplatesMakeEveryKindAndBossOnTheEnemyLayer) {
    spawner->enemyTemplates = EnemyTemplates::AllEnemies();
    for (int k = 0; k < EnemyTemplates::kEnemyKinds; ++k) {
        SCOPED_TRACE(k);
        Enemy* e = spawner->PoolEnemyWithId(k);
        EXPECT_EQ(e->_settings.Type, static_cast<TypeEnemy>(k));
        EXPECT_FALSE(e->gameObject().activeSelf()) << "its own start activates it";
        EXPECT_EQ(e->gameObject().layer, engine::Physics::NameToLayer("Enemy"));
        auto* body = e->gameObject().GetComponent<engine::CircleCollider2D>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->isTrigger);
        EXPECT_NE(e->trnCenter, nullptr);
    }
    // The two pools are named after the kinds that launch from them, not after what they hand out:
    // Enemy14Pool gives enemy2 and Enemy23Pool gives enemy1.
    EXPECT_EQ(spawner->Enemy14Pool()->_settings.Type, TypeEnemy::enemy2);
    EXPECT_EQ(spawner->Enemy23Pool()->_settings.Type, TypeEnemy::enemy1);
    for (int k = 0; k < EnemyTemplates::kBossKinds; ++k) {
        SCOPED_TRACE(k);
        std::optional<engine::Prefab> templ = EnemyTemplates::ForBoss(static_cast<TypeBoss>(k));
        ASSERT_TRUE(templ);
        Boss* boss = engine.scene().Instantiate(*templ).GetComponent<Boss>();
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->_settings.Type, static_cast<TypeBoss>(k));
        EXPECT_EQ(boss->gameObject().layer, engine::Physics::NameToLayer("Enemy"));
        EXPECT_NE(boss->trnCenter, nullptr);
    }
}

TEST_F(EnemyManagerTest, ShotEnemiesBurstFromTheSpawnersPool) {
    loadMap->StartCoroutine(spawner->LoadEnemy(CellWave(2, 1.0f), info, nullptr));
    RunSeconds(1.0f);
    ShootAll();
    int shown = 0;
    for (EnemyEffectDie* burst : spawner->poolEnemyDie.list) shown += burst->gameObject().activeSelf();
    EXPECT_EQ(shown, 2);
    // The list still has its starting size, so both bursts were taken from those made in advance
    // and none was made during play.
    EXPECT_EQ(spawner->poolEnemyDie.list.size(), static_cast<size_t>(Pool<EnemyEffectDie>::kMadeInAdvance));
}

TEST_F(EnemyManagerTest, PrepareMakesWhatTheWavesCanHaveAtOnceAFewAFrameThenWavesMakeNone) {
    WaveData other = CellWave(3, 1.0f);
    other.TypeEnemy = static_cast<int>(TypeEnemy::enemy5);
    WaveData row = FallWave(2, 1.0f);
    row.TypeEnemy = static_cast<int>(TypeEnemy::enemy6);
    // The same kind appears in three of these waves, two path waves of 8 and a cell wave of 4, so
    // that adding up across waves is tested and not only a single wave.
    const DataMap level =
        Level({PathWave(8, 0.1f, 1), CellWave(4, 0.1f), other, row, BossWave(), PathWave(8, 0.1f, 1)});
    spawner->poolEnemy.list.clear();
    spawner->Prepare(level);
    std::vector<size_t> made{spawner->poolEnemy.list.size()};
    for (int t = 0; t < 40; ++t) {
        engine.Tick();
        made.push_back(spawner->poolEnemy.list.size());
    }
    // Compares neighbouring ticks, so no single frame may make more than the limit. The count
    // taken right after Prepare serves as the starting point.
    for (size_t i = 1; i < made.size(); ++i)
        EXPECT_LE(made[i] - made[i - 1], static_cast<size_t>(EnemyManager::kPreparedPerFrame));
    // The boss of the boss wave calls in enemies of its own, on top of what the waves left.
    auto minions = [&](TypeEnemy kind) {
        for (const auto& [k, most] : spawner->bossLaunches.at(static_cast<size_t>(level.Boss.typeBoss)))
            if (k == kind) return most;
        return 0;
    };
    ASSERT_FALSE(spawner->bossLaunches.at(static_cast<size_t>(level.Boss.typeBoss)).empty());
    // The three waves of this kind can overlap, so their counts are added, 8 + 4 + 8 = 20, then
    // the boss's own launches, and the sum is capped at kMostPrepared.
    EXPECT_EQ(spawner->poolEnemy.CountOf(kKind), std::min(EnemyManager::kMostPrepared, 20 + minions(kKind)));
    EXPECT_EQ(spawner->poolEnemy.CountOf(TypeEnemy::enemy5), 3 + minions(TypeEnemy::enemy5));
    // The wave asks for 2, but a falling row has a fixed size whatever its count, so that size is
    // what must be made ready.
    EXPECT_EQ(spawner->poolEnemy.CountOf(TypeEnemy::enemy6), EnemyManager::kMoveDownCount + minions(TypeEnemy::enemy6));
    EXPECT_TRUE(Live().empty()) << "made ready, not started";
    EXPECT_EQ(Enemy::countEnemies, 0);

    // The level's waves then take their enemies from what was made.
    const size_t ready = spawner->poolEnemy.list.size();
    // Slow enemies stay on the field for the whole second, so none goes back to the pool to be
    // reused and hide a shortage. At a delay of 0.1 s the eighth enemy is out after 0.7 s.
    const DataInfoEnemy slow{0.5f, 0.1f, 3};
    loadMap->StartCoroutine(spawner->LoadEnemy(PathWave(8, 0.1f, 1), slow, kPath));
    loadMap->StartCoroutine(spawner->LoadEnemy(CellWave(4, 0.1f), slow, nullptr));
    spawner->LoadEnemyMoveDown(row, slow);
    RunSeconds(1.0f);
    EXPECT_EQ(Live().size(), 8u + 4u + 5u);
    EXPECT_EQ(spawner->poolEnemy.list.size(), ready);
    // A second level asks only for what it needs beyond that.
    const int before = spawner->poolEnemy.CountOf(kKind);
    // Ten more than the pool already holds: the result must be exactly that number, not the old
    // stock plus a whole new wave.
    spawner->Prepare(Level({CellWave(before + 10, 0.1f)}));
    RunSeconds(1.0f);
    EXPECT_EQ(spawner->poolEnemy.CountOf(kKind), before + 10);
}

// Every enemy made ready may die at once (a super, a boss's death): its burst, its pop-up and its
// coins (a mini-boss's fourteen) are made ready with it, by the spawner and the play screen.
TEST_F(EnemyManagerTest, PrepareMakesTheRewardsOfEveryEnemyItHolds) {
    // -1 is no count the spawner could ask for, so a hook that was never called fails the checks
    // below.
    int kills = -1, coins = -1;
    PlayFieldHooks::MakeKillRewardsReady = [&](int k, int c, int) {
        kills = k;
        coins = c;
        return 0;
    };
    WaveData mini = CellWave(2, 1.0f);
    mini.TypeEnemy = static_cast<int>(TypeEnemy::enemy15);
    // Replaces the kind's template with a plain Enemy flagged as a mini-boss, so the coin sum
    // depends on the flag alone.
    spawner->enemyTemplates.at(static_cast<size_t>(mini.TypeEnemy)) =
        EnemyTemplates::ForEnemy(TypeEnemy::enemy15, [](engine::GameObject& body) -> Enemy& {
            auto& e = body.AddComponent<Enemy>();
            e.isMiniBoss = true;
            return e;
        });
    spawner->poolEnemy.list.clear();
    spawner->Prepare(Level({PathWave(6, 0.1f, 1), mini}));
    RunSeconds(2.0f);
    const int held = static_cast<int>(spawner->poolEnemy.list.size());
    ASSERT_EQ(spawner->poolEnemy.CountOf(TypeEnemy::enemy15), 2);
    EXPECT_EQ(kills, held);
    // One coin for each ordinary enemy and kMiniBossCoins for each of the two mini-bosses. With
    // fourteen coins and 8 enemies held, that is 8 - 2 + 2 * 14 = 34.
    EXPECT_EQ(coins, held - 2 + 2 * Enemy::kMiniBossCoins);
    // At least, not exactly, because the burst pool also makes some in advance on its own.
    EXPECT_GE(static_cast<int>(spawner->poolEnemyDie.list.size()), held);
}

// Kinds that launch others have their minions made ready with them: two launches each.
TEST_F(EnemyManagerTest, PrepareMakesTheMinionsOfLaunchingKinds) {
    WaveData carriers = CellWave(2, 1.0f);
    carriers.TypeEnemy = static_cast<int>(TypeEnemy::enemy14);
    WaveData divers = CellWave(1, 1.0f);
    divers.TypeEnemy = static_cast<int>(TypeEnemy::enemy23);
    spawner->poolEnemy.list.clear();
    spawner->Prepare(Level({carriers, divers}));
    RunSeconds(1.0f);
    // Two carriers, each launching 2 * kPerBay enemies at a time, made ready for two launches.
    EXPECT_EQ(spawner->poolEnemy.CountOf(TypeEnemy::enemy2), 2 * (2 * Enemy14::kPerBay) * 2);
    // One diver carrier with up to kMaxDivers at a time, again for two launches.
    EXPECT_EQ(spawner->poolEnemy.CountOf(TypeEnemy::enemy1), 1 * Enemy23::kMaxDivers * 2);
}

}  // namespace
