#include "bosses/Boss.h"
#include "core/Pool.h"
#include "engine/input/Input.h"
#include "engine/render/LightningBolt.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "player/AttackBulletBonus.h"
#include "player/BulletBonus2Eff.h"
#include "player/BulletBonus4_1.h"
#include "player/Character.h"
#include "player/Player1.h"
#include "player/Player2.h"
#include "tests/player/PlayerControllerFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The real ship on the field, its launcher, and targets.
class BonusWeaponTest : public PlayerControllerFixture {
protected:
    AttackBulletBonus* launcher = nullptr;

    void SetUp() override {
        PlayerControllerFixture::SetUp();
        PlayFieldHooks::bulletHit = &Bullet::HitBy;
        launcher = ship->_playerAttackBulletBonus;
        ASSERT_NE(launcher, nullptr);
    }

    // Picked up as from the field: the gun stops, the bonus starts.
    void Give(TypeBonus kind) { ShipBonusHooks::SetBulletBonus(kind); }

    // The first character's main-gun shots on the field.
    int MainGunShots() const {
        auto* gun = dynamic_cast<Player1*>(ship->characters[0]);
        int n = 0;
        for (Bullet* b : gun->poolBullet.list) n += b->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
    template <class T>
    static std::vector<T*> Live(const Pool<T>& pool) {
        std::vector<T*> out;
        for (T* t : pool.list)
            if (t->gameObject().activeSelf()) out.push_back(t);
        return out;
    }
    Enemy& Target(engine::Vector3 at, float health = 1000.0f) {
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
    // Holds the first finger down on the ship, as a player steering through the whole bonus.
    void HoldFinger() {
        Finger(engine::Input::EventType::Down, {ShipAt().x, ShipAt().y - 1.0f});
        Run(1);
    }
};

TEST_F(BonusWeaponTest, FansGrowFromThreeToEightShotsAndStartAgain) {
    FlyIn();
    const int sizes[] = {3, 4, 5, 6, 7, 8, 3, 4};
    for (int size : sizes) {
        SCOPED_TRACE(size);
        launcher->CountBullet1 = size;
        const size_t before = Live(launcher->poolBullet1).size();
        launcher->SetBullet1();
        EXPECT_EQ(Live(launcher->poolBullet1).size() - before, static_cast<size_t>(size));
        EXPECT_EQ(launcher->CountBullet1, size == 8 ? 3 : size + 1);
        Run(Ticks(2.0f));
    }
    // The angles of one fan, once every shot has left: symmetric about straight up and 80
    // degrees less one step wide.
    const struct {
        int n;
        std::vector<float> angles;
    } fans[] = {{3, {-26.67f, 0.0f, 26.67f}},
                {4, {-30.0f, -10.0f, 10.0f, 30.0f}},
                {7, {-34.29f, -22.86f, -11.43f, 0.0f, 11.43f, 22.86f, 34.29f}},
                {8, {-35, -25, -15, -5, 5, 15, 25, 35}}};
    for (const auto& fan : fans) {
        SCOPED_TRACE(fan.n);
        Run(Ticks(2.0f));
        launcher->CountBullet1 = fan.n;
        launcher->SetBullet1();
        Run(Ticks(BulletBonus1::kMaxDelay) + 1);
        std::vector<float> angles;
        for (BulletBonus1* shot : Live(launcher->poolBullet1)) {
            EXPECT_TRUE(shot->_isEnable);
            float a = shot->transform().angle();
            angles.push_back(a > 180.0f ? a - 360.0f : a);
        }
        std::sort(angles.begin(), angles.end());
        ASSERT_EQ(angles.size(), fan.angles.size());
        for (size_t i = 0; i < angles.size(); ++i) EXPECT_NEAR(angles[i], fan.angles[i], 0.01f);
    }
}

// 3 to 6 units ahead, never above y = 6; the ring evenly spaced from straight up.
TEST_F(BonusWeaponTest, ABombStopsAheadBelowTheTopAndBurstsIntoAnEvenRing) {
    FlyIn();
    BulletBonus4& bomb = *launcher->poolBullet4.Spawn();
    for (int i = 0; i < 20; ++i) {
        bomb.Init({0.0f, -2.0f, 0.0f});
        EXPECT_GE(bomb.target.y, 1.0f);
        EXPECT_LE(bomb.target.y, 4.0f);
    }
    bomb.Init({1.0f, 4.0f, 0.0f});
    EXPECT_FLOAT_EQ(bomb.target.y, BulletBonus4::kHighest);
    ASSERT_GT(RunUntil([&] { return bomb.enableChild; }, Ticks(2.0f)), 0);
    EXPECT_FLOAT_EQ(bomb.transform().position().y, 6.0f);
    ASSERT_EQ(bomb.arrBullet4_1.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_TRUE(bomb.arrBullet4_1[i]->gameObject().activeSelf());
        EXPECT_NEAR(bomb.arrBullet4_1[i]->transform().angle(), 45.0f * static_cast<float>(i),
                    1e-3f);
    }
    // Seven fragments: whole degrees, rounded down.
    bomb.arrBullet4_1.resize(7);
    bomb.Init({1.0f, 4.0f, 0.0f});
    ASSERT_GT(RunUntil([&] { return bomb.enableChild; }, Ticks(2.0f)), 0);
    const float seven[] = {0, 51, 102, 154, 205, 257, 308};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_NEAR(bomb.arrBullet4_1[i]->transform().angle(), seven[i], 1e-3f);
}

TEST_F(BonusWeaponTest, ABombThatNeverArrivesFadesWithoutBursting) {
    FlyIn();
    BulletBonus4& bomb = *launcher->poolBullet4.Spawn();
    bomb._speed = 0.01f;
    bomb.Init({0.0f, -2.0f, 0.0f});
    Run(Ticks(BulletBonus4::kLifeSeconds + BulletBonus4::kFadeSeconds) + 2);
    EXPECT_FALSE(bomb.gameObject().activeSelf());
    EXPECT_FALSE(bomb.enableChild);
    for (BulletBonus4_1* piece : bomb.arrBullet4_1) EXPECT_FALSE(piece->gameObject().activeSelf());
}

// On the real ship with a finger held down all the while: the main gun is silent through the
// bonus and fires again when its 15 s are up, also when a second pickup came in between.
TEST_F(BonusWeaponTest, TheMainGunComesBackAfterTheBonusWithTheFingerHeld) {
    FlyIn(TypeCharacter::Character1);
    HoldFinger();
    for (bool twice : {false, true}) {
        SCOPED_TRACE(twice);
        Give(TypeBonus::Bullet1);
        EXPECT_FALSE(PlayerController::_isAttack);
        EXPECT_TRUE(launcher->SkeAniWing->gameObject().activeSelf());
        EXPECT_EQ(launcher->SkeAniWing->color(), ship->GetCharacter()->colorWing);
        if (twice) {
            Run(Ticks(10.0f));
            Give(TypeBonus::Bullet3);
            // The new pickup gets its full 15 s.
            EXPECT_NEAR(launcher->timeLeft(), AttackBulletBonus::kSeconds, 1e-3f);
        }
        // The main gun's last volley has left the field by now.
        Run(Ticks(AttackBulletBonus::kSeconds) - 2);
        EXPECT_TRUE(launcher->attack);
        EXPECT_FALSE(PlayerController::_isAttack);
        EXPECT_EQ(MainGunShots(), 0);
        Run(3);
        EXPECT_FALSE(launcher->attack);
        EXPECT_FALSE(launcher->SkeAniWing->gameObject().activeSelf());
        EXPECT_TRUE(PlayerController::_isAttack);
        Run(Ticks(1.0f));
        EXPECT_GT(MainGunShots(), 0);
    }
}

TEST_F(BonusWeaponTest, TheBeamComesBackAfterTheBonus) {
    FlyIn(TypeCharacter::Character2);
    auto* beam = dynamic_cast<Player2*>(ship->GetCharacter());
    beam->Attack(true);
    Give(TypeBonus::Bullet2);
    EXPECT_FALSE(PlayerController::_isAttack);
    Run(Ticks(AttackBulletBonus::kSeconds) + 1);
    EXPECT_TRUE(PlayerController::_isAttack);
    EXPECT_TRUE(beam->gun->activeSelf());
}

// A new touch during the bonus asks for the delayed fire start; it must not bring the main gun
// back beside the bonus.
TEST_F(BonusWeaponTest, ATouchDuringTheBonusLeavesTheMainGunSilent) {
    FlyIn(TypeCharacter::Character1);
    Give(TypeBonus::Bullet4);
    Run(Ticks(1.0f));
    Finger(engine::Input::EventType::Down, {0.0f, -3.0f});
    Run(Ticks(2.0f));
    EXPECT_FALSE(PlayerController::_isAttack);
    EXPECT_TRUE(launcher->attack);
}

TEST_F(BonusWeaponTest, ANewKindFiresFromTheNextTickOfItsClock) {
    FlyIn();
    Give(TypeBonus::Bullet1);
    Run(Ticks(1.0f));
    Give(TypeBonus::Bullet3);
    const size_t fans = Live(launcher->poolBullet1).size();
    ASSERT_GT(RunUntil([&] { return !Live(launcher->poolBullet3).empty(); }, Ticks(0.06f) + 1), 0);
    Run(Ticks(0.5f));
    // No new fan after the switch: only those in flight, fewer as they leave.
    EXPECT_LE(Live(launcher->poolBullet1).size(), fans);
}

TEST_F(BonusWeaponTest, ClearingTheFieldEndsTheBonusAndGivesTheGunBack) {
    FlyIn();
    Give(TypeBonus::Bullet5);
    Run(Ticks(1.0f));
    ASSERT_EQ(Live(launcher->poolBullet5).size(), 1u);
    GameManager::hideObject.Raise(0);
    EXPECT_FALSE(launcher->attack);
    EXPECT_TRUE(PlayerController::_isAttack);
    EXPECT_TRUE(Live(launcher->poolBullet5).empty());
    // The end of the cleared bonus does not come round again later.
    Give(TypeBonus::Bullet2);
    Run(Ticks(AttackBulletBonus::kSeconds - 1.0f));
    EXPECT_TRUE(launcher->attack);
}

TEST_F(BonusWeaponTest, ABonusFiresNothingFromAShipThatWasShotDown) {
    FlyIn();
    Give(TypeBonus::Bullet3);
    Run(Ticks(PlayerController::kStartShieldSeconds));
    ship->SetDie();
    const int64_t fired = Bullet::shipShotsFired;
    Run(Ticks(1.0f));
    EXPECT_TRUE(launcher->attack);
    EXPECT_EQ(Bullet::shipShotsFired, fired);
}

// Per frame, 0.015 to the first enemy within 3 units of the aura, or 0.05 to a boss.
TEST_F(BonusWeaponTest, TheAuraZapsWhatIsInReachEveryFrame) {
    FlyIn();
    Enemy& near = Target({2.0f, 0.0f, 0.0f});
    Enemy& far = Target({3.5f, 0.0f, 0.0f});
    BulletBonus2& orb = *launcher->poolBullet2.Spawn();
    orb._speed = 0.0f;
    orb.Init(BulletBonus2::kAuraShot, {0.2f, 0.0f, 0.0f});
    ASSERT_TRUE(orb.aura->activeSelf());
    auto& zap = *orb.aura->GetComponent<BulletBonus2Eff>();
    Run(10);
    EXPECT_NEAR(near._health, 1000.0f - 10 * BulletBonus2Eff::kEnemyDamage, 1e-3f);
    EXPECT_FLOAT_EQ(far._health, 1000.0f);
    EXPECT_FALSE(zap.lightning->manualMode());
    near.gameObject().SetActive(false);
    far.gameObject().SetActive(false);
    engine::GameObject& o = engine.scene().CreateObject("boss");
    o.layer = engine::Physics::NameToLayer("Enemy");
    o.transform().SetPosition({0.0f, 2.5f, 0.0f});
    o.AddComponent<engine::CircleCollider2D>(0.3f).isTrigger = true;
    auto& boss = o.AddComponent<Boss>();
    boss._health = 100.0f;
    Run(10);
    EXPECT_NEAR(boss._health, 100.0f - 10 * BulletBonus2Eff::kBossDamage, 1e-3f);
    o.SetActive(false);
    Run(1);
    EXPECT_TRUE(zap.lightning->manualMode());
    // The outer shots of a triple carry none.
    BulletBonus2& outer = *launcher->poolBullet2.Spawn();
    outer.Init(0, {0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(outer.aura->activeSelf());
}

// The wave sweeps the field from y = -5 to 6 again and again, hurting each enemy once a pass.
TEST_F(BonusWeaponTest, TheWaveSweepsTheFieldAndGoesWithTheBonus) {
    FlyIn();
    Enemy& enemy = Target({-3.5f, 2.0f, 0.0f});
    Give(TypeBonus::Bullet5);
    ASSERT_EQ(Live(launcher->poolBullet5).size(), 1u);
    BulletBonus5& wave = *Live(launcher->poolBullet5).front();
    EXPECT_FLOAT_EQ(wave.transform().position().y, -5.0f);
    // A second pickup of the same kind keeps the one wave.
    Give(TypeBonus::Bullet5);
    EXPECT_EQ(Live(launcher->poolBullet5).size(), 1u);
    const float pass = (BulletBonus5::kEnd - BulletBonus5::kStart.y) / wave._speed;
    Run(Ticks(pass * 2.0f) + 2);
    EXPECT_FLOAT_EQ(enemy._health, 1000.0f - 2.0f * wave._damage);
    EXPECT_TRUE(wave.gameObject().activeSelf());
    Give(TypeBonus::Bullet1);
    EXPECT_FALSE(wave.gameObject().activeSelf());
}

}  // namespace

// Each kind fires its whole 15 s from the shots the launcher made with itself: from the field's
// bottom edge, where its shots fly longest and nothing they meet takes them off sooner.
TEST_F(BonusWeaponTest, EveryKindFiresFromWhatTheLauncherMadeAtTheStart) {
    FlyIn();
    ship->transform().SetPosition({0.0f, -Extensions::kFieldHalfHeight, 0.0f});
    auto sizes = [this] {
        return std::vector<size_t>{launcher->poolBullet1.list.size(), launcher->poolBullet2.list.size(),
                                   launcher->poolBullet3.list.size(), launcher->poolBullet4.list.size(),
                                   launcher->poolBullet5.list.size()};
    };
    const std::vector<size_t> made = sizes();
    for (TypeBonus kind : {TypeBonus::Bullet1, TypeBonus::Bullet2, TypeBonus::Bullet3, TypeBonus::Bullet4,
                           TypeBonus::Bullet5}) {
        SCOPED_TRACE(std::string(ToString(kind)));
        Give(kind);
        for (int i = 0; i < Ticks(AttackBulletBonus::kSeconds); ++i) {
            ship->transform().SetPosition({0.0f, -Extensions::kFieldHalfHeight, 0.0f});
            engine.Tick();
        }
        EXPECT_EQ(sizes(), made);
    }
}
