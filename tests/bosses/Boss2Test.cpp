/*
 * Steps a Boss2 fight and checks the shots of its two hands, the length of its idle phase, and the
 * bomb that sinks, bursts and throws out fragments. The hand tests call the boss's animation event
 * handler themselves, while the bullet tests take a shot from one of the boss's pools and start it
 * with Init. Several checks count every live shot of a kind, so they rely on the boss firing
 * nothing of its own accord, which is why SetUp holds it in the idle state.
 */
#include "bosses/Boss2.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/TrackEntry.h"
#include "engine/time/Time.h"
#include "tests/bosses/BossFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

class Boss2Test : public BossFixture {
protected:
    Boss2* fought = nullptr;
    void SetUp() override {
        BossFixture::SetUp();
        fought = &Fight<Boss2>(TypeBoss::boss2);
        Hold(boss(), boss().STATE_IDLE);
    }
    Boss2& boss() { return *fought; }
};

TEST_F(Boss2Test, ALeftHandFanIsNineShotsAtTwentyFortyAndSixtyDegreesInThreeWaves) {
    // This flag chooses between fans and single shots for the same events; the test of single
    // shots sets it to false.
    boss().typeAttack1 = true;
    const engine::Vector3 hand = boss().trnHandLeft->position();
    boss().EventAttackCallback(boss().EVENT_START_ATTACK1_0);
    std::vector<BulletBoss2_1*> shots = Live<BulletBoss2_1>();
    ASSERT_EQ(shots.size(), 9u);
    std::multiset<int> angles;
    for (BulletBoss2_1* s : shots) {
        EXPECT_EQ(s->transform().position(), hand);
        // Rounded to whole degrees first, so a small float error in the angle cannot spoil the
        // comparison of the sets.
        angles.insert(static_cast<int>(std::lround(s->transform().angle())));
        EXPECT_FALSE(s->_isEnable) << "live only when its delay is over";
        EXPECT_EQ(s->transform().localScale().x, 0.0f);
    }
    EXPECT_EQ(angles, (std::multiset<int>{20, 20, 20, 40, 40, 40, 60, 60, 60}));
    // Waves go live at 0, 0.15 and 0.30 s: 3, then 6, then 9 shots enabled.
    std::vector<int> live;
    // Each sample lies 0.05 s after a wave is due. Run takes a step, not a point in time, so the
    // ticks already run are taken off: 3 ticks, then 12 - 3 = 9, then 21 - 12 = 9.
    for (float t : {0.05f, 0.2f, 0.35f}) {
        Run(Ticks(t) - (live.empty() ? 0 : Ticks(t - 0.15f)));
        live.push_back(static_cast<int>(std::count_if(shots.begin(), shots.end(), [](BulletBoss2_1* s) { return s->_isEnable; })));
    }
    EXPECT_EQ(live, (std::vector<int>{3, 6, 9}));
    // A shot at +a leans toward +x as it falls: left-hand fans cross toward the right.
    for (BulletBoss2_1* s : shots) EXPECT_GT(s->transform().position().x, hand.x);
}

TEST_F(Boss2Test, FanShotsStepAFixedDistanceEachFrameTimesTheTimeScale) {
    BulletBoss2_1& shot = *boss().poolBullet1.Spawn();
    shot.Init({0.0f, 3.0f, 0.0f}, 0.0f, 0.0f);
    // Even with no delay a shot is not measured from its Init: these ticks let it go live first.
    Run(2);
    ASSERT_TRUE(shot._isEnable);
    float y = shot.transform().position().y;
    Run(1);
    // The speed is a distance per tick, not per second: one tick at normal time moves the shot by
    // the whole of _speed.
    EXPECT_NEAR(y - shot.transform().position().y, shot._speed, 1e-4f);
    engine.time().SetTimeScale(0.5f);
    y = shot.transform().position().y;
    Run(1);
    EXPECT_NEAR(y - shot.transform().position().y, shot._speed * 0.5f, 1e-4f);
    // Back to normal time before the wait, so that the limit of 600 ticks is measured at full
    // speed.
    engine.time().SetTimeScale(1.0f);
    const int gone = RunUntil([&] { return !shot.gameObject().activeSelf(); }, 600);
    EXPECT_GT(gone, 0);
    EXPECT_FALSE(shot._isEnable);
}

TEST_F(Boss2Test, WithoutFansEachHandFiresOneShotAngledItsOwnWay) {
    boss().typeAttack1 = false;
    // Twenty rounds with one event for each hand give 40 shots, enough to try the range of angles
    // on both sides.
    for (int i = 0; i < 20; ++i) {
        boss().EventAttackCallback(boss().EVENT_START_ATTACK1_1);
        boss().EventAttackCallback(boss().EVENT_START_ATTACK1_0);
    }
    std::vector<BulletBoss2_2*> shots = Live<BulletBoss2_2>();
    ASSERT_EQ(shots.size(), 40u);
    EXPECT_TRUE(Live<BulletBoss2_1>().empty());
    int right = 0, left = 0;
    for (BulletBoss2_2* s : shots) {
        const float a = s->transform().angle();
        EXPECT_EQ(a, std::round(a)) << "whole degrees";
        // No tick has run since the shots were fired, so the sign of x still tells which hand each
        // came from.
        if (s->transform().position().x > 0.0f) {
            ++right;
            EXPECT_GE(a, -44.0f);
            EXPECT_LE(a, 0.0f);
        } else {
            ++left;
            EXPECT_GE(a, 0.0f);
            EXPECT_LE(a, 44.0f);
        }
        EXPECT_TRUE(s->_isEnable);
    }
    EXPECT_EQ(right, 20);
    EXPECT_EQ(left, 20);
}

TEST_F(Boss2Test, AnIdlePhaseLastsOneTwoOrThreePlays) {
    const int play = Ticks(0.9f);
    std::set<int> plays;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        engine.tweens().Kill(&boss().transform());  // a move from the last round would end it early
        boss().SetIdle();
        // The counter holds the plays still to come after the current one, so 0, 1 or 2 means one,
        // two or three plays. It is read before any play can complete and lower it.
        const int n = boss()._countLoop + 1;
        plays.insert(n);
        engine::TrackEntry idle = boss()._settings.skeAni->state().current();
        // The next state begins with the n-th completion: a new entry, whatever it plays.
        Run(n * play - 1);
        // With two plays of 54 ticks, the entry is the same after 107 ticks and replaced at 108.
        EXPECT_TRUE(boss()._settings.skeAni->state().current() == idle);
        Run(1);
        EXPECT_FALSE(boss()._settings.skeAni->state().current() == idle);
    }
    // Twelve rounds give each of the three lengths a fair chance to turn up; all of them must.
    EXPECT_EQ(plays, (std::set<int>{1, 2, 3}));
}

TEST_F(Boss2Test, ABombSinksTwoUnitsBurstsAtHalfASecondAndIsGoneAtOne) {
    BulletBoss2_3& bomb = *boss().poolBullet3.Spawn();
    bomb.Init({0.5f, 3.0f, 0.0f});
    const int sink = RunUntil([&] { return !bomb._isEnable; }, 300);
    EXPECT_NEAR(sink, Ticks(2.0f / bomb._speed), 1);
    // The bomb stops exactly two units down, from 3 to 1, without overshooting by part of a step.
    EXPECT_EQ(bomb.transform().position(), (engine::Vector3{0.5f, 1.0f, 0.0f}));
    EXPECT_TRUE(bomb.eff->activeSelf());
    EXPECT_FALSE(bomb.SpriteRender->enabled());
    // Half a second on (the burst's clock starts in the frame the bomb stops).
    const int release = RunUntil([&] { return !Live<BulletBoss2_3_1>().empty(); }, 60);
    EXPECT_NEAR(release, Ticks(0.5f), 1);
    std::vector<BulletBoss2_3_1*> fragments = Live<BulletBoss2_3_1>();
    EXPECT_GE(fragments.size(), 3u);
    EXPECT_LE(fragments.size(), 6u);
    // The bomb keeps the number it chose, and it must match the fragments really in flight.
    EXPECT_EQ(static_cast<int>(fragments.size()), bomb.count);
    for (BulletBoss2_3_1* f : fragments) {
        EXPECT_EQ(f->transform().position(), (engine::Vector3{0.5f, 1.0f, 0.0f}));
        EXPECT_LT(f->_target.y, 0.0f) << "aimed below the burst";
    }
    EXPECT_TRUE(bomb.gameObject().activeSelf());
    const int gone = RunUntil([&] { return !bomb.gameObject().activeSelf(); }, 60);
    // Both waits are added because the second began when the fragments appeared, while the full
    // second counts from the moment the bomb stopped.
    EXPECT_NEAR(release + gone, Ticks(1.0f), 1);
    // The fragments spin as they fly, so they curve, and leave the field.
    const int out = RunUntil([&] { return Live<BulletBoss2_3_1>().empty(); }, 900);
    EXPECT_GT(out, 0);
}

TEST_F(Boss2Test, AFragmentSoaksUpTheShipsShotsAndFliesOn) {
    BulletBoss2_3& bomb = *boss().poolBullet3.Spawn();
    bomb.Init({0.0f, 0.0f, 0.0f});
    ASSERT_GT(RunUntil([&] { return !Live<BulletBoss2_3_1>().empty(); }, 300), 0);
    // The list is a temporary, but it holds only pointers, so the reference to the fragment stays
    // good after the list is gone.
    BulletBoss2_3_1& fragment = *Live<BulletBoss2_3_1>().front();
    // Placed right on the fragment, so that the two meet within the single tick that follows.
    Bullet& shot = ShipShot(fragment.transform().position(), 1.0f);
    Run(1);
    EXPECT_FALSE(shot.gameObject().activeSelf());
    EXPECT_TRUE(fragment.gameObject().activeSelf());
    EXPECT_TRUE(fragment._isEnable);
}

}  // namespace
