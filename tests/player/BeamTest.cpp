#include "ShipFixture.h"

#include "bosses/Boss.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/LightningBolt.h"
#include "engine/scene/Transform.h"
#include "player/Player2.h"

#include <optional>
#include <string>

namespace {

// Adds a beam body with known damage numbers to the ship fixture.
class BeamTest : public ShipFixture {
protected:
    Player2* beam = nullptr;

    void SetUp() override {
        // The base has to run first, as the body is built on what it sets up.
        ShipFixture::SetUp();
        GunTables tables = Shipped();
        // Round numbers replace the shipped ones before the body is made, so the expected damage
        // below does not change when the game is rebalanced.
        tables.character2.DamageLevels = {0.1f, 0.2f, 0.3f};
        beam = &Body<Player2>(TypeCharacter::Character2, tables);
    }

    void Fly(engine::Vector3 at) { shipObject->transform().SetPosition(at); }
    engine::Vector3 Target() const { return beam->trnTarget->position(); }
};

// The beam searches a column 3 wide and 11 tall centred on (ship x, 0): it finds targets below
// the ship as well as above, and none beyond the column, whatever the ship's height.
TEST_F(BeamTest, StrikesATargetInItsColumn) {
    struct Case {
        const char* name;
        engine::Vector3 ship;
        engine::Vector3 enemy;
        bool hit;
    } cases[] = {
        {"above, at the column's edge", {0, -5, 0}, {-1.4f, 2, 0}, true},
        {"below the ship, near the bottom", {0, -5, 0}, {1.4f, -5.4f, 0}, true},
        {"below a high ship", {0, 3, 0}, {0, -5, 0}, true},
        {"the column follows the ship", {2, 0, 0}, {3.4f, 1, 0}, true},
        {"just outside the width", {0, -5, 0}, {1.6f, 2, 0}, false},
        {"above the column's top", {0, -5, 0}, {0, 5.6f, 0}, false},
        {"under the column's bottom", {0, -5, 0}, {0, -5.7f, 0}, false},
    };
    beam->Attack(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fly(c.ship);
        Enemy& enemy = MakeEnemy(c.enemy);
        Run(10);
        if (c.hit) {
            EXPECT_EQ(beam->rayhit2d.collider->gameObject().GetComponent<Enemy>(), &enemy);
            EXPECT_NEAR(enemy._health, 100.0f - 10 * 0.1f, 1e-4f);
            // The bolts end on the enemy's centre point, not its origin.
            EXPECT_NEAR(Target().x, c.enemy.x, 1e-5f);
            EXPECT_NEAR(Target().y, c.enemy.y + 0.3f, 1e-5f);
        } else {
            EXPECT_FALSE(beam->rayhit2d);
            EXPECT_FLOAT_EQ(enemy._health, 100.0f);
            EXPECT_NEAR(Target().x, c.ship.x, 1e-5f);
            EXPECT_NEAR(Target().y, Player2::kMissY, 1e-5f);
        }
        enemy.gameObject().SetActive(false);
    }
}

// The layer "Enemy" holds the enemies' projectiles as well: the beam passes through them and
// strikes the enemy or boss nearest the ship, whichever was made first.
TEST_F(BeamTest, StrikesTheNearestEnemyPastProjectiles) {
    Fly({0, -5, 0});
    beam->Attack(true);
    engine::GameObject& shot = engine.scene().CreateObject("enemy bullet");
    shot.layer = engine::Physics::NameToLayer("Enemy");
    shot.transform().SetPosition({0.2f, -3.0f, 0});
    shot.AddComponent<engine::CircleCollider2D>(0.1f).isTrigger = true;
    Enemy& far = MakeEnemy({0, 4, 0});
    Enemy& near = MakeEnemy({-1, 0, 0});
    Run(5);
    EXPECT_EQ(beam->rayhit2d.collider->gameObject().GetComponent<Enemy>(), &near);
    EXPECT_NEAR(near._health, 100.0f - 5 * 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(far._health, 100.0f);
    EXPECT_NEAR(Target().x, -1.0f, 1e-5f);

    // Only the projectile left in the column: nothing is struck.
    near.gameObject().SetActive(false);
    far.gameObject().SetActive(false);
    Run(1);
    EXPECT_FALSE(beam->rayhit2d);
    EXPECT_NEAR(Target().y, Player2::kMissY, 1e-5f);
}

TEST_F(BeamTest, StrikesABossAtItsCentre) {
    engine::GameObject& o = engine.scene().CreateObject("boss");
    o.layer = engine::Physics::NameToLayer("Enemy");
    o.transform().SetPosition({0.5f, 3.0f, 0});
    o.AddComponent<engine::CircleCollider2D>(1.0f).isTrigger = true;
    auto& boss = o.AddComponent<Boss>();
    // The centre is a child of the boss, so its place follows the boss: 3.0 - 0.5 gives the 2.5
    // expected below, at the same x.
    boss.trnCenter = &engine.scene().CreateObject("centre", &o.transform()).transform();
    boss.trnCenter->SetLocalPosition({0.0f, -0.5f, 0.0f});
    boss._health = 50.0f;
    Fly({0, -5, 0});
    beam->Attack(true);
    Run(5);
    EXPECT_NEAR(boss._health, 50.0f - 5 * 0.1f, 1e-4f);
    EXPECT_NEAR(Target().x, 0.5f, 1e-5f);
    EXPECT_NEAR(Target().y, 2.5f, 1e-5f);
}

// Damage per frame follows the gun level, held to the table.
TEST_F(BeamTest, DamageFollowsTheGunLevel) {
    // A level of 1 reads the first entry of the table. 0 is raised to that entry, and 9 is held to
    // the last of the three.
    struct Case {
        int countBullet;
        float damage;
    } cases[] = {{0, 0.1f}, {1, 0.1f}, {2, 0.2f}, {3, 0.3f}, {9, 0.3f}};
    Fly({0, -5, 0});
    beam->Attack(true);
    Enemy& enemy = MakeEnemy({0, 0, 0}, 1000.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE("_countBullet " + std::to_string(c.countBullet));
        ship->_countBullet = c.countBullet;
        EXPECT_FLOAT_EQ(beam->_damage(), c.damage);
        // The same enemy is struck in every case, so each frame's damage is measured as a
        // difference from the health just before it.
        const float before = enemy._health;
        Run(1);
        EXPECT_NEAR(before - enemy._health, c.damage, 1e-4f);
    }
}

// No fire, no strike: the end point stays where it was and nothing is damaged.
TEST_F(BeamTest, RestsWhileTheShipHoldsFire) {
    // No Attack call is made: a body fresh from the fixture has to hold its fire by itself.
    Fly({0, -5, 0});
    Enemy& enemy = MakeEnemy({0, 0, 0});
    // Read after the ship has moved, so the move cannot be mistaken for the beam changing its end
    // point.
    const engine::Vector3 rest = Target();
    Run(10);
    EXPECT_FLOAT_EQ(enemy._health, 100.0f);
    EXPECT_EQ(Target(), rest);
    EXPECT_FALSE(beam->audioSource->enabled());
}

// A panel holding game time at 0 holds the beam too: no damage is dealt in frozen frames.
TEST_F(BeamTest, HoldsWhileGameTimeStands) {
    Fly({0, -5, 0});
    beam->Attack(true);
    Enemy& enemy = MakeEnemy({0, 0, 0});
    Run(2);
    const float struck = enemy._health;
    // Proves the beam was striking before time stops; otherwise the unchanged health below would
    // show nothing.
    ASSERT_LT(struck, 100.0f);
    engine.time().SetTimeScale(0.0f);
    Run(30);
    EXPECT_FLOAT_EQ(enemy._health, struck);
    // The sound stays on during the hold, since only the strike waits for game time.
    EXPECT_TRUE(beam->audioSource->enabled());
    engine.time().SetTimeScale(1.0f);
    Run(1);
    // Exactly one frame's damage: the thirty frozen frames must not be made up for afterwards.
    EXPECT_NEAR(enemy._health, struck - 0.1f, 1e-4f);
}

// What each switch does to the bolts, the glows, the muzzle and the looping sound.
TEST_F(BeamTest, SwitchesDriveBoltsGlowsAndSound) {
    auto boltsDrawing = [this] {
        for (engine::LightningBolt* bolt : beam->_lighnings)
            if (bolt->manualMode()) return false;
        return true;
    };
    auto glowsShown = [this] {
        for (engine::GameObject* glow : beam->_effectsLighning)
            if (!glow->activeSelf()) return false;
        return true;
    };
    struct State {
        bool attack, bolts, glows, gun, sound;
    };
    auto expect = [&](const State& s) {
        EXPECT_EQ(PlayerController::_isAttack, s.attack);
        EXPECT_EQ(boltsDrawing(), s.bolts);
        EXPECT_EQ(glowsShown(), s.glows);
        EXPECT_EQ(beam->gun->activeSelf(), s.gun);
        EXPECT_EQ(beam->audioSource->enabled(), s.sound);
    };
    Fly({0, -5, 0});
    beam->Attack(true);
    Run(3);
    {
        SCOPED_TRACE("firing");
        expect({true, true, true, true, true});
        for (engine::LightningBolt* bolt : beam->_lighnings) EXPECT_FALSE(bolt->segments().empty());
    }
    GameManager::hideObject.Raise(0);
    {
        SCOPED_TRACE("a boss died: the drawn bolts go, the beam stays on and is seen again");
        for (engine::LightningBolt* bolt : beam->_lighnings) EXPECT_TRUE(bolt->segments().empty());
        expect({true, true, true, true, true});
        Run(Ticks(0.1f));  // the next bolt comes after the bolts' interval
        for (engine::LightningBolt* bolt : beam->_lighnings) EXPECT_FALSE(bolt->segments().empty());
    }
    beam->Attack(false);
    {
        SCOPED_TRACE("fire stopped: the muzzle object is left as it was");
        expect({false, false, false, true, false});
    }
    GameManager::hideObject.Raise(-1);
    {
        SCOPED_TRACE("the screen is left: the muzzle is put away");
        expect({false, false, false, false, false});
    }
    beam->Attack(true);
    Run(1);
    {
        SCOPED_TRACE("firing again brings the muzzle back");
        expect({true, true, true, true, true});
    }
    beam->Init(true);
    {
        SCOPED_TRACE("shown again: the start of a life holds fire");
        expect({false, false, false, true, false});
    }
    beam->Attack(true);
    beam->Init(false);
    {
        SCOPED_TRACE("hidden while another body flies: the beam is off, the ship's fire is left");
        EXPECT_FALSE(beam->gameObject().activeSelf());
        expect({true, false, false, true, false});
    }
}

// The loop follows the play switch for looping sounds (a panel silences it until it closes,
// while the beam is on all along), the sound switch, and on pause and resume the sound
// manager's switch.
TEST_F(BeamTest, LoopingSoundFollowsTheSwitches) {
    engine::AudioSource& loop = *beam->audioSource;
    Fly({0, -5, 0});
    beam->Attack(true);
    Run(1);
    EXPECT_TRUE(loop.enabled());
    EXPECT_EQ(loop.clip()->name(), "sounds/lightning");

    GameManager::audioSetting.Raise(false);
    EXPECT_FALSE(loop.enabled());
    Run(30);
    EXPECT_FALSE(loop.enabled()) << "the open panel keeps it silent";
    beam->Attack(true);
    EXPECT_FALSE(loop.enabled()) << "also when the fire starts again behind the panel";
    GameManager::audioSetting.Raise(true);
    EXPECT_TRUE(loop.enabled());
    beam->Attack(false);
    GameManager::audioSetting.Raise(false);
    GameManager::audioSetting.Raise(true);
    EXPECT_FALSE(loop.enabled()) << "a closing panel gives no voice to a beam that is off";
    beam->Attack(true);

    GameManager::soundSetting.Raise(false);
    EXPECT_TRUE(loop.mute());
    GameManager::soundSetting.Raise(true);
    EXPECT_FALSE(loop.mute());

    const bool saved = SoundManager::stateSound;
    for (bool on : {false, true}) {
        SoundManager::stateSound = on;
        engine.ApplicationPause(true);
        EXPECT_EQ(loop.mute(), !on);
        SoundManager::stateSound = !on;
        engine.ApplicationPause(false);
        EXPECT_EQ(loop.mute(), on);
    }
    SoundManager::stateSound = saved;
}

// A body made while the saved sound switch is off starts muted.
TEST_F(BeamTest, StartsMutedWhenTheSavedSoundIsOff) {
    std::optional<Info> saved = GameManager::rootData.Info;
    for (bool on : {false, true}) {
        Info info;
        info.SetSound(on);
        GameManager::rootData.Info = info;
        // The body from SetUp was made before the setting changed, so a new one is built for each
        // value.
        auto& other = Body<Player2>(TypeCharacter::Character2, Shipped());
        EXPECT_EQ(other.audioSource->mute(), !on);
    }
    // rootData is shared as well, so the saved settings go back for the tests that follow.
    GameManager::rootData.Info = saved;
}

}  // namespace
