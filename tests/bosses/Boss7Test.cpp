/*
 * Drives Boss7's charge, sweep and mouth spray, and compares the boss's path, animation state and
 * shots with fixed times. Each attack is started directly from idle and ends by returning to idle,
 * so the checks sit a tick or two either side of a change of state. Shots are read from the pools,
 * where a finished one may be handed out again. The last test breaks an attack off and brings the
 * boss in anew, to show that a pending end does not reach into the next entry.
 */
#include "bosses/Boss7.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/bosses/BossFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class Boss7Test : public BossFixture {
protected:
    Boss7* fought = nullptr;
    void SetUp() override {
        BossFixture::SetUp();
        fought = &Fight<Boss7>(TypeBoss::boss7);
        Hold(boss(), boss().STATE_IDLE);
    }
    Boss7& boss() { return *fought; }
};

TEST_F(Boss7Test, AChargeReachesTheShipAtHalfASecondAndIsBackAtEightTenths) {
    // A known start gives the return leg something exact to be measured against.
    boss().transform().SetPosition({0.0f, 2.0f, 0.0f});
    PlaceShip(1.0f, -5.0f);
    boss().StateAttack1();
    EXPECT_EQ(Playing(boss()), boss().STATE_ATTACK1_1);
    Run(Ticks(0.5f));
    EXPECT_NEAR(boss().transform().position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(boss().transform().position().y, -5.0f, 1e-3f);
    // The change to the return state comes a tick after the boss reaches the ship.
    Run(1);
    EXPECT_EQ(Playing(boss()), boss().STATE_ATTACK1_3);
    Run(Ticks(0.3f));
    EXPECT_NEAR(boss().transform().position().x, 0.0f, 2e-3f);
    EXPECT_NEAR(boss().transform().position().y, 2.0f, 2e-3f);
    Run(1);
    EXPECT_EQ(Playing(boss()), boss().STATE_IDLE);
}

TEST_F(Boss7Test, ASweepFirstReachesTheLeftThenSwingsUntilThreeSeconds) {
    boss().transform().SetPosition({1.0f, 1.0f, 0.0f});
    boss().StateAttack2();
    float lowest = 10.0f, highest = -10.0f, first = 10.0f;
    int reachedLeft = -1;
    // Ends a tick before 3 s, while the sweep's state is still playing; the Run(2) below then
    // crosses the end.
    for (int tick = 1; tick < Ticks(3.0f); ++tick) {
        Run(1);
        const float x = boss().transform().position().x;
        if (reachedLeft < 0 && x <= -2.0f + 1e-3f) reachedLeft = tick;
        if (reachedLeft < 0) first = std::min(first, x);
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        EXPECT_EQ(boss().transform().position().y, 1.0f);
    }
    EXPECT_GT(reachedLeft, 0);
    EXPECT_LE(reachedLeft, Ticks(0.8f) + 1);
    EXPECT_GE(lowest, -2.0f - 1e-3f);
    // The swing is sampled once a tick and may turn between samples, hence the wider tolerance on
    // this side.
    EXPECT_NEAR(highest, 2.0f, 0.05f) << "it swings all the way right";
    EXPECT_EQ(Playing(boss()), boss().STATE_ATTACK1_2);
    Run(2);
    EXPECT_EQ(Playing(boss()), boss().STATE_IDLE);
    const float stopped = boss().transform().position().x;
    Run(30);
    EXPECT_EQ(boss().transform().position().x, stopped) << "the swinging stops with the sweep";
}

TEST_F(Boss7Test, EachSprayEventIsOneMouthShotSwellingToFullSizeOverTwoSeconds) {
    boss().StateAttack4();
    // The spray plays a 0.5 s loop with one event each: six shots in its 3 s. Counted as they
    // start, since the first may be gone by the end.
    int started = 0;
    // One flag per pool slot, so the pool's list must stay within 64 entries.
    std::vector<bool> was(64, false);
    for (int tick = 0; tick < Ticks(3.0f) - 2; ++tick) {
        Run(1);
        // The size is read afresh each tick because the pool may grow during the spray.
        for (size_t i = 0; i < boss().poolBullet1.list.size(); ++i) {
            const bool on = boss().poolBullet1.list[i]->gameObject().activeSelf();
            // Counts the change from off to on, so a slot used a second time counts as another
            // shot.
            if (on && !was[i]) ++started;
            was[i] = on;
        }
    }
    EXPECT_EQ(started, 6);
    EXPECT_TRUE(Live<BulletBoss7_2>().empty()) << "the guns keep still during the spray";
    BulletBoss7_1& shot = *boss().poolBullet1.Spawn();
    shot.Init(*boss().trnMouth);
    EXPECT_FLOAT_EQ(shot.transform().localScale().x, 0.2f);
    EXPECT_FLOAT_EQ(shot.transform().localScale().y, 0.4f);
    const float y = shot.transform().position().y;
    Run(Ticks(1.0f));
    // An even growth from 0.2 to 1 would stand at 0.6 halfway through.
    EXPECT_GT(shot.transform().localScale().x, 0.5f);
    EXPECT_LT(shot.transform().localScale().x, 1.0f);
    Run(Ticks(1.0f));
    EXPECT_FLOAT_EQ(shot.transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(shot.transform().localScale().y, 1.0f);
    // Two seconds have passed since Init, so the drop is twice the speed.
    EXPECT_NEAR(y - shot.transform().position().y, 2.0f * shot._speed, 0.1f) << "straight down at its speed";
}

TEST_F(Boss7Test, TheGunsFireOnTheSweepsEventsWithTheirPicturesTurnedNotTheirFlight) {
    boss().StateAttack2();
    Run(Ticks(1.0f));
    std::vector<BulletBoss7_2*> shots = Live<BulletBoss7_2>();
    ASSERT_GE(shots.size(), 4u);
    EXPECT_EQ(shots.size() % 2, 0u) << "two guns at a time";
    for (BulletBoss7_2* s : shots) {
        // The bullet itself stays unturned and only its picture has an angle, a whole degree from
        // 0 to 359, so the look does not bend the flight.
        EXPECT_EQ(s->transform().angle(), 0.0f);
        const float a = s->SpriteRender->transform().localAngle();
        EXPECT_EQ(a, std::round(a));
        EXPECT_GE(a, 0.0f);
        EXPECT_LE(a, 359.0f);
    }
}

// A boss cleared mid-attack and brought in again (the next fight of a run) comes all the way in:
// the attack's end from its last fight never lands on the new entry.
TEST_F(Boss7Test, AnAttackCutShortEndsNothingInTheNextFight) {
    for (void (Boss7::*attack)() : {&Boss7::StateAttack2, &Boss7::StateAttack3, &Boss7::StateAttack4}) {
        boss().Init({TypeBoss::boss7, 500}, {});
        Run(Ticks(Boss::kEntrySeconds) + 1);
        (boss().*attack)();
        // Sweep and spray last 3 s, so at 2.5 s their end is still 0.5 s away. The 0.8 s run of
        // the new entry passes that moment, and a leftover end would show.
        Run(Ticks(2.5f));
        GameManager::hideObject.Raise(0);
        boss().Init({TypeBoss::boss7, 500}, {});
        Run(Ticks(0.8f));
        // By 0.8 s no more than a fifth of kEntryX may be left, plus a small margin; a boss sent
        // to idle early would have stopped further out.
        EXPECT_LT(boss().transform().position().x, Boss::kEntryX * 0.2f + 0.1f) << boss().currentAttack;
        // Made a string so that the text is compared and not the pointers.
        EXPECT_EQ(std::string(boss().currentAttack), "none") << "still entering";
    }
}

}  // namespace
