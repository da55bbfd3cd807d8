/*
 * Covers Boss5's charge and the minions it launches from its bays, in pairs or as divers from the
 * left and then the right. The launches share one static tally, Enemy::countEnemies, which also
 * caps how many may be on the field, so the tests follow that tally through launch, flight, death
 * and the boss's own end. Most expected counts come from the animation: the number of plays times
 * the enemies sent per play. The boss is held idle before each test, and again wherever a further
 * attack would disturb a count.
 */
#include "bosses/Boss5.h"
#include "tests/bosses/BossFixture.h"

#include <cmath>
#include <gtest/gtest.h>

#include <set>

namespace {

class Boss5Test : public BossFixture {
protected:
    Boss5* fought = nullptr;
    void SetUp() override {
        BossFixture::SetUp();
        fought = &Fight<Boss5>(TypeBoss::boss5);
        Hold(boss(), boss().STATE_IDLE);
    }
    Boss5& boss() { return *fought; }
};

TEST_F(Boss5Test, APairedLaunchOfFivePlaysPutsTenEnemiesOnTheirWay) {
    // The tally is shared by all enemies, so the test checks the change from this value.
    const int before = Enemy::countEnemies;
    boss().SetAttack2();
    // Five plays of 0.6 s, one launch event each.
    Run(Ticks(3.0f) + 2);
    std::vector<Enemy*> enemies = Live<Enemy>();
    ASSERT_EQ(enemies.size(), 10u);
    std::set<TypeEnemy> kinds;
    for (Enemy* e : enemies) kinds.insert(e->_settings.Type);
    EXPECT_EQ(kinds.size(), 1u);
    EXPECT_EQ(Enemy::countEnemies, before + 10);
    Hold(boss(), boss().STATE_IDLE);  // no attack after this one
    // The last pair has finished its slide and flies its ordinary way.
    Run(Ticks(1.1f));
    EXPECT_EQ(Enemy::countEnemies, before + 10) << "each counted once, launched or flying";
}

TEST_F(Boss5Test, TheBaysHoldTheirMinionsWhileTheFieldIsFull) {
    boss().SetAttack2();
    Run(Ticks(3.0f) + 2);
    // The ten from the first launch fill the field exactly, which the rest of the test depends on.
    ASSERT_EQ(Enemy::countEnemies, Boss::kMaxFieldEnemies);
    for (auto attack : {&Boss5::SetAttack2, &Boss5::SetAttack3}) {
        (boss().*attack)();
        Run(Ticks(3.0f) + 2);
        EXPECT_EQ(Enemy::countEnemies, Boss::kMaxFieldEnemies);
    }
    // One shot down makes room for one.
    Live<Enemy>().front()->OnHit(1000.0f);
    ASSERT_EQ(Enemy::countEnemies, Boss::kMaxFieldEnemies - 1);
    // Ten launches are due but one place is free. Ending at the cap, not one above it, shows that
    // the two enemies of a pair are checked one by one.
    boss().SetAttack2();
    Run(Ticks(3.0f) + 2);
    EXPECT_EQ(Enemy::countEnemies, Boss::kMaxFieldEnemies);
}

TEST_F(Boss5Test, AMinionHasThirtyHealthAndDropsNothingWhateverTheLevelSays) {
    // Both the level hook and the enemy's own settings say 400, so a result of 30 can only come
    // from SetInitEnemy.
    PlayFieldHooks::GetHealthEnemy = [](TypeEnemy) { return 400; };
    Enemy& enemy = *spawner->PoolEnemyWithId(ToInt(TypeEnemy::enemy5));
    enemy._idItem = ToInt(TypeBonus::Upgrade);
    enemy._settings.Health = 400;
    boss().SetInitEnemy(enemy, {-2.0f, 1.0f, 0.0f}, -3.0f, Boss5::Arrival::Dive);
    EXPECT_EQ(enemy._idItem, -1);
    EXPECT_EQ(enemy._health, 30.0f);
    EXPECT_EQ(enemy._settings.Health, 30);
    EXPECT_EQ(enemy.transform().localScale().x, 0.0f);
    // The minion grows from nothing to full size in 0.3 s; the 0.7 s after that completes the 1 s
    // slide to x = -3.
    Run(Ticks(0.3f) + 1);
    EXPECT_FLOAT_EQ(enemy.transform().localScale().x, 1.0f);
    Run(Ticks(0.7f));
    EXPECT_FLOAT_EQ(enemy.transform().position().x, -3.0f);
    // Out of the bay, it dives at the ship.
    Run(Ticks(0.6f));
    const engine::Vector3 now = enemy.transform().position();
    EXPECT_GT(std::abs(now.x + 3.0f) + std::abs(now.y - 1.0f), 0.05f);
    enemy.OnHit(30.0f);
    EXPECT_TRUE(drops.empty());
}

TEST_F(Boss5Test, AChargeReachesTheShipAtOneSecondAndIsBackAtTwo) {
    PlaceShip(0.0f, -5.0f);
    const engine::Vector3 start = boss().transform().position();
    boss().SetAttack1();
    EXPECT_STREQ(boss().currentAttack, "charge");
    Run(Ticks(1.0f));
    EXPECT_NEAR(boss().transform().position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(boss().transform().position().y, -5.0f, 1e-3f);
    Run(Ticks(1.0f));
    EXPECT_NEAR(boss().transform().position().x, start.x, 1e-3f);
    EXPECT_NEAR(boss().transform().position().y, start.y, 1e-3f);
    // One more tick lets the state change follow the return.
    Run(1);
    EXPECT_EQ(Playing(boss()), boss().STATE_IDLE);
}

TEST_F(Boss5Test, TheLeftDiversAreAlwaysFollowedByTheRightOnesOfTheSameKind) {
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        GameManager::hideObject.Raise(0);
        boss().gameObject().SetActive(true);
        boss().SetAttack3();
        // Read at once, before the right-hand launch starts, to show that the second half keeps
        // this kind and draws no new one.
        const int kind = boss().idEnemy;
        EXPECT_EQ(Playing(boss()), boss().STATE_ATTACK3);
        // Three plays of 0.7 s on the left, then the right.
        ASSERT_GT(RunUntil([&] { return Playing(boss()) == boss().STATE_ATTACK4; }, Ticks(2.2f)), 0);
        EXPECT_EQ(boss().idEnemy, kind);
        Run(Ticks(2.2f));
        std::vector<Enemy*> divers = Live<Enemy>();
        EXPECT_EQ(divers.size(), 6u);
        for (Enemy* e : divers) EXPECT_EQ(ToInt(e->_settings.Type), kind);
    }
}

TEST_F(Boss5Test, DiversDiveAtTheShipAndStayCountedUntilTheBossDies) {
    const int before = Enemy::countEnemies;
    boss().SetAttack3();
    Run(Ticks(2.1f) + 2);
    std::vector<Enemy*> divers = Live<Enemy>();
    ASSERT_EQ(divers.size(), 3u);
    EXPECT_EQ(Enemy::countEnemies, before + 3);
    // Out of the bay and diving: they come within reach of the ship.
    float nearest = 100.0f;
    // Tracks the closest height over the whole dive, since a diver may pass the ship and be
    // elsewhere at the end.
    for (int i = 0; i < Ticks(3.0f); ++i) {
        Run(1);
        for (Enemy* e : divers) nearest = std::min(nearest, std::abs(e->transform().position().y - (-5.0f)));
    }
    EXPECT_LT(nearest, 1.2f);
    Hold(boss(), boss().STATE_IDLE);
    // The right-hand divers have joined by now, so the expected number is taken from the field and
    // not fixed at three.
    const int live = static_cast<int>(Live<Enemy>().size());
    EXPECT_EQ(Enemy::countEnemies, before + live);
    divers[0]->OnHit(30.0f);
    EXPECT_EQ(Enemy::countEnemies, before + live - 1);
    boss().OnHit(1e6f);
    EXPECT_EQ(Enemy::countEnemies, before) << "the clearing takes every minion off the count";
}

}  // namespace
