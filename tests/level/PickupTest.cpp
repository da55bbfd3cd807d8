/*
 * Tests the things the ship can collect, coins and bonus items, and the score pop-ups, in a live
 * engine stepped tick by tick. The fixture replaces the static hooks through which pickups reach
 * the rest of the game with recorders, so a test reads what was credited or called from plain
 * vectors. Objects come from a Pool built on each type's own template and are placed with Init.
 * Ticks then let physics, triggers and tweens act. A collected, cleared or finished object shows
 * up as an inactive game object.
 */
#include "core/GameManager.h"
#include "core/Pool.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "level/Coin.h"
#include "level/Item.h"
#include "level/Score.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Owns the engine that each test runs in and the lists its hooks write to. GoogleTest builds a new
// fixture for each test, so the lists start empty.
class PickupTest : public testing::Test {
protected:
    engine::Engine engine;
    std::vector<int> coinsAdded;
    std::vector<int> scoreAdded;
    std::vector<std::string> shipCalls;

    void SetUp() override {
        // The hooks are static but capture this fixture, so they are valid only until TearDown
        // empties them.
        Coin::AddCoin = [this](int n) { coinsAdded.push_back(n); };
        Score::AddScore = [this](int n) { scoreAdded.push_back(n); };
        ShipBonusHooks::ShowPet = [this](int id) { shipCalls.push_back("pet" + std::to_string(id)); };
        ShipBonusHooks::Upgrade = [this] { shipCalls.push_back("upgrade"); };
        ShipBonusHooks::SetShieldBonus = [this] { shipCalls.push_back("shield"); };
        ShipBonusHooks::AddSpecial = [this] { shipCalls.push_back("special"); };
        ShipBonusHooks::SetBulletBonus = [this](TypeBonus t) {
            shipCalls.push_back("bullet" + std::to_string(static_cast<int>(t)));
        };
    }
    // Without this the static hooks would keep a pointer to a destroyed fixture, and a later call
    // would write into dead memory.
    void TearDown() override {
        Coin::AddCoin = {};
        Score::AddScore = {};
        ShipBonusHooks::Clear();
    }

    void Run(float seconds) {
        // Turns seconds into ticks at 60 per second. Adding 0.5 before the cast rounds to the
        // nearest tick, so a product such as 95.99 still gives 96.
        int ticks = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < ticks; ++i) engine.Tick();
    }

    // The clips of the sound manager's cue sources that are set right now.
    static std::vector<std::string> Cues() {
        std::vector<std::string> names;
        for (engine::AudioSource* source : SoundManager::instance()->lsSound)
            if (source->clip()) names.push_back(source->clip()->name());
        return names;
    }
    // Tells only whether a cue source holds this clip now, not how often or when it was started. A
    // clip set earlier in the test still counts, so tests that need order also check that a clip
    // is absent first.
    static bool Played(const std::string& clip) {
        for (const std::string& name : Cues())
            if (name == clip) return true;
        return false;
    }

    // Makes a trigger circle of radius 0.5 on the Player layer. The layer is the same for every
    // tag, so a different outcome between two touchers comes from the tag.
    engine::GameObject& Toucher(engine::Vector2 at, const char* tag) {
        engine::GameObject& o = engine.scene().CreateObject("toucher");
        o.tag = tag;
        o.layer = engine::Physics::NameToLayer("Player");
        o.transform().SetPosition(at);
        o.AddComponent<engine::CircleCollider2D>(0.5f).isTrigger = true;
        return o;
    }
};

// With gravity and angular drag off, the first tick shows the launch alone: speed is force * dt /
// mass and spin is torque * dt / inertia. The upward speed must be the same for all coins, while
// the sideways one may lie anywhere from 0 to that speed, which is why twenty coins are tried.
TEST_F(PickupTest, CoinAtLeftEdgeFliesInwardsAndSpinsClockwise) {
    Pool<Coin> pool(Coin::Template());
    for (int i = 0; i < 20; ++i) {
        Coin* coin = pool.Spawn();
        coin->rigid2D->SetGravityScale(0.0f);
        coin->rigid2D->SetAngularDrag(0.0f);
        coin->Init({-3.0f, 0.0f});
    }
    engine.Tick();
    const float dt = engine.time().deltaTime();
    const float up = Coin::kPush * dt / Coin::kMass;
    for (Coin* coin : pool.list) {
        engine::Vector2 v = coin->rigid2D->velocity();
        EXPECT_NEAR(v.y, up, up * 1e-3f);
        // Starting from the left edge, no coin may move further left. The small tolerances here
        // only absorb rounding.
        EXPECT_GE(v.x, -1e-4f);
        EXPECT_LE(v.x, up * 1.001f);
        // The minus sign stands for clockwise, as angles grow counter-clockwise.
        float expectedSpin = -Coin::kEdgeTorque * dt / coin->rigid2D->inertia();
        EXPECT_NEAR(coin->rigid2D->angularVelocity(), expectedSpin, std::fabs(expectedSpin) * 1e-3f);
    }
}

// Mirrors the left-edge case with one coin, then launches thirty from near the middle, where both
// the side and the spin vary from coin to coin.
TEST_F(PickupTest, CoinAtRightEdgeFliesLeftAndMiddleCoinsSpinOnlyMinusOneOrZero) {
    Pool<Coin> pool(Coin::Template());
    Coin* right = pool.Spawn();
    right->rigid2D->SetGravityScale(0.0f);
    right->rigid2D->SetAngularDrag(0.0f);
    right->Init({3.0f, 0.0f});
    std::vector<Coin*> middle;
    for (int i = 0; i < 30; ++i) {
        Coin* coin = pool.Spawn();
        coin->rigid2D->SetGravityScale(0.0f);
        coin->rigid2D->SetAngularDrag(0.0f);
        coin->Init({0.5f, 0.0f});
        middle.push_back(coin);
    }
    engine.Tick();
    const float dt = engine.time().deltaTime();
    EXPECT_LE(right->rigid2D->velocity().x, 1e-4f);
    EXPECT_GT(right->rigid2D->angularVelocity(), 0.0f);
    int still = 0, clockwise = 0;
    bool leftward = false, rightward = false;
    for (Coin* coin : middle) {
        // The spin that a torque of 1 gives in one tick. Each middle coin must show either 0 or
        // exactly minus this, within a thousandth.
        float unit = dt / coin->rigid2D->inertia();
        float w = coin->rigid2D->angularVelocity();
        if (std::fabs(w) < unit * 1e-3f) ++still;
        else if (std::fabs(w + unit) < unit * 1e-3f) ++clockwise;
        leftward |= coin->rigid2D->velocity().x < 0.0f;
        rightward |= coin->rigid2D->velocity().x > 0.0f;
    }
    // Any spin other than those two is counted in neither, so the sum would fall short of 30.
    EXPECT_EQ(still + clockwise, 30);
    // Both spins and both directions must turn up at least once among the thirty, which rules out
    // a launch that has become constant.
    EXPECT_GT(still, 0);
    EXPECT_GT(clockwise, 0);
    EXPECT_TRUE(leftward && rightward);
}

// Init1 moves the coin by up to 0.6 on each axis, so the position is read before any tick has
// moved it. The push is then recovered from the speed after one tick.
TEST_F(PickupTest, BossCoinScattersAroundTheDropAndIsPushedUpByTenToTwenty) {
    Pool<Coin> pool(Coin::Template());
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < 20; ++i) {
        Coin* coin = pool.Spawn();
        coin->rigid2D->SetGravityScale(0.0f);
        coin->rigid2D->SetAngularDrag(0.0f);
        coin->Init1({1.0f, 2.0f});
        engine::Vector3 p = coin->transform().position();
        EXPECT_LE(std::fabs(p.x - 1.0f), 0.6f + 1e-5f);
        EXPECT_LE(std::fabs(p.y - 2.0f), 0.6f + 1e-5f);
    }
    engine.Tick();
    for (Coin* coin : pool.list) {
        float vy = coin->rigid2D->velocity().y;
        EXPECT_GE(vy, 10.0f * dt / Coin::kMass * 0.999f);
        EXPECT_LE(vy, 20.0f * dt / Coin::kMass * 1.001f);
        // Sideways speed no greater than upward speed means a launch within 45 degrees of straight
        // up.
        EXPECT_LE(std::fabs(coin->rigid2D->velocity().x), vy * 1.001f);
    }
}

TEST_F(PickupTest, OnlyTheShipCollectsACoinForThreeCoins) {
    Pool<Coin> pool(Coin::Template());
    Coin* coin = pool.Spawn();
    coin->rigid2D->SetGravityScale(0.0f);
        coin->rigid2D->SetAngularDrag(0.0f);
    coin->Init({0.0f, 0.0f});
    coin->rigid2D->SetMass(1000.0f);  // barely moves, so only the tag decides
    Toucher({0.0f, 0.0f}, "Untagged");
    engine.Tick();
    engine.Tick();
    // Two ticks of overlap with an untagged body leave the coin in place and credit nothing.
    EXPECT_TRUE(coin->gameObject().activeSelf());
    EXPECT_TRUE(coinsAdded.empty());
    Toucher({0.0f, 0.0f}, "Player");
    engine.Tick();
    engine.Tick();
    EXPECT_FALSE(coin->gameObject().activeSelf());
    // Exactly one entry: the overlap with the ship is not credited a second time in the second
    // tick.
    EXPECT_EQ(coinsAdded, std::vector<int>{Coin::kCoinsPerPickup});
    EXPECT_TRUE(Played(SoundManager::instance()->clips.coin1));
}

// Gravity stays on here, unlike in the other coin tests, because the fall is what is tested.
// Leaving the field must hide the coin without paying for it.
TEST_F(PickupTest, CoinFallsOutBelowTheField) {
    Pool<Coin> pool(Coin::Template());
    Coin* coin = pool.Spawn();
    coin->Init({0.0f, -9.0f});
    Run(3.0f);
    EXPECT_FALSE(coin->gameObject().activeSelf());
    EXPECT_TRUE(coinsAdded.empty());
}

// hideObject carries a number that decides who reacts: 0 hides the item and the pop-up but not the
// coin, and -1 hides the coin as well.
TEST_F(PickupTest, BossDeathClearsPickupsAndPopupsButLeavesCoins) {
    Pool<Coin> coins(Coin::Template());
    Pool<Item> items(Item::Template());
    Pool<Score> scores(Score::Template());
    Coin* coin = coins.Spawn();
    coin->rigid2D->SetGravityScale(0.0f);
        coin->rigid2D->SetAngularDrag(0.0f);
    coin->Init({0.0f, 3.0f});
    Item* item = items.Spawn();
    item->Init(static_cast<int>(TypeBonus::Shield), {0.0f, 3.0f, 0.0f});
    Score* score = scores.Spawn();
    score->Init({0.0f, 3.0f}, 10);

    GameManager::hideObject.Raise(0);
    EXPECT_TRUE(coin->gameObject().activeSelf());
    EXPECT_FALSE(item->gameObject().activeSelf());
    EXPECT_FALSE(score->gameObject().activeSelf());

    GameManager::hideObject.Raise(-1);
    EXPECT_FALSE(coin->gameObject().activeSelf());
}

// The companion to the test above: -1 alone must be enough for items and pop-ups, without a 0
// raised before it.
TEST_F(PickupTest, ScreenChangeClearsPickupsAndPopups) {
    Pool<Item> items(Item::Template());
    Pool<Score> scores(Score::Template());
    Item* item = items.Spawn();
    item->Init(0, {0.0f, 0.0f, 0.0f});
    Score* score = scores.Spawn();
    score->Init({0.0f, 0.0f}, 10);
    GameManager::hideObject.Raise(-1);
    EXPECT_FALSE(item->gameObject().activeSelf());
    EXPECT_FALSE(score->gameObject().activeSelf());
}

TEST_F(PickupTest, UpgradeFallsSixTimesAsFastAsOtherPickups) {
    Pool<Item> items(Item::Template());
    Item* upgrade = items.Spawn();
    upgrade->Init(static_cast<int>(TypeBonus::Upgrade), {-1.0f, 5.0f, 0.0f});
    Item* pet = items.Spawn();
    pet->Init(static_cast<int>(TypeBonus::Pet2), {1.0f, 5.0f, 0.0f});
    EXPECT_EQ(pet->_settings.SpriteRender->spriteName(), "pickup/pet2");
    Run(1.0f);
    // Both start at y = 5. After one second the upgrade has fallen 6 units to -1 and the pet 1
    // unit to 4.
    EXPECT_NEAR(upgrade->transform().position().y, 5.0f - 6.0f, 1e-3f);
    EXPECT_NEAR(pet->transform().position().y, 5.0f - 1.0f, 1e-3f);
    // After 1.6 s more the upgrade would stand at -1 - 9.6 = -10.6, past the limit, while the pet
    // is only at 2.4.
    Run(1.6f);  // the upgrade passes -10
    EXPECT_FALSE(upgrade->gameObject().activeSelf());
    EXPECT_TRUE(pet->gameObject().activeSelf());
}

TEST_F(PickupTest, EachKindCallsItsShipOperationOnlyForTheShip) {
    Pool<Item> items(Item::Template());
    // Indexed by the kind passed to Init. The empty entry at 4 is a kind that is collected without
    // any call to the ship.
    const std::vector<std::string> expected = {
        "pet0", "pet1", "upgrade", "shield", "", "special",
        "bullet6", "bullet7", "bullet8", "bullet9", "bullet10"};
    Toucher({0.0f, 0.0f}, "Enemy");
    engine::GameObject& ship = Toucher({0.0f, 0.0f}, "Player");
    // The ship is switched off until each item has spent a tick touching only the enemy-tagged
    // body. Both bodies stand in the same place, so the tag alone separates the two halves of each
    // round.
    ship.SetActive(false);
    for (int kind = 0; kind <= 10; ++kind) {
        // Drops the call recorded for the previous kind, so each round compares only its own.
        shipCalls.clear();
        Item* item = items.Spawn();
        item->Init(kind, {0.0f, 0.0f, 0.0f});
        engine.Tick();
        EXPECT_TRUE(item->gameObject().activeSelf()) << kind;
        EXPECT_TRUE(shipCalls.empty()) << kind;
        ship.SetActive(true);
        engine.Tick();
        EXPECT_FALSE(item->gameObject().activeSelf()) << kind;
        std::vector<std::string> want;
        // An empty name becomes an empty list, so a kind without a call must record nothing at
        // all.
        if (!expected[static_cast<size_t>(kind)].empty()) want.push_back(expected[static_cast<size_t>(kind)]);
        EXPECT_EQ(shipCalls, want) << kind;
        // Switched off again before the next item appears at the same spot, or that item would be
        // collected in its first tick.
        ship.SetActive(false);
    }
}

TEST_F(PickupTest, UpgradeSoundsThePowerUpAndMaxPowerOnlyTheItemCue) {
    Pool<Item> items(Item::Template());
    const SoundManager::Clips& clips = SoundManager::instance()->clips;
    Item* upgrade = items.Spawn();
    upgrade->Init(static_cast<int>(TypeBonus::Upgrade), {0.0f, 0.0f, 0.0f});
    // Set 0.1 lower because an upgrade falls 6 / 60 = 0.1 in the one tick that follows.
    Toucher({0.0f, -0.1f}, "Player");
    engine.Tick();
    EXPECT_TRUE(Played(clips.clipUpgrade));
    // Also shows that the item cue is not yet set, so finding it later proves that the second
    // pickup set it.
    EXPECT_FALSE(Played(clips.clipItem));

    Item* maxPower = items.Spawn();
    // Two units to the side, apart from the first ship, which is still in the scene.
    maxPower->Init(static_cast<int>(TypeBonus::MaxPower), {2.0f, 0.0f, 0.0f});
    // Forgets the call made by the upgrade, so the empty list at the end speaks for this pickup
    // alone.
    shipCalls.clear();
    Toucher({2.0f, -0.1f}, "Player");
    engine.Tick();
    EXPECT_TRUE(Played(clips.clipItem));
    EXPECT_FALSE(maxPower->gameObject().activeSelf());
    EXPECT_TRUE(shipCalls.empty());
}

TEST_F(PickupTest, PopupFadesInCountsAtOnceAndFloatsAwayOnRealTime) {
    Pool<Score> scores(Score::Template());
    Score* score = scores.Spawn();
    score->Init({1.0f, 2.0f}, 10);
    EXPECT_EQ(score->txt->text(), "+10");
    // Init itself must set the text, the zero alpha and the score, since no tick has run yet.
    EXPECT_EQ(score->txt->color().a, 0.0f);
    EXPECT_EQ(scoreAdded, std::vector<int>{10});

    Run(0.25f);
    EXPECT_NEAR(score->transform().position().y, 2.0f, 1e-5f);  // the float waits 0.3 s
    Run(0.75f);
    EXPECT_NEAR(score->txt->color().a, 1.0f, 1e-3f);

    // A panel stops game time: the float still ends and hides the pop-up.
    engine.time().SetTimeScale(0.0f);
    // This reaches 1.8 s after Init, of which the last 0.8 s pass with game time at 0. The pop-up
    // must still have risen its full 0.5, from 2.0 to 2.5.
    Run(0.8f);
    EXPECT_FALSE(score->gameObject().activeSelf());
    EXPECT_NEAR(score->transform().position().y, 2.5f, 1e-4f);
}

TEST_F(PickupTest, ReusedPopupRestartsItsTweensFromTheNewPlace) {
    Pool<Score> scores(Score::Template());
    Score* score = scores.Spawn();
    score->Init({0.0f, 0.0f}, 10);
    Run(1.0f);
    // Init is called on a pop-up that is still active and part of the way through its tweens, so
    // it has to stop them before starting again.
    score->Init({2.0f, -1.0f}, 25);
    EXPECT_EQ(score->txt->text(), "+25");
    EXPECT_EQ(score->txt->color().a, 0.0f);
    Run(1.0f);
    // Two seconds after the first Init. The test before this one has a pop-up gone by 1.8 s, so a
    // first float left running would have hidden this one by now.
    EXPECT_TRUE(score->gameObject().activeSelf());  // the first float was stopped with its end
    Run(0.9f);
    EXPECT_FALSE(score->gameObject().activeSelf());
    // Measured from the second place: -1 + 0.5. Any leftover of the first float would show here.
    EXPECT_NEAR(score->transform().position().y, -0.5f, 1e-4f);
    EXPECT_NEAR(score->transform().position().x, 2.0f, 1e-5f);
    EXPECT_EQ(scoreAdded, (std::vector<int>{10, 25}));
}

}  // namespace
