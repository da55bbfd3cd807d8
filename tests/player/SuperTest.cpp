#include "bosses/Boss.h"
#include "core/RunScope.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/Bullet.h"
#include "player/Character.h"
#include "player/Super.h"
#include "player/Super1.h"
#include "player/Super3.h"
#include "tests/player/PlayerControllerFixture.h"

#include <string>

namespace {

// The special-shot button on a landed ship, with enemies, a boss and shots to blast.
class SuperTest : public PlayerControllerFixture {
protected:
    void SetUp() override {
        PlayerControllerFixture::SetUp();
        FlyIn(TypeCharacter::Character2);
        // The beam would strike the targets too.
        ship->GetCharacter()->Attack(false);
    }

    Enemy& Target(engine::Vector3 at, float health = 100.0f) {
        engine::GameObject& o = engine.scene().CreateObject("enemy");
        o.layer = engine::Physics::NameToLayer("Enemy");
        o.transform().SetPosition(at);
        o.AddComponent<engine::CircleCollider2D>(0.3f).isTrigger = true;
        auto& enemy = o.AddComponent<Enemy>();
        enemy._settings.Health = static_cast<int>(health);
        enemy._health = health;
        enemy.trnCenter = &o.transform();
        return enemy;
    }
    engine::GameObject& Shot(engine::Vector3 at, const char* layer) {
        engine::GameObject& o = engine.scene().CreateObject("shot");
        o.layer = engine::Physics::NameToLayer(layer);
        o.transform().SetPosition(at);
        o.AddComponent<engine::CircleCollider2D>(0.1f).isTrigger = true;
        o.AddComponent<Bullet>();
        return o;
    }
    // Spends one shot the way a press does, and reports whether it fired.
    bool Press() {
        const int before = special->Count();
        special->OnClick();
        return special->Count() == before - 1;
    }
    // Seconds until the count next changes, at most `limit`.
    float UntilCountChanges(float limit) {
        const int before = special->Count();
        const int ticks = RunUntil([&] { return special->Count() != before; }, Ticks(limit));
        return ticks < 0 ? -1.0f : static_cast<float>(ticks) / 60.0f;
    }
    std::string Seconds() const { return special->txtPercent->text(); }
};

TEST_F(SuperTest, AResetGivesAFullUnlockedButtonWithTheCharactersPicture) {
    EXPECT_EQ(special->Count(), 3);
    EXPECT_EQ(special->txtCount->text(), "3");
    EXPECT_TRUE(special->btn->interactable());
    EXPECT_FALSE(special->isAdd);
    EXPECT_EQ(special->img->sprite(), special->sprites[1]);
    EXPECT_EQ(special->super, special->supers[1]);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(special->supers[static_cast<size_t>(i)]->gameObject().activeSelf(), i == 1);
    // Nothing counts down on a full button.
    Run(Ticks(5.0f));
    EXPECT_EQ(Seconds(), "");
}

// 60 s with two shots left, 120 s with one, 180 s with none; the text counts the seconds down.
TEST_F(SuperTest, ARechargeTakesLongerTheFewerShotsAreLeft) {
    for (int left : {2, 1, 0}) {
        SCOPED_TRACE(left);
        special->isAdd = false;
        special->SetCount(left);
        const int full = 180 - 60 * left;
        EXPECT_EQ(special->per, full);
        EXPECT_EQ(special->txtCount->text(), left == 0 ? "" : std::to_string(left));
        EXPECT_EQ(special->badge->activeSelf(), left != 0);
        // The clock ticks each second from the button's creation: the first tick comes within one.
        RunUntil([&] { return Seconds() != ""; }, Ticks(1.0f));
        EXPECT_EQ(Seconds(), std::to_string(full - 1));
        Run(Ticks(10.0f));
        EXPECT_EQ(Seconds(), std::to_string(full - 11));
        const float back = 11.0f + UntilCountChanges(static_cast<float>(full));
        EXPECT_GT(back, static_cast<float>(full) - 1.0f);
        EXPECT_LE(back, static_cast<float>(full) + 1e-3f);
        EXPECT_EQ(special->Count(), left + 1);
        special->SetCount(3);
        special->isAdd = false;
    }
}

TEST_F(SuperTest, ThreeUsesRechargeOneShotAtATimeTheFirstFirst) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Press()) << i;
        Run(Ticks(BulletSpecial::kLockSeconds) + 1);
    }
    EXPECT_EQ(special->Count(), 0);
    // Started by the first use at 60 s, it has run three locks (15 s) already.
    EXPECT_TRUE(special->isAdd);
    const float first = UntilCountChanges(60.0f);
    EXPECT_NEAR(first, 45.0f, 1.05f);
    EXPECT_EQ(special->Count(), 1);
    // The next starts with one shot held: 120 s.
    EXPECT_EQ(special->per, 120);
    EXPECT_NEAR(UntilCountChanges(121.0f), 120.0f, 1e-3f);
    EXPECT_EQ(special->Count(), 2);
}

TEST_F(SuperTest, APressDuringTheLockDoesNothing) {
    ASSERT_TRUE(Press());
    EXPECT_FALSE(special->btn->interactable());
    EXPECT_FLOAT_EQ(special->img->fillAmount(), 0.0f);
    Run(Ticks(2.5f));
    EXPECT_NEAR(special->img->fillAmount(), 0.5f, 0.01f);
    EXPECT_FALSE(Press());
    engine.input().PressAction(engine::Action::Special);
    Run(1);
    EXPECT_EQ(special->Count(), 2);
    Run(Ticks(2.5f));
    EXPECT_TRUE(special->btn->interactable());
    EXPECT_TRUE(Press());
}

// A shot that comes back or is picked up during the lock shows at once; the lock still runs out
// its full 5 s.
TEST_F(SuperTest, TheLockHoldsItsFullFiveSecondsWhenAShotLandsDuringIt) {
    for (bool pickup : {true, false}) {
        SCOPED_TRACE(pickup);
        special->Init(1);
        ASSERT_TRUE(Press());
        if (pickup) {
            Run(Ticks(1.0f));
            ShipBonusHooks::AddSpecial();
        } else {
            special->per = 1;  // the running recharge ends at the next tick of its clock
            RunUntil([&] { return special->Count() == 3; }, Ticks(1.1f));
        }
        EXPECT_EQ(special->Count(), 3);
        EXPECT_FALSE(special->btn->interactable());
        EXPECT_FALSE(Press());
        RunUntil([&] { return special->btn->interactable(); }, Ticks(6.0f));
        EXPECT_TRUE(Press());
        Run(Ticks(BulletSpecial::kLockSeconds) + 1);
    }
}

TEST_F(SuperTest, PickupsOnAFullButtonGoBeyondThreeAndNothingRecharges) {
    for (int i = 0; i < 4; ++i) ShipBonusHooks::AddSpecial();
    EXPECT_EQ(special->Count(), 7);
    EXPECT_EQ(special->txtCount->text(), "7");
    Run(Ticks(200.0f));
    EXPECT_EQ(special->Count(), 7);
    EXPECT_FALSE(special->isAdd);
    EXPECT_EQ(Seconds(), "");
    // Spent down to two, the recharge starts.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(Press());
        Run(Ticks(BulletSpecial::kLockSeconds) + 1);
    }
    EXPECT_TRUE(special->isAdd);
    EXPECT_EQ(special->per, 60 - 5);
}

TEST_F(SuperTest, TheDesktopSpecialActionPressesTheButtonOnlyWhileTheGameRuns) {
    engine.time().SetTimeScale(0.0f);
    engine.input().PressAction(engine::Action::Special);
    Run(1);
    EXPECT_EQ(special->Count(), 3);
    engine.time().SetTimeScale(1.0f);
    engine.input().PressAction(engine::Action::Special);
    Run(1);
    EXPECT_EQ(special->Count(), 2);
    EXPECT_FALSE(special->_enable);
}

// 10 to every enemy and 50 to every boss anywhere on the field; the enemies' shots are cleared,
// the ship's own are not.
TEST_F(SuperTest, TheBlastHitsEverythingOnTheFieldAndClearsEnemyShots) {
    Enemy& near = Target({0.0f, 2.0f, 0.0f});
    Enemy& corner = Target({-4.0f, 7.4f, 0.0f});
    Enemy& beyond = Target({6.0f, 0.0f, 0.0f});
    Enemy& weak = Target({2.0f, -3.0f, 0.0f}, 10.0f);
    engine::GameObject& bossObject = engine.scene().CreateObject("boss");
    bossObject.layer = engine::Physics::NameToLayer("Enemy");
    bossObject.AddComponent<engine::CircleCollider2D>(1.0f).isTrigger = true;
    auto& boss = bossObject.AddComponent<Boss>();
    boss._health = 500.0f;
    engine::GameObject& enemyShot = Shot({1.0f, -1.0f, 0.0f}, "Enemy");
    engine::GameObject& shipShot = Shot({-1.0f, 4.0f, 0.0f}, "PlayerBullet");

    special->supers[1]->Explosion();
    EXPECT_FLOAT_EQ(near._health, 90.0f);
    EXPECT_FLOAT_EQ(corner._health, 90.0f);
    EXPECT_FLOAT_EQ(beyond._health, 100.0f);
    EXPECT_FALSE(weak.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(boss._health, 450.0f);
    EXPECT_FALSE(enemyShot.activeSelf());
    EXPECT_TRUE(shipShot.activeSelf());
}

TEST_F(SuperTest, TheFirstSuperChargesThenShakesAndBlasts) {
    special->Init(0);
    Enemy& enemy = Target({1.0f, 3.0f, 0.0f});
    ASSERT_TRUE(Press());
    auto& super = static_cast<Super1&>(*special->super);
    EXPECT_TRUE(super.eff1->activeSelf());
    Run(Ticks(Super1::kChargeSeconds) - 1);
    EXPECT_FLOAT_EQ(enemy._health, 100.0f);
    Run(1);
    EXPECT_FLOAT_EQ(enemy._health, 90.0f);
    EXPECT_TRUE(camera->shaking());
    EXPECT_FALSE(super.eff1->activeSelf());
    EXPECT_TRUE(super.eff2->activeSelf());
    Run(Ticks(2.0f));
    EXPECT_FALSE(super.eff2->activeSelf());
    EXPECT_FALSE(super.eff3->activeSelf());
}

// Five blasts, each 1 to 1.6 s after the press (a delay of 0.4 to 1 s and a 0.6 s rise).
TEST_F(SuperTest, TheThirdSuperLandsFiveRocketsWithinASecondAndAHalf) {
    special->Init(2);
    Enemy& enemy = Target({0.0f, 0.0f, 0.0f}, 1000.0f);
    ASSERT_TRUE(Press());
    std::vector<float> blasts;
    float health = enemy._health;
    for (int tick = 1; tick <= Ticks(2.0f); ++tick) {
        Run(1);
        for (; health > enemy._health; health -= Super::kEnemyDamage)
            blasts.push_back(tick / 60.0f);
    }
    ASSERT_EQ(blasts.size(), 5u);
    for (float t : blasts) {
        EXPECT_GE(t, 1.0f - 1e-3f);
        EXPECT_LE(t, 1.6f + 2.0f / 60.0f);
    }
}

TEST_F(SuperTest, LeavingThePlayScreenDropsASuperStillToBurst) {
    special->Init(0);
    Enemy& enemy = Target({1.0f, 3.0f, 0.0f});
    ASSERT_TRUE(Press());
    Run(Ticks(0.5f));
    // What leaving the play screen does: the field cleared, the run over.
    GameManager::hideObject.Raise(-1);
    RunScope::End();
    enemy.gameObject().SetActive(true);
    Run(Ticks(2.0f));
    EXPECT_FLOAT_EQ(enemy._health, 100.0f);
    EXPECT_FALSE(camera->shaking());
}

}  // namespace
