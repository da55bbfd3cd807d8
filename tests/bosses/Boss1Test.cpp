/*
 * Steps a Boss1 fight tick by tick and checks its idle timing, its shield, its choice of attack
 * and the shots or enemies it sends down. SetUp starts a fight for each test, which then calls the
 * boss's state and attack methods directly and reads back its fields, the live objects and the
 * count of sound cues. Cue counts are compared with one taken just before, so earlier sounds do
 * not matter. Where a call can end in two ways, it is repeated and both must turn up.
 */
#include "bosses/Boss1.h"
#include "tests/bosses/BossFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

class Boss1Test : public BossFixture {
protected:
    // A pointer because the boss exists only once SetUp has run; boss() must not be called before
    // that.
    Boss1* fought = nullptr;
    void SetUp() override {
        BossFixture::SetUp();
        fought = &Fight<Boss1>(TypeBoss::boss1);
    }
    Boss1& boss() { return *fought; }

    std::vector<BulletBoss1*> Shots() { return Live<BulletBoss1>(); }
};

TEST_F(Boss1Test, AnIdlePhaseLastsExactlyTwoPlaysOfTheIdleAnimation) {
    // The idle animation is 1 s long: its second completion comes 120 ticks after it is set.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        // Each round begins in whatever state the last one ended in, so the count of plays has to
        // start afresh here.
        boss().SetIdle();
        Run(119);
        EXPECT_EQ(Playing(boss()), boss().STATE_IDLE);
        // Still idle after 119 ticks and gone at 120: an error of one tick either way fails.
        Run(1);
        EXPECT_NE(Playing(boss()), boss().STATE_IDLE);
    }
}

TEST_F(Boss1Test, TheShieldRingsOffEveryShotUntilItsEndEvent) {
    const engine::Vector3 open = boss().trnCenter->localPosition();
    boss().ChangeStage(boss().STATE_ATTACK2, false, {});
    // The shield comes up during the attack, not necessarily when the state is set, so the test
    // waits for it and stops here if it never does.
    ASSERT_GT(RunUntil([&] { return boss().isShield; }), 0);
    EXPECT_TRUE(boss().Shielded());
    EXPECT_FLOAT_EQ(boss().trnCenter->localPosition().y, open.y - Boss1::kShieldDrop);
    EXPECT_TRUE(boss().effectShield->activeSelf());

    const int rings = Cues("sounds/shield");
    const float health = boss()._health;
    // On the hull: the centre, where hit effects land, has dropped below it.
    const engine::Vector3 hull = boss().transform().position() + engine::Vector3{0.0f, 1.8f, 0.0f};
    Bullet& shot = ShipShot(hull, 5.0f);
    Run(1);
    EXPECT_FALSE(shot.gameObject().activeSelf()) << "the shot is spent on the shield";
    EXPECT_EQ(boss()._health, health);
    EXPECT_EQ(Cues("sounds/shield"), rings + 1);

    ASSERT_GT(RunUntil([&] { return !boss().isShield; }), 0);
    EXPECT_EQ(boss().trnCenter->localPosition(), open);
    EXPECT_FALSE(boss().effectShield->activeSelf());
    // The same shot at the same point now costs exactly 5 health and rings nothing, which shows
    // that the first one was stopped by the shield and had not simply missed.
    ShipShot(hull, 5.0f);
    Run(1);
    EXPECT_EQ(boss()._health, health - 5.0f);
    EXPECT_EQ(Cues("sounds/shield"), rings + 1);
}

TEST_F(Boss1Test, PickingTheShieldPlaysItsCreationSoundAtOnce) {
    int shields = 0, rains = 0;
    for (int i = 0; i < 16; ++i) {
        const int before = Cues("sounds/shield_create");
        boss().SetAttack();
        const bool shield = Playing(boss()) == boss().STATE_ATTACK2;
        // No tick runs between the pick and this count, so the sound has to come from SetAttack
        // itself, not from a later animation event.
        EXPECT_EQ(Cues("sounds/shield_create"), before + (shield ? 1 : 0));
        (shield ? shields : rains) += 1;
    }
    EXPECT_GT(shields, 0);
    EXPECT_GT(rains, 0);
}

TEST_F(Boss1Test, TheRainFallsFromAboveTheTopEdgeOrCallsInABandOfOneEnemyKind) {
    int rains = 0, drops = 0;
    for (int call = 0; call < 12; ++call) {
        SCOPED_TRACE(call);
        GameManager::hideObject.Raise(0);  // a clean field, as after a boss death
        // The boss is switched on again after the clearing so that it is active when it attacks.
        boss().gameObject().SetActive(true);
        const int fired = Cues("sounds/boss_fire");
        boss().AttackRain();
        EXPECT_EQ(Cues("sounds/boss_fire"), fired + 1);
        const std::vector<BulletBoss1*> shots = Shots();
        const std::vector<Enemy*> enemies = Live<Enemy>();
        // True only when exactly one list is filled: a call sends shots or enemies, never both and
        // never nothing.
        ASSERT_TRUE(shots.empty() != enemies.empty());
        if (!shots.empty()) {
            ++rains;
            EXPECT_GE(shots.size(), 15u);
            EXPECT_LE(shots.size(), 20u);
            EXPECT_TRUE(boss().effectAttack->activeSelf());
            // Holds the first tick at which each shot was seen below its starting height, that is,
            // when its own delay ran out.
            std::map<BulletBoss1*, int> started;
            for (BulletBoss1* s : shots) {
                EXPECT_FLOAT_EQ(s->transform().position().y, 8.0f);
                EXPECT_LE(std::abs(s->transform().position().x), 2.8f);
                EXPECT_FALSE(s->_isEnable);
            }
            // Two ticks beyond the 2 s leave a shot with the longest delay time for its first step
            // down.
            for (int tick = 1; tick <= Ticks(2.0f) + 2; ++tick) {
                Run(1);
                for (BulletBoss1* s : shots)
                    if (!started.count(s) && s->transform().position().y < 8.0f) started[s] = tick;
            }
            EXPECT_EQ(started.size(), shots.size()) << "every shot falls within 2 s";
            std::set<int> moments;
            for (auto& [s, tick] : started) moments.insert(tick);
            // Some shots may share a tick: of 15 shots at least 8 different moments are needed, of
            // 20 at least 11.
            EXPECT_GT(moments.size(), shots.size() / 2) << "each at its own moment";
        } else {
            ++drops;
            EXPECT_GE(enemies.size(), 7u);
            EXPECT_LE(enemies.size(), 11u);
            std::set<TypeEnemy> kinds;
            for (Enemy* e : enemies) {
                kinds.insert(e->_settings.Type);
                const engine::Vector3 at = e->transform().position();
                EXPECT_GE(at.y, 7.2f);
                EXPECT_LE(at.y, 8.0f);
                EXPECT_LE(std::abs(at.x), 2.5f);
                EXPECT_EQ(e->_health, kMinionHealth) << "the level's health for its kind";
                EXPECT_EQ(e->_idItem, -1);
            }
            ASSERT_EQ(kinds.size(), 1u);
            EXPECT_NE(std::find(boss().arrEnemies.begin(), boss().arrEnemies.end(), ToInt(*kinds.begin())),
                      boss().arrEnemies.end());
        }
        Run(1);  // the new enemies have had their first frame, so the next clearing takes them
    }
    EXPECT_GT(rains, 0);
    EXPECT_GT(drops, 0);
}

TEST_F(Boss1Test, WithTheFieldFullItRainsInsteadOfCallingInMore) {
    // Some calls rain and add no enemy, so the number needed varies. The limit of 40 lets a field
    // that never fills fail at the assert instead of looping forever.
    for (int call = 0; call < 40 && !Boss::FieldFull(); ++call) {
        boss().AttackRain();
        Run(1);
    }
    ASSERT_TRUE(Boss::FieldFull());
    const int enemies = Enemy::countEnemies;
    // Rain is also a normal outcome with room on the field, so a single call would prove little;
    // eight in a row must all rain and leave the count alone.
    for (int call = 0; call < 8; ++call) {
        boss().AttackRain();
        EXPECT_EQ(std::string(boss().currentAttack), "rain");
        Run(1);
    }
    EXPECT_EQ(Enemy::countEnemies, enemies);
}

TEST_F(Boss1Test, AFallingShotLeavesBelowTheBottomAndARestartForgetsItsOldDelay) {
    BulletBoss1& shot = *boss().poolBullet1.Spawn();
    shot.Init({0.0f, 8.0f, 0.0f}, 0.5f);
    // Cleared while it hangs and started again at once with a long delay: the old delay is gone.
    shot.gameObject().SetActive(false);
    shot.Init({1.0f, 8.0f, 0.0f}, 1.5f);
    // One second in, the old delay of 0.5 s would have run out but the new one of 1.5 s has not,
    // so a shot already falling here would be obeying the old one.
    Run(Ticks(1.0f));
    EXPECT_FALSE(shot._isEnable);
    EXPECT_FLOAT_EQ(shot.transform().position().y, 8.0f);
    Run(Ticks(0.5f) + 1);
    EXPECT_TRUE(shot._isEnable);
    // At 60 ticks a second the fall takes about 196 ticks.
    const int fall = RunUntil([&] { return !shot.gameObject().activeSelf(); });
    // 18 units at 5.5 units a second.
    EXPECT_NEAR(fall, Ticks(18.0f / shot._speed), 2);
    // A shot that is switched off keeps its last position, so it can still be read here.
    EXPECT_LT(shot.transform().position().y, BulletBoss1::kBottom);
}

}  // namespace
