/*
 * Puts a live Boss3 through its two-handed throw and its ray, one simulated tick at a time, and
 * judges them by the boss's own fields, pools and colliders. A thrown orb lands, glows, then calls
 * back with its place, and that callback opens a growing cross through Attack2. The tests start an
 * attack by hand on a boss held idle, run time forward and compare the result with a timetable
 * counted from the throw. Some cut the chain partway, by switching the orb off or raising the
 * clearing signal, and check that nothing more comes of it.
 */
#include "bosses/Boss3.h"
#include "bosses/BossTell.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "tests/bosses/BossFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class Boss3Test : public BossFixture {
protected:
    Boss3* fought = nullptr;
    void SetUp() override {
        BossFixture::SetUp();
        fought = &Fight<Boss3>(TypeBoss::boss3);
        // Held idle, the boss starts no attack of its own, so the shots counted later come from
        // the calls a test makes.
        Hold(boss(), boss().STATE_IDLE);
    }
    Boss3& boss() { return *fought; }

    std::vector<BulletBoss3_2*> Crosses() { return Live<BulletBoss3_2>(); }
};

// The targets vary from throw to throw, so the bounds are tried over 40 pairs. The left throw goes
// first because the right target is picked relative to target1. No tick runs in between, so the
// hand's height stays valid and all 2 * 40 = 80 orbs are still live at the end.
TEST_F(Boss3Test, ThrowTargetsFallBelowTheLeftHandAndTheRightOneKeepsClearOfTheLeft) {
    const float h = boss().trnHandLeft->position().y;
    for (int i = 0; i < 40; ++i) {
        boss().Attack1(true);
        EXPECT_LE(boss().target1.y, h);
        EXPECT_GE(boss().target1.y, -6.0f);
        EXPECT_LE(std::abs(boss().target1.x), 3.0f);
        boss().Attack1(false);
        EXPECT_GE(std::abs(boss().target2.x - boss().target1.x), 1.0f);
        EXPECT_GE(std::abs(boss().target2.y - boss().target1.y), 1.0f);
        EXPECT_LE(boss().target2.y, h);
        EXPECT_GE(boss().target2.y, -6.0f);
    }
    // Each throw is one orb, from its own hand.
    std::vector<BulletBoss3_1*> orbs = Live<BulletBoss3_1>();
    EXPECT_EQ(orbs.size(), 80u);
}

TEST_F(Boss3Test, TwoThrowEventsInOneAnimationThrowTwoOrbs) {
    boss().NextState(boss().STATE_ATTACK1);
    Run(Ticks(1.3f));
    EXPECT_EQ(Live<BulletBoss3_1>().size(), 2u);
}

TEST_F(Boss3Test, AnOrbOpensItsCrossWhichGrowsShowsFadesAndGoesHarmless) {
    const engine::Vector3 at{1.0f, -3.0f, 0.0f};
    BulletBoss3_1& orb = *boss().poolBullet1.Spawn();
    // The cross comes only through this callback, so the test hands the orb the same Attack2 call
    // it wants to observe.
    orb.Init(boss().trnHandLeft->position(), at, [&](engine::Vector3 p) { boss().Attack2(p); });
    // Landed at 0.7 s, opens at 1.2 s.
    const int open = RunUntil([&] { return !Crosses().empty(); }, 200);
    EXPECT_NEAR(open, Ticks(1.2f), 1);
    BulletBoss3_2& cross = *Crosses().front();
    EXPECT_EQ(cross.transform().position(), at);
    EXPECT_TRUE(cross.isAttack);
    for (engine::BoxCollider2D* c : cross.collider2Ds) EXPECT_TRUE(c->enabled());
    EXPECT_LT(cross.sizeLine, 1.0f) << "it starts small";
    // Full length one second on.
    Run(Ticks(1.0f) + 1);
    EXPECT_FLOAT_EQ(cross.sizeLine, BulletBoss3_2::kFullSize);
    // sizeLine is the reach from the centre to one end, so the box is twice as long.
    EXPECT_FLOAT_EQ(cross.collider2Ds[0]->size().y, 2.0f * BulletBoss3_2::kFullSize);
    EXPECT_FLOAT_EQ(cross.alpha(), 1.0f);
    // Shown until 4.2 s from the throw, then fading for a second while it still hurts.
    Run(Ticks(2.0f) - 2);
    // Opening at 1.2 s, plus 1.0 s and a tick, plus 2.0 s less two ticks, stops about one tick
    // short of 4.2 s, the last moment at full alpha.
    EXPECT_FLOAT_EQ(cross.alpha(), 1.0f);
    Run(Ticks(0.5f));
    EXPECT_GT(cross.alpha(), 0.3f);
    EXPECT_LT(cross.alpha(), 0.7f);
    EXPECT_TRUE(cross.collider2Ds[0]->enabled());
    Run(Ticks(0.5f) + 2);
    EXPECT_FLOAT_EQ(cross.alpha(), 0.0f);
    EXPECT_FALSE(cross.isAttack);
    for (engine::BoxCollider2D* c : cross.collider2Ds) EXPECT_FALSE(c->enabled());
    EXPECT_FALSE(cross.gameObject().activeSelf()) << "back in the pool once harmless";
    EXPECT_FALSE(orb.gameObject().activeSelf());
}

TEST_F(Boss3Test, AReusedCrossComesBackArmedAndGrowingAgain) {
    struct Case {
        const char* how;
        // A cross lasts 4 s from opening (1 growing, 2 at full length, 1 fading), so 5.5 s is well
        // past its end and 2 s falls in its full-length phase.
        float seconds;  // when its last use ends
        bool cleared;
    } cases[] = {{"spent", 5.5f, false}, {"cleared mid-attack", 2.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        boss().Attack2({0.0f, -2.0f, 0.0f});
        BulletBoss3_2& cross = *Crosses().front();
        Run(Ticks(c.seconds));
        if (c.cleared) {
            GameManager::hideObject.Raise(0);
            // The signal takes the boss off the field as well, so it is switched on again before
            // its next attack.
            boss().gameObject().SetActive(true);
        }
        ASSERT_FALSE(cross.gameObject().activeSelf());
        boss().Attack2({1.0f, -1.0f, 0.0f});
        ASSERT_EQ(Crosses().size(), 1u);
        EXPECT_EQ(Crosses().front(), &cross) << "the pool hands out the same cross";
        EXPECT_TRUE(cross.isAttack);
        for (engine::BoxCollider2D* c2 : cross.collider2Ds) EXPECT_TRUE(c2->enabled());
        EXPECT_LT(cross.sizeLine, 1.0f);
        // Lets this cross run out, so the next case finds the field empty and front() is its own
        // cross.
        Run(Ticks(5.5f));
    }
}

TEST_F(Boss3Test, AnOrbTakenOffTheFieldBeforeItOpensOpensNoCross) {
    // A super's blast takes an orb as it takes any shot: by switching it off, not by the signal.
    struct Case {
        const char* how;
        // An orb lands at 0.7 s and opens at 1.2 s: 0.3 s is in flight, 0.9 s is between the two.
        float seconds;
        bool signal;
    } cases[] = {{"blasted in flight", 0.3f, false},
                 {"blasted while glowing", 0.9f, false},
                 {"cleared while glowing", 0.9f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        BulletBoss3_1& orb = *boss().poolBullet1.Spawn();
        orb.Init(boss().trnHandLeft->position(), {0.0f, -3.0f, 0.0f}, [&](engine::Vector3 p) { boss().Attack2(p); });
        Run(Ticks(c.seconds));
        if (c.signal)
            GameManager::hideObject.Raise(0);
        else
            orb.gameObject().SetActive(false);
        // Reaches 1.8 s or 2.4 s from the throw, both past the 1.2 s at which a cross would have
        // opened.
        Run(Ticks(1.5f));
        EXPECT_TRUE(Crosses().empty());
        EXPECT_TRUE(Live<BossTell>().empty()) << "no warning line for a cross that will not come";
    }
}

// A super's blast takes an orb off the field by deactivating it, while its flight runs on: when
// the flight ends, the orb's tells (never woken under it) are not shown and no cross opens.
TEST_F(Boss3Test, AnOrbBlastedInFlightOpensNoCross) {
    BulletBoss3_1& orb = *boss().poolBullet1.Spawn();
    orb.Init(boss().trnHandLeft->position(), {0.0f, -3.0f, 0.0f}, [&](engine::Vector3 p) { boss().Attack2(p); });
    Run(Ticks(0.3f));
    orb.gameObject().SetActive(false);
    Run(Ticks(1.5f));
    EXPECT_TRUE(Crosses().empty());
    EXPECT_FALSE(orb.gameObject().activeSelf());
}

TEST_F(Boss3Test, TheRayLivesThreeTenthsOfASecondAndStopsShortOfTheShip) {
    engine::GameObject& player = engine.scene().CreateObject("player body");
    player.tag = "Player";
    player.layer = engine::Physics::NameToLayer("Player");
    player.AddComponent<engine::CircleCollider2D>(0.3f).isTrigger = true;
    const engine::Vector3 from = boss().bullet3->transform().position();
    player.transform().SetPosition(from + engine::Vector3{0.0f, -5.0f, 0.0f});
    boss().Attack4();
    BulletBoss3_3& ray = *boss().bullet3;
    EXPECT_FALSE(ray.lineRender->enabled()) << "drawn two frames on";
    Run(3);
    EXPECT_TRUE(ray.lineRender->enabled());
    EXPECT_NEAR(ray.sizeLine, 4.0f, 1e-3f);
    // The ship is straight below, yet the end point lies along x: the line is laid out in the
    // ray's own turned space.
    EXPECT_NEAR(ray.lineRender->GetPosition(1).x, -4.0f, 1e-3f);
    const int gone = RunUntil([&] { return !ray.gameObject().activeSelf(); }, 60);
    // The three ticks already run count toward the ray's life, which starts at Attack4.
    EXPECT_NEAR(3 + gone, Ticks(BulletBoss3_3::kSeconds), 1);
}

}  // namespace
