/*
 * Flies a PlayerController through its life tick by tick and checks its state at each stage. Init
 * starts a shielded fly-in that ends with control and fire handed over, pickups and contacts
 * change the ship after that, destruction leads to an explosion and a request for defeat, and
 * InitRevive brings the ship back in place. Several tests stop one tick short of a deadline and
 * then step over it, which pins the moment as well as the result. The firing flag _isAttack and
 * the active screen are static, so they belong to no single ship and tests set them by hand.
 */
#include <algorithm>
#include <cmath>

#include "engine/render/ParticleBurst.h"
#include "level/GamePlayManager.h"
#include "level/LoadMap.h"
#include "player/SuperButton.h"
#include "player/Character.h"
#include "tests/player/PlayerControllerFixture.h"
#include "ui/PanelUI.h"

namespace {

// Length of one tick in seconds. Shield times are compared within two of these, about 0.033 s,
// because the countdown is a running sum of frame times.
constexpr float kFrame = 1.0f / 60.0f;

using PlayerControllerTest = PlayerControllerFixture;

// Asks for activeInHierarchy, so an effect that is switched on under an inactive parent counts as
// not showing.
bool Showing(engine::ParticleBurst* effect) { return effect->gameObject().activeInHierarchy(); }

TEST_F(PlayerControllerTest, FlyInGrowsPastFullSizeSettlesAndHandsOverControl) {
    ship->Init(TypeCharacter::Character1);
    EXPECT_EQ(ShipAt().y, PlayerController::kFlyInStartY);
    EXPECT_FLOAT_EQ(ship->transform().localScale().x, PlayerController::kFlyInStartScale);
    EXPECT_TRUE(ship->_shield);
    EXPECT_TRUE(Showing(ship->effectShield));
    float largest = 0.0f;
    // Stops one tick before the end of the fly-in, so control or fire handed over early fails on
    // the exact tick. The largest scale is collected on the way because the end value of 1 could
    // not tell an overshoot from a plain ramp.
    for (int i = 0; i < Ticks(PlayerController::kFlyInSeconds) - 1; ++i) {
        Run(1);
        largest = std::max(largest, ship->transform().localScale().x);
        ASSERT_FALSE(ship->_init) << "steerable before the fly-in ended, tick " << i;
        ASSERT_FALSE(PlayerController::_isAttack);
    }
    Run(1);
    EXPECT_GT(largest, 1.05f);
    EXPECT_FLOAT_EQ(ship->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(ShipAt().y, PlayerController::kFlyInEndY);
    EXPECT_TRUE(ship->_init);
    EXPECT_TRUE(PlayerController::_isAttack);
    // The start shield counted down through the fly-in and leaves about 6 s.
    EXPECT_NEAR(ship->_timeEffectShield, 6.0f, 2 * kFrame);
}

TEST_F(PlayerControllerTest, ResetStopsAnUnfinishedFlyIn) {
    ship->Init(TypeCharacter::Character1);
    Run(Ticks(1.0f));
    ship->Init();
    EXPECT_EQ(ShipAt().y, PlayerController::kFlyInStartY);
    // The first fly-in would have landed 1 s after the restart.
    Run(Ticks(1.5f));
    EXPECT_FALSE(ship->_init);
    EXPECT_FALSE(PlayerController::_isAttack);
    // 1.5 s and 0.5 s make one whole 2 s fly-in counted from the restart, so the second flight
    // must take its full time whatever the first had already flown.
    Run(Ticks(0.5f));
    EXPECT_TRUE(ship->_init);
}

TEST_F(PlayerControllerTest, ResetShowsOnlyTheFlyingBodyAndArmsItsSuper) {
    for (int t = 0; t < PlayerController::kCharacters; ++t) {
        SCOPED_TRACE(t);
        // Emptied before each Init, so a full count afterwards can only come from the reset and
        // not from the previous round.
        ship->_bulletSpecial->SetCount(0);
        ship->Init(static_cast<TypeCharacter>(t));
        for (int i = 0; i < PlayerController::kCharacters; ++i)
            EXPECT_EQ(ship->characters[static_cast<size_t>(i)]->gameObject().activeSelf(), i == t);
        EXPECT_EQ(ship->_bulletPlayer2View->activeSelf(), t == 1);
        EXPECT_EQ(ship->_bulletSpecial->Id(), t);
        EXPECT_EQ(ship->_bulletSpecial->Count(), BulletSpecial::kStartShots);
        EXPECT_EQ(ship->GetCharacter(), ship->characters[static_cast<size_t>(t)]);
    }
}

TEST_F(PlayerControllerTest, PickupsThatTouchTheShipChangeIt) {
    FlyIn();
    Pool<Item> items(Item::Template());
    auto collect = [&](TypeBonus kind) {
        // Spawned on top of the ship, so the pickup is taken through the contact found in the next
        // tick and not by calling the bonus hook directly.
        items.Spawn()->Init(static_cast<int>(kind), ShipAt());
        Run(1);
    };
    collect(TypeBonus::Upgrade);
    collect(TypeBonus::Upgrade);
    // A fresh ship has gun strength 1 and each upgrade adds one: 1, 2, 3.
    EXPECT_EQ(ship->_countBullet, 3);
    EXPECT_TRUE(ship->_setBonus);
    EXPECT_TRUE(Showing(ship->effectItem));
    collect(TypeBonus::Special);
    EXPECT_EQ(ship->_bulletSpecial->Count(), BulletSpecial::kStartShots + 1);

    // A reset takes the gun back to its first level.
    ship->Init();
    EXPECT_EQ(ship->_countBullet, 1);
    EXPECT_EQ(ship->_bulletSpecial->Count(), BulletSpecial::kStartShots);
}

TEST_F(PlayerControllerTest, PickupFlashRunsOneSecond) {
    FlyIn();
    ShipBonusHooks::Upgrade();
    // One tick short of the full time the flash must still be on. The two ticks after it cover the
    // exact end and one spare frame.
    Run(Ticks(PlayerController::kEffectItemSeconds) - 1);
    EXPECT_TRUE(ship->_setBonus);
    // The countdown sums float frame times, so it may take one frame more to reach 0.
    Run(2);
    EXPECT_FALSE(ship->_setBonus);
    EXPECT_FALSE(Showing(ship->effectItem));
}

TEST_F(PlayerControllerTest, ShieldPickupReplacesWhatIsLeft) {
    ship->Init(TypeCharacter::Character1);
    Run(Ticks(1.0f));
    ASSERT_NEAR(ship->_timeEffectShield, 7.0f, 2 * kFrame);
    ShipBonusHooks::SetShieldBonus();
    // About 7 s were left of the start shield. The pickup sets the time to its own length and does
    // not add to the rest.
    EXPECT_FLOAT_EQ(ship->_timeEffectShield, PlayerController::kBonusShieldSeconds);
    EXPECT_TRUE(ship->_setBonus);

    // It stands still while the game is paused, then runs out and the bubble goes.
    engine.time().SetTimeScale(0.0f);
    Run(Ticks(10.0f));
    EXPECT_FLOAT_EQ(ship->_timeEffectShield, PlayerController::kBonusShieldSeconds);
    engine.time().SetTimeScale(1.0f);
    Run(Ticks(PlayerController::kBonusShieldSeconds) + 1);
    EXPECT_FALSE(ship->_shield);
    EXPECT_FALSE(Showing(ship->effectShield));
}

// The outcome hangs on two things, the shield and the layer. Triggers and solid bodies must act
// alike, so both kinds are tried with the shield up and with it gone.
TEST_F(PlayerControllerTest, ContactsDestroyOnlyAnUnshieldedShipAndOnlyFromTheEnemySide) {
    struct Case {
        const char* name;
        const char* layer;
        bool trigger;
        bool afterShield;
        bool destroyed;
    };
    const Case cases[] = {
        {"enemy shot during the fly-in", "Enemy", true, false, false},
        {"enemy body during the fly-in", "Enemy", false, false, false},
        {"enemy shot once unshielded", "Enemy", true, true, true},
        {"enemy body once unshielded", "Enemy", false, true, true},
        {"plain object once unshielded", "Default", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ship->Init(TypeCharacter::Character1);
        // The start shield counts from Init, so its length plus 0.7 s is safely past its end,
        // while 0.5 s is still inside the 2 s fly-in.
        Run(c.afterShield ? Ticks(PlayerController::kStartShieldSeconds + 0.7f) : Ticks(0.5f));
        ASSERT_EQ(ship->_shield, !c.afterShield);
        engine::GameObject& hazard = Hazard(ShipAt(), c.layer, c.trigger);
        Run(1);
        EXPECT_EQ(ship->gameObject().activeSelf(), !c.destroyed);
        EXPECT_EQ(ship->effDie->activeSelf(), c.destroyed);
        // Each ship comes to rest at the same spot, so a hazard left active would lie in the next
        // ship's place and could decide that case too.
        hazard.SetActive(false);
        Run(Ticks(1.0f));
    }
}

TEST_F(PlayerControllerTest, DestructionShowsTheExplosionAndAsksForDefeatAfterSevenTenths) {
    engine::GameObject& screen = engine.scene().CreateObject("play");
    // The screen stays off until loadMap is assigned, so GamePlayManager is already wired when it
    // is switched on.
    screen.SetActive(false);
    auto& play = screen.AddComponent<GamePlayManager>();
    play.loadMap = &engine.scene().CreateObject("LoadMap", &screen.transform()).AddComponent<LoadMap>();
    screen.SetActive(true);

    ship->Init(TypeCharacter::Character1);
    Run(Ticks(PlayerController::kStartShieldSeconds + 0.7f));
    // Kept from before the hit, as the explosion is measured against the place where the ship was
    // struck.
    const engine::Vector3 at = ShipAt();
    Hazard(at);
    Run(1);
    ASSERT_FALSE(ship->gameObject().activeSelf());
    EXPECT_FALSE(PlayerController::_isAttack);
    // The ship object is inactive by now, so the explosion can only be active in the hierarchy if
    // it does not hang under the ship.
    EXPECT_TRUE(ship->effDie->activeInHierarchy());
    EXPECT_FLOAT_EQ(ship->effDie->transform().position().y, at.y + PlayerController::kEffDieRise);

    Run(Ticks(PlayerController::kDefeatDelaySeconds) - 1);
    EXPECT_EQ(play.lastPanelState, StateGamePlay::NONE);
    Run(1);
    EXPECT_EQ(play.lastPanelState, StateGamePlay::DEAFEAT);
    // The explosion and the defeat delay both count from the hit, so only the difference between
    // them is left to run.
    Run(Ticks(PlayerController::kEffDieSeconds - PlayerController::kDefeatDelaySeconds));
    EXPECT_FALSE(ship->effDie->activeSelf());
}

TEST_F(PlayerControllerTest, ReviveIsSteerableAtOnceWhereTheShipWasDestroyed) {
    FlyIn();
    // A spot away from the fly-in path, so a revive that moved the ship back to its entry point
    // would show.
    ship->transform().SetPosition({2.0f, 1.0f, 0.0f});
    ShipBonusHooks::Upgrade();
    ship->SetDie();
    ship->InitRevive();
    EXPECT_TRUE(ship->gameObject().activeSelf());
    EXPECT_EQ(ShipAt(), (engine::Vector3{2.0f, 1.0f, 0.0f}));
    EXPECT_TRUE(ship->_init);
    EXPECT_TRUE(PlayerController::_isAttack);
    EXPECT_TRUE(ship->_shield);
    EXPECT_FLOAT_EQ(ship->_timeEffectShield, PlayerController::kStartShieldSeconds);
    EXPECT_EQ(ship->_countBullet, 1);
    // Only the growth of the fly-in is replayed. The ship can be steered and fires while it still
    // grows to full size, and its position stays untouched.
    EXPECT_FLOAT_EQ(ship->transform().localScale().x, PlayerController::kFlyInStartScale);
    Run(Ticks(PlayerController::kFlyInSeconds));
    EXPECT_FLOAT_EQ(ship->transform().localScale().x, 1.0f);
    EXPECT_EQ(ShipAt(), (engine::Vector3{2.0f, 1.0f, 0.0f}));
}

TEST_F(PlayerControllerTest, DelayedFireStartComesOncePerLifeAndOutlivesAReset) {
    FlyIn();
    // The fly-in has already turned firing on. It is cleared here so that the delayed start is
    // what turns it on again.
    PlayerController::_isAttack = false;
    ship->SetAttack();
    Run(Ticks(PlayerController::kAttackDelaySeconds) - 1);
    EXPECT_FALSE(PlayerController::_isAttack);
    Run(1);
    EXPECT_TRUE(PlayerController::_isAttack);
    EXPECT_TRUE(ship->_setAttack);

    PlayerController::_isAttack = false;
    ship->SetAttack();
    // Longer than the delay, which is shorter than the 2 s fly-in as the end of this test shows,
    // so a second start would have landed by now.
    Run(Ticks(2.0f));
    EXPECT_FALSE(PlayerController::_isAttack) << "a second delayed start in the same life";

    // Asked for just before a reset, it still lands in the new life's fly-in.
    ship->Init();
    EXPECT_FALSE(ship->_setAttack);
    ship->SetAttack();
    // Init clears _setAttack but leaves the start that is already waiting, so the new ship gets
    // it.
    ship->Init();
    Run(Ticks(PlayerController::kAttackDelaySeconds));
    EXPECT_TRUE(PlayerController::_isAttack);
    // Still flying in, which proves that fire was turned on by the waiting start and not by the
    // landing.
    EXPECT_FALSE(ship->_init);
}

// With another screen active, the reset signal must leave the ship's progress alone: the gun stays
// at 2 after one upgrade and control stays on.
TEST_F(PlayerControllerTest, OffThePlayScreenAResetOnlyHidesTheBodies) {
    FlyIn();
    ShipBonusHooks::Upgrade();
    GameManager::_sceneActivate = StateScene::SELECTLEVEL;
    GameManager::hideObject.Raise(-1);
    for (Character* body : ship->characters) EXPECT_FALSE(body->gameObject().activeSelf());
    EXPECT_EQ(ship->_countBullet, 2);
    EXPECT_TRUE(ship->_init);

    // Any other code of the signal (a boss clearing the field) only takes the explosion away.
    GameManager::_sceneActivate = StateScene::GAMEPLAY;
    // Puts the explosion up and takes the ship off the field, so the signal has something to hide
    // and a ship that it must not bring back.
    ship->SetDie();
    GameManager::hideObject.Raise(0);
    EXPECT_FALSE(ship->effDie->activeSelf());
    EXPECT_FALSE(ship->gameObject().activeSelf());
}

}  // namespace
