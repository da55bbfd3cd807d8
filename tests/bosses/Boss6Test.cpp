#include "bosses/Boss6.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/skeleton/BoneLink.h"
#include "tests/bosses/BossFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

class Boss6Test : public BossFixture {
protected:
    Boss6* fought = nullptr;
    void SetUp() override {
        BossFixture::SetUp();
        fought = &Fight<Boss6>(TypeBoss::boss6);
        Hold(boss(), boss().STATE_IDLE);
    }
    Boss6& boss() { return *fought; }
};

TEST_F(Boss6Test, AnAimedShotFliesTheLineFromTheMuzzleThroughTheShipAndLeavesBelowTheField) {
    PlaceShip(2.0f, -5.0f);
    boss().AimedShot();
    EXPECT_EQ(boss().trnGunRoot->mode(), engine::BoneLink::Mode::Override);
    std::vector<BulletBoss6_1*> shots = Live<BulletBoss6_1>();
    ASSERT_EQ(shots.size(), 1u);
    BulletBoss6_1& shot = *shots.front();
    const engine::Vector3 muzzle = shot.transform().position();
    const float dx = 2.0f - muzzle.x, dy = -5.0f - muzzle.y;
    float worst = 0.0f;
    while (shot.gameObject().activeSelf()) {
        Run(1);
        const engine::Vector3 p = shot.transform().position();
        // Distance from the line through the muzzle and the ship.
        worst = std::max(worst, std::abs((p.x - muzzle.x) * dy - (p.y - muzzle.y) * dx) / std::hypot(dx, dy));
        if (p.y < -12.0f) break;
    }
    EXPECT_LT(worst, 1e-3f);
    EXPECT_FALSE(shot.gameObject().activeSelf());
    EXPECT_LT(shot.transform().position().y, BulletBoss6_1::kBottom);
    EXPECT_GT(shot.transform().position().y, BulletBoss6_1::kBottom - 0.5f);
    // The gun is the animation's again a second after the shot.
    EXPECT_EQ(boss().trnGunRoot->mode(), engine::BoneLink::Mode::Follow);
}

TEST_F(Boss6Test, AShotAimedUpwardLeavesTooInsteadOfFlyingForEver) {
    PlaceShip(0.0f, 6.0f);
    boss().AimedShot();
    BulletBoss6_1& shot = *Live<BulletBoss6_1>().front();
    EXPECT_GT(RunUntil([&] { return !shot.gameObject().activeSelf(); }, 600), 0);
}

TEST_F(Boss6Test, TheLaserChargesForASecondAfterItsAimAndFlashesForAFifthOfOne) {
    PlaceShip(-1.0f, -5.0f);
    // As its event would, had the draw picked the laser.
    boss().AimLaser();
    BulletBoss6_2& beam = *boss().bullet2;
    int charge = -1, on = -1, off = -1;
    float aim = 0.0f;
    engine::Vector3 pivot;
    for (int tick = 1; tick <= Ticks(2.6f); ++tick) {
        Run(1);
        if (charge < 0 && boss().effectBullet2->activeSelf()) charge = tick;
        if (on < 0 && beam.gameObject().activeSelf()) {
            on = tick;
            aim = boss().trnGunRoot->transform().angle();
            pivot = boss().trnGunRoot->transform().position();
        }
        if (on > 0 && off < 0 && !beam.gameObject().activeSelf()) off = tick;
    }
    EXPECT_NEAR(charge, Ticks(1.0f), 1);
    EXPECT_NEAR(on, Ticks(2.1f), 1);
    EXPECT_NEAR(off - on, Ticks(BulletBoss6_2::kSeconds), 1);
    EXPECT_FALSE(boss().effectBullet2->activeSelf()) << "the charge ends as the beam fires";
    EXPECT_FLOAT_EQ(beam.coll2D->size().x, BulletBoss6_2::kLength);
    // The gun was turned on the ship: its beam ran toward (-1, -5) (from the recoiled pivot).
    EXPECT_NEAR(aim, std::atan2(-5.0f - pivot.y, -1.0f - pivot.x) * 180.0f / 3.14159265f, 2.0f);
    // Idle 0.3 s after the beam fired; the gun is the animation's again once the beam is over.
    EXPECT_EQ(boss().trnGunRoot->mode(), engine::BoneLink::Mode::Follow);
    EXPECT_EQ(Playing(boss()), boss().STATE_IDLE);
}

TEST_F(Boss6Test, TheDropBringsABandOfOneKindWhileTheShieldTakesEveryHitSilently) {
    boss().StateAttack2();
    ASSERT_GT(RunUntil([&] { return boss().isShield; }, 120), 0);
    std::vector<Enemy*> enemies = Live<Enemy>();
    EXPECT_GE(enemies.size(), 7u);
    EXPECT_LE(enemies.size(), 11u);
    std::set<TypeEnemy> kinds;
    for (Enemy* e : enemies) {
        kinds.insert(e->_settings.Type);
        EXPECT_GE(e->transform().position().y, 7.2f);
        EXPECT_LE(e->transform().position().y, 8.0f);
    }
    EXPECT_EQ(kinds.size(), 1u);
    const float health = boss()._health;
    const int rings = Cues("sounds/shield");
    Bullet& shot = ShipShot(boss().trnCenter->position(), 25.0f);
    Run(1);
    boss().OnHit(50.0f);  // a super's blast too
    EXPECT_FALSE(shot.gameObject().activeSelf());
    EXPECT_EQ(boss()._health, health);
    EXPECT_EQ(Cues("sounds/shield"), rings) << "silent";
    ASSERT_GT(RunUntil([&] { return !boss().isShield; }, 240), 0);
    boss().OnHit(5.0f);
    EXPECT_EQ(boss()._health, health - 5.0f);
}

TEST_F(Boss6Test, AFightCutShortWhileShieldedComesBackUnshielded) {
    boss().StateAttack2();
    ASSERT_GT(RunUntil([&] { return boss().isShield; }, 120), 0);
    GameManager::hideObject.Raise(-1);
    spawner->SpawnBoss({TypeBoss::boss6, 300});
    EXPECT_FALSE(boss().isShield);
    boss().OnHit(10.0f);
    EXPECT_EQ(boss()._health, 290.0f);
}

// A boss cleared mid-attack and brought in again (the next fight of a run) does nothing before
// its entry is over: no step of the attack it was in lands on the new entry.
TEST_F(Boss6Test, AnAttackCutShortEndsNothingInTheNextFight) {
    struct Case {
        void (Boss6::*attack)();
        float cutAt;  // while its idle, or its laser, is still to come
    } cases[] = {{&Boss6::AimedShot, 0.5f}, {&Boss6::AimLaser, 1.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cutAt);
        boss().Init({TypeBoss::boss6, 500}, {});
        Run(Ticks(Boss::kEntrySeconds) + 1);
        (boss().*c.attack)();
        Run(Ticks(c.cutAt));
        GameManager::hideObject.Raise(0);
        boss().Init({TypeBoss::boss6, 500}, {});
        for (int t = 0; t < Ticks(Boss::kEntrySeconds); ++t) {
            Run(1);
            ASSERT_EQ(std::string(boss().currentAttack), "none") << "an attack during the entry";
            ASSERT_FALSE(boss().bullet2->gameObject().activeSelf()) << "a laser during the entry";
        }
    }
}

}  // namespace
