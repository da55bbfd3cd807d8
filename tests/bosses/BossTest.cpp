/*
 * Drives a Boss through its whole life: Init slides it in and starts its cycle, OnHit drains
 * health and the bar, ChangeStage arms a step on animation completions, and death or a hideObject
 * code takes it off the field. The tests start from MakeBoss, which returns a wired but inactive
 * boss, or from FightingBoss, which also runs the slide to its end. Run advances the frames, so
 * expectations are stated in ticks at 60 to the second. Effects, coins and scores are read from
 * recorders such as bossEffects, which outlast a single boss.
 */
#include "bosses/Boss.h"
#include "bosses/HealthBar.h"
#include "core/GameManager.h"
#include "engine/tween/TweenManager.h"
#include "tests/enemies/FieldFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class BossTest : public FieldFixture {
protected:
    Boss& MakeBoss() {
        engine::GameObject& o = engine.scene().CreateObject("boss");
        o.layer = engine::Physics::NameToLayer("Enemy");
        auto& body = o.AddComponent<engine::SkeletonAnimation>(TinySkeleton());
        o.AddComponent<engine::CircleCollider2D>(1.0f).isTrigger = true;
        auto& boss = o.AddComponent<Boss>();
        boss._settings.skeAni = &body;
        boss.healthBar = &MakeBar();
        engine::GameObject& center = engine.scene().CreateObject("center", &o.transform());
        // The centre sits 0.5 above the root, so a test can tell the two apart: with the root at y
        // 2.0, effects and coins must appear at y 2.5.
        center.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
        boss.trnCenter = &center.transform();
        // Switched off only after the wiring is done; Init is what turns the boss on, and the
        // entry test checks that it does.
        o.SetActive(false);
        return boss;
    }

    // Brought in and settled at x 0, its before-first-frame step done.
    Boss& FightingBoss(int health) {
        Boss& boss = MakeBoss();
        boss.Init({TypeBoss::boss1, health}, {});
        // The slide ends on tick Ticks(1.0f), as the entry test shows, and one further tick puts
        // the boss past it.
        Run(Ticks(1.0f) + 1);
        return boss;
    }
};

TEST_F(BossTest, EntersFromTheRightAndStartsItsCycleWhenTheSlideEnds) {
    Boss& boss = MakeBoss();
    // A stale value that Init must overwrite with the 300 of the wave record.
    boss._settings.Health = 5;
    int actions = 0;
    boss.Init({TypeBoss::boss2, 300}, [&] { ++actions; });
    EXPECT_TRUE(boss.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(boss.transform().position().x, 7.2f);
    EXPECT_EQ(boss._health, 300.0f);
    EXPECT_EQ(boss._settings.Health, 300);
    EXPECT_FLOAT_EQ(boss.healthBar->Value(), 1.0f);
    // Stops one tick short of the end of the slide, so the single tick run further down must both
    // start the cycle and land the boss on x 0.
    Run(Ticks(1.0f) - 1);
    EXPECT_EQ(actions, 0);
    boss.OnHit(30.0f);  // it can be hit while it slides in
    // 300 - 30 leaves 270, and 270 / 300 is 0.9.
    EXPECT_FLOAT_EQ(boss.healthBar->Value(), 0.9f);
    Run(1);
    EXPECT_EQ(actions, 1);
    EXPECT_FLOAT_EQ(boss.transform().position().x, 0.0f);
    // Another second shows that the end of the slide reports once per entry and not on later
    // frames.
    Run(60);
    EXPECT_EQ(actions, 1);
}

TEST_F(BossTest, DamageFillsTheBarAndKillsExactlyOnce) {
    struct Case {
        int health;
        float damage;
        float bar;
        bool dead;
    } cases[] = {
        {300, 1.5f, 298.5f / 300.0f, false}, {10, 25.0f, 0.0f, true}, {10, 10.0f, 0.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        // Emptied for each case, because the dead rows expect exactly one effect of their own.
        bossEffects.clear();
        Boss& boss = FightingBoss(c.health);
        boss.OnHit(c.damage);
        boss.OnHit(c.damage);  // a second shot of the same frame finds the boss already dead
        if (!c.dead) {
            // A living boss takes both hits: 300 - 2 * 1.5 = 297.
            EXPECT_FLOAT_EQ(boss._health, c.health - 2 * c.damage);
            EXPECT_TRUE(boss.gameObject().activeSelf());
            continue;
        }
        // Health stops at zero: 25 against 10 leaves 0, not -15.
        EXPECT_EQ(boss._health, 0.0f);
        EXPECT_FLOAT_EQ(boss.healthBar->Value(), c.bar);
        EXPECT_EQ(bossEffects.size(), 1u);
        EXPECT_FALSE(boss.gameObject().activeSelf());
    }
    // A fresh boss is hit once here, because the living case in the loop has already taken two
    // hits and stands at 297, not 298.5.
    Boss& boss = FightingBoss(300);
    boss.OnHit(1.5f);
    EXPECT_FLOAT_EQ(boss.healthBar->Value(), 298.5f / 300.0f);
    EXPECT_FLOAT_EQ(boss.healthBar->imgHealth->fillAmount(), 298.5f / 300.0f);
}

TEST_F(BossTest, ProjectileContactIsSpentAtTheCentreAndDealsItsDamage) {
    Boss& boss = FightingBoss(10);
    // Placed 0.2 from the settled boss, well inside its circle of radius 1.0, so one tick is
    // enough for the contact. Damage 4 takes 10 down to 6.
    TestBullet& bullet = MakeBullet({0.2f, 0.0f, 0.0f}, 4.0f);
    Run(1);
    EXPECT_EQ(bullet.hits, 1);
    EXPECT_EQ(bullet.hitAt, boss.trnCenter);
    EXPECT_FLOAT_EQ(boss._health, 6.0f);
    // A trigger tagged Player costs the boss nothing, and the spent bullet does not hit a second
    // time, so health stays at 6.
    engine::GameObject& ship = engine.scene().CreateObject("ship");
    ship.tag = "Player";
    ship.AddComponent<engine::CircleCollider2D>(0.3f).isTrigger = true;
    Run(1);
    EXPECT_FLOAT_EQ(boss._health, 6.0f);
}

TEST_F(BossTest, ArmedStepFollowsTheCountedCompletion) {
    // The 0.5 s animation completes on frames 30, 60, 90 after it is set.
    struct Case {
        // The counted flag picks the integer overload of ChangeStage, otherwise the bool one is
        // called. countLoop is how many completions pass before the step first runs, so 2 means
        // the third completion, on frame 90.
        const char* form;
        bool counted;
        bool isLoop;
        int countLoop;
        int frame;
    } cases[] = {{"once", false, false, 0, 30},
                 {"looping flag", false, true, 0, 30},
                 {"count 0", true, true, 0, 30},
                 {"count 1", true, true, 1, 60},
                 {"count 2", true, true, 2, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        Boss& boss = FightingBoss(100);
        std::vector<int> frames;
        int frame = 0;
        auto step = [&] { frames.push_back(frame); };
        if (c.counted)
            boss.ChangeStage("attack", c.countLoop, step);
        else
            boss.ChangeStage("attack", c.isLoop, step);
        // Advances the outer frame variable, which the step captured by reference; a loop variable
        // of its own would leave the step recording 0.
        for (frame = 1; frame <= 120; ++frame) Run(1);
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames[0], c.frame);
        // The step stays armed: every later completion of a looping animation runs it again.
        size_t expected = c.isLoop ? static_cast<size_t>(1 + (120 - c.frame) / 30) : 1u;
        // Over 120 frames a first run on frame 30 gives 1 + 90 / 30 = 4 runs, on frame 60 it gives
        // 3, and on frame 90 it gives 2.
        EXPECT_EQ(frames.size(), expected);
        // The armed step refers to locals of this iteration, so the boss must be out of play
        // before they go and the next case runs more frames.
        boss.SetDie();
    }
}

TEST_F(BossTest, NegativeCountNeverRunsAndInactiveBossIgnoresChangeStage) {
    Boss& boss = FightingBoss(100);
    bool ran = false;
    boss.ChangeStage("idle", -1, [&] { ran = true; });
    Run(90);
    EXPECT_FALSE(ran);
    boss.SetDie();
    // SetDie has left the boss inactive, so this call must neither change the animation nor arm
    // the step. Waking the boss afterwards proves that nothing was kept for later.
    boss.ChangeStage("attack", false, [&] { ran = true; });
    EXPECT_EQ(boss._settings.skeAni->state().currentAnimationName(), "idle");
    boss.gameObject().SetActive(true);
    Run(60);
    EXPECT_FALSE(ran);
}

TEST_F(BossTest, EventsReachTheKindsHandler) {
    Boss& boss = FightingBoss(100);
    std::vector<std::string> names;
    boss._event = [&](const std::string& n) { names.push_back(n); };
    boss.ChangeStage("attack", true, {});
    // Sixty ticks hold two passes of the 0.5 s animation, each raising one "shot".
    Run(60);
    EXPECT_EQ(names, (std::vector<std::string>{"shot", "shot"}));
}

TEST_F(BossTest, DeathClearsTheFieldAndShowersCoinsFromTheCentre) {
    PlayFieldHooks::GetHealthEnemy = [](TypeEnemy) { return 3; };
    std::vector<int> codes;
    GameManager::hideObject.AddListener([&](int code) { codes.push_back(code); });
    Boss& boss = FightingBoss(20);
    // Moved off the origin so that the expected effect and coin position, (1.0, 2.5), cannot come
    // from a default.
    boss.transform().SetPosition({1.0f, 2.0f, 0.0f});
    // The counter is static, so the test compares against its value on entry instead of assuming
    // zero.
    int before = Enemy::countEnemies;
    Enemy& a = MakeEnemy(3);
    Enemy& b = MakeEnemy(3);
    a.Init(engine::Vector3{0.0f, 0.0f, 0.0f});
    b.Init(engine::Vector3{1.0f, 0.0f, 0.0f});
    Run(1);
    EXPECT_EQ(Enemy::countEnemies, before + 2);

    boss.OnHit(50.0f);
    // Code 0 goes out inside OnHit itself: both minions are gone and the count is back without a
    // tick in between.
    EXPECT_EQ(codes, std::vector<int>{0});
    EXPECT_FALSE(a.gameObject().activeSelf());
    EXPECT_FALSE(b.gameObject().activeSelf());
    EXPECT_EQ(Enemy::countEnemies, before);
    EXPECT_TRUE(scores.empty()) << "cleared minions pay nothing";
    EXPECT_FALSE(boss.gameObject().activeSelf());
    ASSERT_EQ(bossEffects.size(), 1u);
    EXPECT_FLOAT_EQ(bossEffects[0].y, 2.5f);
    EXPECT_TRUE(bossCoins.empty()) << "coins come on timers";

    Run(Ticks(1.0f) + 1);
    // The number of coins varies, so only its bounds are checked; the whole shower is over within
    // the second.
    EXPECT_GE(bossCoins.size(), 15u);
    EXPECT_LE(bossCoins.size(), 29u);
    for (engine::Vector2 at : bossCoins) {
        EXPECT_FLOAT_EQ(at.x, 1.0f);
        EXPECT_FLOAT_EQ(at.y, 2.5f);
    }
    size_t shower = bossCoins.size();
    Run(60);
    EXPECT_EQ(bossCoins.size(), shower);
}

TEST_F(BossTest, ALaterBossWaveBringsTheSameInstanceInAgain) {
    Boss& boss = FightingBoss(40);
    boss.OnHit(40.0f);
    ASSERT_FALSE(boss.gameObject().activeSelf());
    boss.Init({TypeBoss::boss1, 60}, {});
    EXPECT_TRUE(boss.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(boss.transform().position().x, 7.2f);
    EXPECT_EQ(boss._health, 60.0f);
    EXPECT_FLOAT_EQ(boss.healthBar->Value(), 1.0f);
    Run(Ticks(1.0f) + 1);
    EXPECT_FLOAT_EQ(boss.transform().position().x, 0.0f);
}

TEST_F(BossTest, ScreenChangeRemovesAFightingBossWithoutTouchingItsHealth) {
    Boss& boss = FightingBoss(40);
    boss.OnHit(5.0f);
    boss.Init({TypeBoss::boss1, 40}, {});  // sliding in again, its tween live
    boss.OnHit(5.0f);
    Run(1);
    // Code -1 removes the boss without a death, so no effect or coins follow. Health reads 35
    // because the second Init refilled it to 40 and only the later hit counts.
    GameManager::hideObject.Raise(-1);
    EXPECT_FALSE(boss.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(boss._health, 35.0f);
    EXPECT_FALSE(engine.tweens().IsTweening(&boss.transform()));
    EXPECT_TRUE(bossEffects.empty());
    EXPECT_TRUE(bossCoins.empty());
}

TEST_F(BossTest, HealthBarBlendsFromEmptyColourToFullColour) {
    HealthBar& bar = MakeBar();
    bar.colorStart = {1.0f, 0.0f, 0.0f, 1.0f};
    bar.colorEnd = {0.0f, 1.0f, 0.0f, 1.0f};
    for (float v : {0.0f, 0.25f, 1.0f}) {
        // Value with an argument sets the bar and without one reads it. At 0.25 the colour is red
        // 0.75 and green 0.25, so colorStart belongs to the empty bar.
        bar.Value(v);
        EXPECT_EQ(bar.Value(), v);
        EXPECT_FLOAT_EQ(bar.imgHealth->fillAmount(), v);
        EXPECT_FLOAT_EQ(bar.imgHealth->color().r, 1.0f - v);
        EXPECT_FLOAT_EQ(bar.imgHealth->color().g, v);
    }
}

}  // namespace
