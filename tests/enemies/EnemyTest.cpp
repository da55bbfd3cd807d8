/*
 * Drives real enemies through a headless engine and checks their health, their animation steps,
 * the shared count and the rewards they hand out. A test takes an inactive enemy from MakeEnemy,
 * starts it through one of the Init forms or InitMoveDowm, then steps time with Run at sixty ticks
 * to the second. What an enemy gives to the game on its way off arrives through PlayFieldHooks in
 * the fixture's coins, scores, drops and bursts, so a departure without rewards shows as lists
 * left empty. Enemy::countEnemies is static and belongs to no single enemy, so expected counts
 * depend on everything started since its last reset.
 */
#include "core/GameManager.h"
#include "engine/tween/TweenManager.h"
#include "tests/enemies/FieldFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class EnemyTest : public FieldFixture {};

// Each way onto the field, as the spawner, a boss or a launching enemy calls it.
struct Start {
    const char* name;
    std::function<void(Enemy&)> start;
};

// The argument type picks the overload: a bool starts a wave enemy, a Vector3 launches a minion at
// that point. The launch form takes its health from PlayFieldHooks::GetHealthEnemy, so that hook
// must be set before this entry is called.
std::vector<Start> Starts() {
    return {{"path wave", [](Enemy& e) { e.Init(true); }},
            {"free wave", [](Enemy& e) { e.Init(false); }},
            {"move-down wave", [](Enemy& e) { e.InitMoveDowm(2, 2.0f); }},
            {"launched minion", [](Enemy& e) {
                 e.Init(engine::Vector3{1.0f, 2.0f, 0.0f});
             }}};
}

TEST_F(EnemyTest, EveryStartCountsOnceAndEveryWayOffUncountsOnce) {
    PlayFieldHooks::GetHealthEnemy = [](TypeEnemy) { return 5; };
    for (const Start& s : Starts()) {
        SCOPED_TRACE(s.name);
        // Enemies of earlier rounds stay in the scene, so the count starts afresh here and a
        // failed round cannot spoil the numbers of the next.
        Enemy::countEnemies = 0;
        Enemy& shot = MakeEnemy(1);
        Enemy& dropped = MakeEnemy(1);
        Enemy& hidden = MakeEnemy(1);
        Enemy& pooled = MakeEnemy(1);
        for (Enemy* e : {&shot, &dropped, &hidden, &pooled}) s.start(*e);
        EXPECT_EQ(Enemy::countEnemies, 4);
        for (Enemy* e : {&shot, &dropped, &hidden, &pooled})
            EXPECT_TRUE(e->gameObject().activeSelf());
        Run(1);  // the hide listener is subscribed before the first frame

        // One enemy leaves by each route, and the count is read after each: 4 to 3 by a hit, then
        // 2 and 1 by SetDie, then 0 by the signal.
        shot.OnHit(100.0f);
        EXPECT_EQ(Enemy::countEnemies, 3);
        dropped.SetDie();
        EXPECT_EQ(Enemy::countEnemies, 2);
        pooled.SetDie();
        EXPECT_EQ(Enemy::countEnemies, 1);
        GameManager::hideObject.Raise(-1);  // removes the one still active, leaves pooled ones be
        EXPECT_EQ(Enemy::countEnemies, 0);
        EXPECT_FALSE(hidden.gameObject().activeSelf());
        // Nothing is active any more, so a further signal must leave the count at 0 and not take
        // it below.
        GameManager::hideObject.Raise(0);
        EXPECT_EQ(Enemy::countEnemies, 0);
    }
}

TEST_F(EnemyTest, HideSignalClearsWithoutRewardsAndResetsScale) {
    for (int code : {-1, 0}) {
        SCOPED_TRACE(code);
        Enemy& e = MakeEnemy(3);
        e.Init(false);
        e.SetMiniBoss();
        // The scale is doubled first, otherwise the return to 1 checked after the signal would
        // prove nothing.
        EXPECT_EQ(e.transform().localScale().x, 2.0f);
        e.MoveTarget();
        Run(1);
        int before = Enemy::countEnemies;
        GameManager::hideObject.Raise(code);
        EXPECT_EQ(Enemy::countEnemies, before - 1);
        EXPECT_FALSE(e.gameObject().activeSelf());
        EXPECT_EQ(e.transform().localScale().x, 1.0f);
        EXPECT_FALSE(engine.tweens().IsTweening(&e.transform()));
    }
    // These lists are not cleared between the two rounds, so one look here covers both signal
    // codes.
    EXPECT_TRUE(coins.empty());
    EXPECT_TRUE(scores.empty());
    EXPECT_EQ(bursts, 0);
}

TEST_F(EnemyTest, SecondOfThreeHitsKillsAndTheThirdIsIgnored) {
    Enemy& e = MakeEnemy(3);
    // An id of -1 means the enemy carries no pickup, which is why drops must still be empty at the
    // end.
    e._idItem = -1;
    e.Init(false);
    e.transform().SetPosition({1.0f, 2.0f, 0.0f});
    Run(1);
    e.OnHit(1.5f);
    EXPECT_FLOAT_EQ(e._health, 1.5f);
    EXPECT_TRUE(scores.empty());
    e.OnHit(1.5f);  // the same frame: the first kills, the second finds health 0
    e.OnHit(1.5f);
    EXPECT_EQ(e._health, 0.0f);
    EXPECT_FALSE(e.gameObject().activeSelf());
    EXPECT_EQ(Enemy::countEnemies, 0);
    // ASSERT rather than EXPECT, because scores[0] is read next and must exist.
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].points, 10);
    EXPECT_FLOAT_EQ(scores[0].pos.x, 1.0f);
    EXPECT_EQ(coins.size(), 1u);
    // A coin may land up to 0.4 from the place of death on each axis; the extra 0.0001 absorbs
    // float rounding.
    EXPECT_NEAR(coins[0].x, 1.0f, 0.4001f);
    EXPECT_NEAR(coins[0].y, 2.0f, 0.4001f);
    EXPECT_EQ(bursts, 1);
    EXPECT_TRUE(drops.empty());
}

TEST_F(EnemyTest, ProjectileContactsSpendTheBulletAndDealItsDamage) {
    Enemy& e = MakeEnemy(3);
    e.Init(false);
    e.transform().SetPosition({0.0f, 0.0f, 0.0f});
    Run(1);
    // The circles have radii 0.1 and 0.5 with centres 0.1 apart, so they already overlap and the
    // next tick reports the contact. Health goes from 3 to 2.
    TestBullet& first = MakeBullet({0.1f, 0.0f, 0.0f}, 1.0f);
    Run(1);
    EXPECT_EQ(first.hits, 1);
    EXPECT_EQ(first.hitAt, &e.transform());
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(e._health, 2.0f);

    // Something that is not a projectile touching the enemy does it no harm.
    engine::GameObject& other = engine.scene().CreateObject("stone");
    // The stone has a trigger collider but no TestBullet, so the bulletHit hook has no damage to
    // report for it.
    other.AddComponent<engine::CircleCollider2D>(0.2f).isTrigger = true;
    Run(1);
    EXPECT_FLOAT_EQ(e._health, 2.0f);

    TestBullet& a = MakeBullet({-0.1f, 0.0f, 0.0f}, 2.0f);
    TestBullet& b = MakeBullet({0.0f, 0.1f, 0.0f}, 2.0f);
    Run(1);
    // Both bullets overlap the enemy in the same tick and either one is enough for its last 2
    // health. Summing the hits keeps the check independent of which contact comes first.
    EXPECT_EQ(a.hits + b.hits, 1) << "the dead enemy takes no second contact";
    EXPECT_EQ(scores.size(), 1u);
    EXPECT_EQ(Enemy::countEnemies, 0);
}

TEST_F(EnemyTest, MiniBossShowsItsBarAndPaysTenToFourteenCoins) {
    // The payout may be any number from 10 to 14, so several rounds are played to sample it.
    for (int round = 0; round < 8; ++round) {
        Enemy& e = MakeEnemy(40, true);
        e.Init(false);
        EXPECT_FLOAT_EQ(e.HealthBar->Value(), 1.0f);
        e.OnHit(10.0f);
        // 10 off 40 leaves 30, and 30 / 40 = 0.75. The bar's value and the image fill must both
        // follow.
        EXPECT_FLOAT_EQ(e.HealthBar->Value(), 0.75f);
        EXPECT_FLOAT_EQ(e.HealthBar->imgHealth->fillAmount(), 0.75f);
        // Emptied just before the killing hit, so the sizes below count this death alone and not
        // the rounds before it.
        coins.clear();
        scores.clear();
        e.OnHit(100.0f);
        // The hit of 100 is far more than the 30 left, yet the bar must stop at 0 and not go
        // negative.
        EXPECT_FLOAT_EQ(e.HealthBar->Value(), 0.0f);
        EXPECT_GE(coins.size(), 10u);
        EXPECT_LE(coins.size(), 14u);
        ASSERT_EQ(scores.size(), 1u);
        EXPECT_EQ(scores[0].points, 10);
    }
}

TEST_F(EnemyTest, CarriedPickupDropsOnlyForABonusReference) {
    struct Case {
        int idItem;
        size_t drops;
    } cases[] = {{-1, 0}, {0, 1}, {10, 1}};
    // Id 0 is a real pickup, so the boundary lies between -1 and 0; a test for a non-zero id would
    // lose it.
    for (const Case& c : cases) {
        drops.clear();
        Enemy& e = MakeEnemy(1);
        e._idItem = c.idItem;
        e.Init(true);
        e.transform().SetPosition({-1.0f, 3.0f, 0.0f});
        e.OnHit(1.0f);
        ASSERT_EQ(drops.size(), c.drops) << c.idItem;
        if (c.drops) {
            EXPECT_EQ(drops[0].id, c.idItem);
            EXPECT_FLOAT_EQ(drops[0].pos.y, 3.0f);
        }
    }
}

TEST_F(EnemyTest, FallingRowCrossesTheScreenAndLeavesWithoutRewards) {
    std::vector<Enemy*> row;
    for (int dx = 0; dx < 5; ++dx) {
        Enemy& e = MakeEnemy(2, /*miniBoss=*/true);
        // 0.3 is a marker: Init(false) fills a mini-boss bar to 1, so an untouched 0.3 shows that
        // the falling start does not.
        e.HealthBar->Value(0.3f);
        e.InitMoveDowm(dx, 2.0f);
        EXPECT_FLOAT_EQ(e.HealthBar->Value(), 0.3f) << "a falling row leaves the bar alone";
        row.push_back(&e);
    }
    // Columns are 1.5 apart and centred on 0: x = -3 + 1.5 * dx, so dx 0 gives -3 and dx 4 gives
    // 3.
    const float xs[] = {-3.0f, -1.5f, 0.0f, 1.5f, 3.0f};
    for (int dx = 0; dx < 5; ++dx) {
        EXPECT_FLOAT_EQ(row[dx]->transform().position().x, xs[dx]);
        EXPECT_FLOAT_EQ(row[dx]->transform().position().y, 7.0f);
        EXPECT_TRUE(row[dx]->isMoveDown);
    }
    EXPECT_EQ(Enemy::countEnemies, 5);
    // At 2 units a second, 3.5 seconds cover 7 units, from y = 7 down to 0.
    Run(Ticks(3.5f));
    EXPECT_NEAR(row[0]->transform().position().y, 0.0f, 1e-3f);
    // The whole fall takes 7 seconds, or 420 ticks. This stops at tick 419 with the row still
    // active, and the two ticks after it carry the row past the end, so the moment of leaving is
    // pinned to within a tick.
    Run(Ticks(3.5f) - 1);
    EXPECT_TRUE(row[0]->gameObject().activeSelf());
    Run(2);
    for (Enemy* e : row) EXPECT_FALSE(e->gameObject().activeSelf());
    EXPECT_EQ(Enemy::countEnemies, 0);
    EXPECT_TRUE(scores.empty());
    EXPECT_TRUE(coins.empty());
}

TEST_F(EnemyTest, LaunchedMinionTakesLevelHealthAndWandersOnAndOn) {
    // MakeEnemy gives the type enemy3 and here a health of 99. Only a lookup by the enemy's own
    // kind gives 7; 1 would mean the wrong kind and 99 no lookup at all.
    PlayFieldHooks::GetHealthEnemy = [](TypeEnemy kind) {
        return kind == TypeEnemy::enemy3 ? 7 : 1;
    };
    Enemy& e = MakeEnemy(99);
    // A leftover pickup id, which the launch must reset to -1 so that a reused enemy does not
    // carry it along.
    e._idItem = 4;
    e.Init(engine::Vector3{0.5f, 1.0f, 0.0f});
    EXPECT_FLOAT_EQ(e._health, 7.0f);
    EXPECT_EQ(e._idItem, -1);
    EXPECT_FALSE(e.isMoveDown);
    EXPECT_FLOAT_EQ(e.transform().position().x, 0.5f);
    engine::Vector3 last = e.transform().position();
    int moved = 0;
    for (int second = 0; second < 30; ++second) {
        Run(60);
        engine::Vector3 p = e.transform().position();
        EXPECT_GE(p.x, -2.0f);
        EXPECT_LE(p.x, 2.0f);
        EXPECT_GE(p.y, -4.0f);
        EXPECT_LE(p.y, 2.0f);
        // Positions are compared once a second. More than 15 of the 30 samples must differ, which
        // leaves room for seconds in which the enemy stands still.
        if (p.x != last.x || p.y != last.y) ++moved;
        last = p;
    }
    EXPECT_GT(moved, 15) << "the wander goes on from point to point";
    EXPECT_TRUE(engine.tweens().IsTweening(&e.transform()));
    EXPECT_TRUE(drops.empty());
}

TEST_F(EnemyTest, LaunchedMinionWithoutTheLevelTableIsRefused) {
    Enemy& e = MakeEnemy(3);
    // SetUp clears the hooks and sets no GetHealthEnemy, so the launch has no source for its
    // health and must throw rather than start with a made-up one.
    EXPECT_THROW(e.Init(engine::Vector3{}), std::logic_error);
}

TEST_F(EnemyTest, FreezeStopsMovesAndAnimationButNotScheduledShots) {
    Enemy& e = MakeEnemy(3);
    e.Init(false);
    std::vector<std::string> events;
    e._event = [&](const std::string& name) { events.push_back(name); };
    Run(1);
    // Looping attack fires "shot" 0.25 s into each 0.5 s pass, so the half second below brings
    // exactly one event.
    e.ChangeStage("attack", true, {});
    e.transform().SetPosition({0.0f, 0.0f, 0.0f});
    engine.tweens().MoveX(e.transform(), 4.0f, 4.0f).SetEase(engine::Ease::Linear);
    int shots = 0;
    // Due after 1 s, of which 0.5 s passes before the freeze, so it falls due during the frozen
    // stretch.
    e.Invoke("Shot", 1.0f, [&] { ++shots; });
    Run(Ticks(0.5f));
    size_t seen = events.size();
    EXPECT_EQ(seen, 1u);
    float x = e.transform().position().x;

    e.SetPause(true);
    EXPECT_TRUE(e._isPause);
    Run(Ticks(4.0f));
    EXPECT_EQ(e.transform().position().x, x);
    EXPECT_EQ(events.size(), seen);
    EXPECT_EQ(shots, 1) << "a frozen enemy still fires its scheduled shots";

    e.SetPause(false);
    Run(Ticks(1.0f));
    EXPECT_GT(e.transform().position().x, x);
    // The animation resumes where it stopped, and one second is two passes of attack, hence two
    // more events.
    EXPECT_EQ(events.size(), seen + 2);

    // Any start thaws an enemy that died frozen.
    e.SetPause(true);
    e.SetDie();
    e.Init(false);
    EXPECT_FALSE(e._isPause);
    EXPECT_EQ(e._settings.skeAni->state().timeScale(), 1.0f);
}

TEST_F(EnemyTest, ArmedStepRunsWhenTheReplacedAnimationHasFadedOut) {
    Enemy& e = MakeEnemy(3);
    e.Init(false);
    Run(1);
    e.ChangeStage("idle", true, {});
    Run(40);  // idle loops; loops raise no end notification
    int runs = 0;
    // The step is run by the end of idle, the animation being replaced, not by the end of attack.
    // That end comes when the 0.1 s cross-fade is over, six ticks at sixty a second.
    e.ChangeStage("attack", false, [&] { ++runs; });
    Run(5);
    EXPECT_EQ(runs, 0);
    Run(1);  // the 0.1 s cross-fade from idle is over on the 6th update
    EXPECT_EQ(runs, 1);
    Run(60);  // attack completes and holds: no end notification, no second run
    EXPECT_EQ(runs, 1);
}

TEST_F(EnemyTest, StepsChainAndAStepRunsAtOnceWhenItsPredecessorIsCutShort) {
    Enemy& e = MakeEnemy(3);
    e.Init(false);
    Run(1);
    e.ChangeStage("idle", true, {});
    Run(10);
    std::vector<std::string> log;
    int frame = 0;
    // frame is raised after Run returns, so a step that runs in the sixth tick logs 5, and one
    // that runs six ticks later logs 11.
    auto tick = [&](int n) {
        for (int i = 0; i < n; ++i, ++frame) Run(1);
    };
    // A cycle as the kinds write it: each step plays the next state and arms the one after.
    e.ChangeStage("attack", false, [&] {
        log.push_back("attack armed step at " + std::to_string(frame));
        e.ChangeStage("idle", true,
                      [&] { log.push_back("idle armed step at " + std::to_string(frame)); });
    });
    tick(6);
    tick(6);
    EXPECT_EQ(log, (std::vector<std::string>{"attack armed step at 5", "idle armed step at 11"}));

    // Replacing again while idle still fades out drops idle at once, so the step armed with
    // attack runs inside the call that arms the next one.
    log.clear();
    e.ChangeStage("attack", false, [&] { log.push_back("first"); });
    tick(2);
    e.ChangeStage("idle", true, [&] { log.push_back("second"); });
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    // Attack now fades out undisturbed for its six ticks, and its end runs the step armed by the
    // second call.
    tick(6);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(EnemyTest, CountedFormLetsEndNotificationsPass) {
    // countLoop is how many end notifications pass before the step runs: 0 runs it on the first, 1
    // on the second, -1 never. The step stays armed after running, so 0 gives two runs for two
    // ends.
    struct Case {
        int countLoop;
        int runsAfterFirstEnd;
        int runsAfterSecondEnd;
    } cases[] = {{0, 1, 2}, {1, 0, 1}, {-1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countLoop);
        Enemy& e = MakeEnemy(3);
        e.Init(false);
        Run(1);
        e.ChangeStage("idle", true, {});
        Run(2);
        int runs = 0;
        e.ChangeStage("attack", c.countLoop, [&] { ++runs; });
        Run(10);
        EXPECT_EQ(runs, c.runsAfterFirstEnd);
        // The animation is set directly, not through ChangeStage, so attack ends while the step
        // armed above is still in place.
        e._settings.skeAni->state().SetAnimation(0, "idle", true);
        Run(10);
        EXPECT_EQ(runs, c.runsAfterSecondEnd);
        e.SetDie();
    }
}

TEST_F(EnemyTest, ChangeStageOnAnInactiveEnemyDoesNothing) {
    Enemy& e = MakeEnemy(3);
    e.Init(false);
    e.ChangeStage("idle", true, {});
    Run(1);
    e.SetDie();
    bool ran = false;
    e.ChangeStage("attack", false, [&] { ran = true; });
    // The literal 0 is an int and selects the counted overload, while false above selects the
    // plain one, so both forms are tried.
    e.ChangeStage("attack", 0, [&] { ran = true; });
    EXPECT_EQ(e._settings.skeAni->state().currentAnimationName(), "idle");
    EXPECT_FALSE(static_cast<bool>(e._callback));
    // Switched on again to prove that no step was stored while the enemy was off and would now run
    // late.
    e.gameObject().SetActive(true);
    Run(20);
    EXPECT_FALSE(ran);
}

TEST_F(EnemyTest, DeathBurstTakesTheEnemyColourAndLeavesAfterItsTime) {
    Enemy& e = MakeEnemy(1);
    e.Init(false);
    e.transform().SetPosition({2.0f, -1.0f, 5.0f});
    e.OnHit(1.0f);
    // The pool is built anew for each test, so the first burst of this one is at index 0.
    EnemyEffectDie& burst = *burstPool->list[0];
    EXPECT_TRUE(burst.gameObject().activeSelf());
    EXPECT_GT(burst.particle->aliveCount(), 0);
    EXPECT_EQ(burst.transform().position().x, 2.0f);
    // The enemy died at z = 5, but the burst must be placed on the z = 0 plane.
    EXPECT_EQ(burst.transform().position().z, 0.0f);
    EXPECT_EQ(burst.particle->settings().startColor, e.color);
    // The burst lasts 1.5 s, or 90 ticks: still there after 89 and gone by 91.
    Run(Ticks(1.5f) - 1);
    EXPECT_TRUE(burst.gameObject().activeSelf());
    Run(2);
    EXPECT_FALSE(burst.gameObject().activeSelf());
}

// The pool hands a burst out already active, so it has burst once where it stood before; the
// burst and flare the player sees are the ones where the enemy died, and only those.
TEST_F(EnemyTest, DeathBurstAndItsFlareGoOffWhereTheEnemyDied) {
    for (engine::Vector2 at : {engine::Vector2{2.0f, -1.0f}, engine::Vector2{-3.0f, 4.0f}}) {
        Enemy& e = MakeEnemy(1);
        e.Init(false);
        e.transform().SetPosition({at.x, at.y, 0.0f});
        e.OnHit(1.0f);
        EnemyEffectDie* shown = nullptr;
        // The burst of the first round is still active in the second, as no tick runs between
        // them, so the right one is found by its position.
        for (EnemyEffectDie* b : burstPool->list)
            if (b->gameObject().activeSelf() && b->transform().position().xy() == at) shown = b;
        ASSERT_NE(shown, nullptr);
        for (engine::ParticleBurst* part : {shown->particle, shown->flash}) {
            // Exactly one emission may be alive: 8 particles for the burst and 3 for the flare.
            // Left-over particles from the activation inside the pool would raise these numbers.
            EXPECT_EQ(part->aliveCount(), part->settings().emitOnEnable);
            for (const auto& p : part->particles()) EXPECT_EQ(p.position, at);
        }
        // The flare cools to the enemy's own colour.
        EXPECT_EQ(shown->flash->settings().endColor, e.color.WithAlpha(0.0f));
    }
}

}  // namespace
