/*
 * Checks Boss4's fan volleys and its bursting shells by calling the attacks on a boss held idle
 * and sampling the pooled bullets as time runs. Shots can be on the field before they are live, so
 * _isEnable, not mere presence, tells when a wave starts or a shell has burst. A shell flies for a
 * second, then leaves three fragments, and each fragment heads for a place fixed when it was
 * launched. Sides are drawn at random, so the tests accept either and check only that a wave
 * agrees with itself.
 */
#include "bosses/Boss4.h"
#include "tests/bosses/BossFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace {

class Boss4Test : public BossFixture {
protected:
    Boss4* fought = nullptr;
    void SetUp() override {
        BossFixture::SetUp();
        fought = &Fight<Boss4>(TypeBoss::boss4);
        Hold(boss(), boss().STATE_IDLE);
    }
    Boss4& boss() { return *fought; }
};

TEST_F(Boss4Test, AFanVolleyIsThreeWavesOfThreeEachLeaningToItsOwnSide) {
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        // Clears the last round's shots, which would otherwise add to the nine, and brings back
        // the boss that the signal also removed.
        GameManager::hideObject.Raise(0);
        boss().gameObject().SetActive(true);
        boss().Attack1();
        std::vector<BulletBoss4_1*> shots = Live<BulletBoss4_1>();
        ASSERT_EQ(shots.size(), 9u);
        // Waves go live at 0, 0.2 and 0.4 s; each wave's three angles lean the same way.
        std::map<int, std::multiset<int>> waves;
        // Holds the shots already noted, so each is filed once, under the first tick it is live.
        std::set<BulletBoss4_1*> seen;
        for (int tick = 1; tick <= Ticks(0.45f); ++tick) {
            Run(1);
            for (BulletBoss4_1* s : shots)
                if (s->_isEnable && seen.insert(s).second)
                    waves[tick].insert(static_cast<int>(std::lround(s->transform().angle())));
        }
        ASSERT_EQ(waves.size(), 3u);
        std::vector<int> ticks;
        for (auto& [tick, angles] : waves) {
            ticks.push_back(tick);
            // The smallest angle gives the side: a wave of -60, -40, -20 starts below zero, so
            // side is -1 and the expected set is the same three. The multiset keeps duplicates, so
            // two shots at one angle would show.
            const int side = *angles.begin() > 0 ? 1 : -1;
            EXPECT_EQ(angles, (std::multiset<int>{20 * side, 40 * side, 60 * side}));
        }
        EXPECT_NEAR(ticks[1] - ticks[0], Ticks(0.2f), 1);
        EXPECT_NEAR(ticks[2] - ticks[0], Ticks(0.4f), 1);
    }
}

TEST_F(Boss4Test, TheShellAttackFiresOnceAndGoesStraightToIdle) {
    boss().ChangeStage(boss().STATE_ATTACK2, 2, {});
    ASSERT_GT(RunUntil([&] { return !Live<BulletBoss4_3>().empty(); }, 200), 0);
    EXPECT_EQ(Live<BulletBoss4_3>().size(), 2u);
    EXPECT_EQ(Playing(boss()), boss().STATE_IDLE);
    Run(Ticks(3.0f));
    EXPECT_LE(Live<BulletBoss4_3>().size(), 2u);
}

TEST_F(Boss4Test, EachShellSwingsOutwardAndBurstsIntoThreeFragmentsAtOneSecond) {
    boss().Attack4();
    std::vector<BulletBoss4_3*> shells = Live<BulletBoss4_3>();
    ASSERT_EQ(shells.size(), 2u);
    // The guns mirror each other about x = 0, so -startLeft stands for the right gun.
    const float startLeft = boss().trnGunLeft->position().x;
    const int burst = RunUntil([&] { return !Live<BulletBoss4_3_1>().empty(); }, 120);
    EXPECT_NEAR(burst, Ticks(1.0f), 1);
    EXPECT_EQ(Live<BulletBoss4_3_1>().size(), 6u);
    for (BulletBoss4_3* s : shells) {
        EXPECT_FALSE(s->_isEnable);
        EXPECT_TRUE(s->gameObject().activeSelf()) << "its burst shows for a second";
    }
    // The left gun's shell turned anticlockwise: it bursts left of its gun, the other right.
    const float a = shells[0]->transform().position().x, b = shells[1]->transform().position().x;
    // Taken as minimum and maximum because the pool's order does not say which shell came from
    // which gun.
    EXPECT_LT(std::min(a, b), startLeft);
    EXPECT_GT(std::max(a, b), -startLeft);
    Run(Ticks(1.0f) + 1);
    for (BulletBoss4_3* s : shells) EXPECT_FALSE(s->gameObject().activeSelf());
}

TEST_F(Boss4Test, AFragmentPassesWhereTheShipWasThreeSecondsEarlier) {
    PlaceShip(1.0f, -4.0f);
    BulletBoss4_3_1& fragment = *boss().poolBullet3_1.Spawn();
    fragment.Init({-3.0f, 2.0f, 0.0f});
    // Moving the ship now shows that the fragment aims at the place read in Init and does not
    // follow.
    PlaceShip(-2.0f, -6.0f);  // the ship moves away at once
    // Stops six ticks short to record a point on the way in, from which the direction of arrival
    // is worked out below.
    Run(Ticks(BulletBoss4_3_1::kPathSeconds) - 6);
    const engine::Vector3 before = fragment.transform().position();
    Run(6);
    EXPECT_NEAR(fragment.transform().position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(fragment.transform().position().y, -4.0f, 1e-3f);
    EXPECT_TRUE(fragment._isEnable);
    // Onward the way it came, 2 units a second, until it leaves the field.
    const engine::Vector3 arrived = fragment.transform().position();
    // Half a second at 60 ticks a second, so 2 units a second gives a distance of 1.
    Run(30);
    const engine::Vector3 on = fragment.transform().position();
    EXPECT_NEAR(std::hypot(on.x - arrived.x, on.y - arrived.y), 1.0f, 0.05f);
    // Dot product of the way out with the way in; it is positive when the two point the same way.
    const float onward = (on.x - arrived.x) * (arrived.x - before.x) + (on.y - arrived.y) * (arrived.y - before.y);
    EXPECT_GT(onward, 0.0f) << "it flies on past the place, not back";
    EXPECT_GT(RunUntil([&] { return !fragment.gameObject().activeSelf(); }, 600), 0);
}

}  // namespace
