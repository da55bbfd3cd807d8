/*
 * Runs a whole engine tick by tick and checks which enter hooks reach which colliders, and in what
 * order. Tests place colliders through the fixture, whose named objects carry a recorder that
 * writes into one shared log; a tick steps physics and delivers the hooks, and TakeLog() empties
 * the log, so each expectation covers only what happened since the last one. Moves, layer changes
 * and enabling are made between ticks or inside a callback to show when a contact ends, begins
 * again or is dropped. Crowd colliders have no recorder, so they add load without adding log
 * entries.
 */
#include "engine/time/Time.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace physics_test {
namespace {

using engine::Vector2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

using ContactTest = PhysicsTest;

TEST_F(ContactTest, TriggerOnEitherSideGivesTriggerHooksToBothSides) {
    struct Case {
        bool aTrigger, bTrigger;
        const char* kind;
    };
    const Case cases[] = {
        {false, false, "collision"},
        {true, false, "trigger"},
        {false, true, "trigger"},
        {true, true, "trigger"},
    };
    std::vector<std::string> expected;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        std::string a = Numbered("a", i), b = Numbered("b", i);
        // Cases sit 10 apart on x so that they cannot meet each other. Within a case the box
        // reaches x + 0.5 and the circle starts at x + 0.3, an overlap of 0.2.
        Vector2 at{10.0f * static_cast<float>(i), 0.0f};
        Box(a, "Default", at).isTrigger = c.aTrigger;
        Circle(b, "Default", at + Vector2{0.8f, 0.0f}).isTrigger = c.bTrigger;
        // The box is made first, so its side is expected first: case 1 gives "a1<trigger b1" and
        // then "b1<trigger a1".
        expected.push_back(a + "<" + c.kind + " " + b);
        expected.push_back(b + "<" + c.kind + " " + a);
    }
    engine.Tick();
    EXPECT_EQ(TakeLog(), expected);
}

// Every pair overlaps in the same way, so the layers alone decide whether a row reports. Both
// names carry the row index, so a same-layer row has two objects of one name: row 10 expects
// "Default10<collision Default10" twice.
TEST_F(ContactTest, LayerMatrixDecidesWhichPairsReport) {
    struct Case {
        const char* a;
        const char* b;
        bool reports;
    };
    const Case cases[] = {
        {"Enemy", "Enemy", false},         {"PlayerBullet", "PlayerBullet", false},
        {"Player", "PlayerBullet", false}, {"Item", "Default", false},
        {"Item", "Item", false},           {"Item", "Enemy", false},
        {"Item", "PlayerBullet", false},   {"Item", "Player", true},
        {"PlayerBullet", "Enemy", true},   {"Player", "Enemy", true},
        {"Default", "Default", true},      {"Default", "Enemy", true},
    };
    std::vector<std::string> expected;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        std::string a = Numbered(c.a, i), b = Numbered(c.b, i);
        Vector2 at{0.0f, 10.0f * static_cast<float>(i)};
        Circle(a, c.a, at);
        // The centres are 0.5 apart and the radii add up to 1, so a silent row cannot be put down
        // to a missed overlap.
        Circle(b, c.b, at + Vector2{0.5f, 0.0f});
        if (c.reports) {
            expected.push_back(a + "<collision " + b);
            expected.push_back(b + "<collision " + a);
        }
    }
    engine.Tick();
    EXPECT_EQ(TakeLog(), expected);
}

TEST_F(ContactTest, BeginsOncePerOverlapAndAgainAfterSeparating) {
    Circle("ship", "Player", {0, 0});
    engine::CircleCollider2D& enemy = Circle("enemy", "Enemy", {0.5f, 0});
    // Five steps over an unchanged overlap must still log one entry for each side.
    for (int i = 0; i < 5; ++i) engine.Tick();
    EXPECT_THAT(TakeLog(), ElementsAre("ship<collision enemy", "enemy<collision ship"));

    enemy.transform().SetPosition({5, 0});
    engine.Tick();
    // The recorder logs enter hooks only, so the end of the contact shows up as silence here and
    // as a fresh begin further down.
    engine.Tick();
    EXPECT_THAT(TakeLog(), IsEmpty());

    // 0.9 is just inside the summed radii of 1.0, so the pair overlaps again by 0.1.
    enemy.transform().SetPosition({0.9f, 0});
    engine.Tick();
    engine.Tick();
    EXPECT_THAT(TakeLog(), ElementsAre("ship<collision enemy", "enemy<collision ship"));
}

TEST_F(ContactTest, StillCollidersWakeForAMoveMadeBeforeAQuery) {
    Circle("ship", "Player", {0, 0});
    engine::CircleCollider2D& enemy = Circle("enemy", "Enemy", {5, 0});
    for (int i = 0; i < 3; ++i) engine.Tick();
    // Both stood still, so both sleep in Box2D. The move is copied into Box2D by the query; the
    // step must still test the pair.
    enemy.transform().SetPosition({0.5f, 0});
    // The enemy now spans x from 0 to 1 while the ship ends at 0.5, so at 0.9 only the enemy can
    // answer. The query has to run before the tick, since it is what takes the move over ahead of
    // the step.
    EXPECT_EQ(physics().OverlapCircle({0.9f, 0}, 0.05f), &enemy);
    engine.Tick();
    EXPECT_THAT(TakeLog(), ElementsAre("ship<collision enemy", "enemy<collision ship"));
    // The same parting and return again, this time with no query in between, so that the step
    // itself has to pick up both moves.
    enemy.transform().SetPosition({5, 0});
    engine.Tick();
    enemy.transform().SetPosition({0.5f, 0});
    engine.Tick();
    EXPECT_THAT(TakeLog(), ElementsAre("ship<collision enemy", "enemy<collision ship"));
}

TEST_F(ContactTest, DisabledColliderAndInactiveObjectTakePartInNothing) {
    Circle("ship", "Player", {0, 0});
    // Both enemies overlap the ship and also each other, but Enemy and Enemy do not touch, so only
    // contacts with the ship can appear in the log.
    engine::CircleCollider2D& disabled = Circle("disabled", "Enemy", {0.2f, 0});
    engine::CircleCollider2D& hidden = Circle("hidden", "Enemy", {-0.2f, 0});
    disabled.SetEnabled(false);
    hidden.gameObject().SetActive(false);
    for (int i = 0; i < 3; ++i) engine.Tick();
    EXPECT_THAT(TakeLog(), IsEmpty());
    EXPECT_EQ(physics().activeColliderCount(), 1);

    // Coming back while still overlapping is a new contact.
    disabled.SetEnabled(true);
    hidden.gameObject().SetActive(true);
    engine.Tick();
    EXPECT_THAT(TakeLog(), ElementsAre("ship<collision disabled", "disabled<collision ship",
                                       "ship<collision hidden", "hidden<collision ship"));

    // Leaving and coming back between two steps also begins again.
    hidden.gameObject().SetActive(false);
    hidden.gameObject().SetActive(true);
    // "disabled" stayed in its contact the whole time and must keep silent; only the object that
    // left and came back begins again.
    engine.Tick();
    EXPECT_THAT(TakeLog(), ElementsAre("ship<collision hidden", "hidden<collision ship"));
}

// Contacts are ordered by the collider made first, then by the other one, and within a contact the
// earlier-made side hears first. Both enemies were made before the ship, so each is named before
// it.
TEST_F(ContactTest, DeliveryFollowsColliderCreationNotEnableOrder) {
    engine::CircleCollider2D& first = Circle("first", "Enemy", {0, 0});
    Circle("second", "Enemy", {0, 0});
    Circle("ship", "Player", {0, 0});
    // Re-joining moves "first" behind the others inside Box2D; creation order still rules.
    first.SetEnabled(false);
    first.SetEnabled(true);
    engine.Tick();
    EXPECT_THAT(TakeLog(), ElementsAre("first<collision ship", "ship<collision first",
                                       "second<collision ship", "ship<collision second"));
}

TEST_F(ContactTest, BulletDeactivatedByItsFirstHitCannotHitASecondEnemy) {
    Circle("enemy1", "Enemy", {0, 0});
    Circle("enemy2", "Enemy", {0.4f, 0});
    // With radius 0.1 at x = 0.2 the bullet lies inside both enemies, so one step finds two
    // contacts and the second is still pending when the first is delivered.
    engine::CircleCollider2D& bullet = Circle("bullet", "PlayerBullet", {0.2f, 0}, 0.1f);
    bullet.isTrigger = true;
    // The bullet is active again when the callback returns, so a check of its active state alone
    // would let the contact with enemy2 through. Having left in between must be enough to drop it.
    Recorder(bullet.gameObject()).react = [&](engine::Collider&) {
        // Back to the pool and straight out again far away, all within the callback.
        bullet.gameObject().SetActive(false);
        bullet.transform().SetPosition({20, 0});
        bullet.gameObject().SetActive(true);
    };
    engine.Tick();
    EXPECT_THAT(TakeLog(), ElementsAre("enemy1<trigger bullet", "bullet<trigger enemy1"));
    engine.Tick();
    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(ContactTest, CallbackThatDeactivatesOthersDropsTheirPendingContacts) {
    // Radius 2 covers all three enemies, at x = 0, 0.5 and 1, so three contacts wait in the same
    // step.
    engine::CircleCollider2D& bomb = Circle("bomb", "Player", {0, 0}, 2.0f);
    std::vector<engine::GameObject*> enemies;
    for (size_t i = 0; i < 3; ++i)
        enemies.push_back(
            &Circle(Numbered("enemy", i), "Enemy", {0.5f * static_cast<float>(i), 0}).gameObject());
    // The bomb was made first and hears first, so enemy0 is already inactive when its own hook for
    // this contact comes due.
    Recorder(bomb.gameObject()).react = [&](engine::Collider&) {
        for (engine::GameObject* e : enemies) e->SetActive(false);
    };
    engine.Tick();
    // The contact under way still reaches both sides; the later ones are dropped.
    EXPECT_THAT(TakeLog(), ElementsAre("bomb<collision enemy0", "enemy0<collision bomb"));
    EXPECT_EQ(physics().activeColliderCount(), 1);
}

TEST_F(ContactTest, CollidersMadeOrFreedAroundContactsAreSafe) {
    engine.RegisterScene("field", [&](engine::Scene&) {
        Circle("ship", "Player", {0, 0});
        Circle("enemy", "Enemy", {0.5f, 0});
    });
    engine.RegisterScene("empty", [](engine::Scene&) {});
    engine.LoadScene("field");

    // A callback spawns a collider on the spot and asks for a scene load: the spawned one begins
    // its contact at the next step, and the load frees every collider at the end of the tick.
    bool spawned = false;
    // The ship is looked up before any tick has run, which relies on LoadScene having built the
    // scene at once when called outside a tick.
    engine::GameObject* ship = engine.scene().Find("ship");
    ASSERT_NE(ship, nullptr);
    Recorder(*ship).react = [&](engine::Collider&) {
        if (spawned) return;
        spawned = true;
        // The spark overlaps the old enemy too, but both are on Enemy, so only the ship meets it.
        // Being a trigger, it leaves entries that cannot be confused with the first contact.
        Circle("spark", "Enemy", {0, 0}).isTrigger = true;
    };
    engine.Tick();
    EXPECT_THAT(TakeLog(), ElementsAre("ship<collision enemy", "enemy<collision ship"));
    // The ship hears before the spark, so the load is requested halfway through a contact. The
    // spark's entry is still expected, which means the colliders must live until delivery is over.
    Recorder(*ship).react = [&](engine::Collider&) { engine.LoadScene("empty"); };
    engine.Tick();
    EXPECT_THAT(TakeLog(), ElementsAre("ship<trigger spark", "spark<trigger ship"));
    EXPECT_EQ(physics().activeColliderCount(), 0);
    engine.Tick();
    EXPECT_THAT(TakeLog(), IsEmpty());
}

// The wingman is on Player as well and does touch the shield, so the layers permit Player with
// Player. The silence between ship and shield therefore comes from their sharing one tree.
TEST_F(ContactTest, CollidersOfOneObjectTreeNeverTouchEachOther) {
    engine::CircleCollider2D& ship = Circle("ship", "Player", {0, 0});
    engine::GameObject& shield = engine.scene().CreateObject("shield", &ship.transform());
    shield.layer = Layer("Player");
    shield.AddComponent<ContactRecorder>(log);
    shield.AddComponent<engine::CircleCollider2D>(1.0f).isTrigger = true;
    // It spans x from 0.7 to 0.9, outside the ship's radius of 0.5 and inside the shield's 1.0, so
    // it can meet the shield alone.
    Circle("wingman", "Player", {0.8f, 0}, 0.1f);
    engine.Tick();
    EXPECT_THAT(TakeLog(), ElementsAre("shield<trigger wingman", "wingman<trigger shield"));
}

TEST_F(ContactTest, LayerChangedAtRunTimeIsUsedFromTheNextStep) {
    engine::CircleCollider2D& a = Circle("a", "Enemy", {0, 0});
    Circle("b", "Enemy", {0.5f, 0});
    engine.Tick();
    EXPECT_THAT(TakeLog(), IsEmpty());

    a.gameObject().layer = Layer("Player");
    engine.Tick();
    EXPECT_THAT(TakeLog(), ElementsAre("a<collision b", "b<collision a"));

    // Back to a pair that never touches: the contact ends, so returning to Player begins anew.
    a.gameObject().layer = Layer("Enemy");
    engine.Tick();
    a.gameObject().layer = Layer("Player");
    engine.Tick();
    EXPECT_THAT(TakeLog(), ElementsAre("a<collision b", "b<collision a"));
}

TEST_F(ContactTest, EveryPairAroundACrowdBeginsExactlyOnce) {
    // Crowds of Enemy and Item colliders elsewhere; each collider still meets everything it
    // touches, once, whether it was made before or after the crowds were.
    Crowd("Enemy", 300, {1000, 0});
    Crowd("Item", 20, {-1000, 0});
    Circle("ship", "Player", {0, 0});
    Circle("bullet", "PlayerBullet", {0, 0});
    Circle("plain", "Default", {0, 0});
    Circle("coin", "Item", {0, 0});
    std::vector<std::string> expected;
    // Adds both entries of a contact, with the side that was made first in front.
    auto pair = [&](const std::string& a, const std::string& b) {
        expected.push_back(a + "<collision " + b);
        expected.push_back(b + "<collision " + a);
    };
    engine.Tick();
    // Four colliders on one spot form six pairs. The layers rule out ship with bullet, bullet with
    // coin and plain with coin, which leaves these three.
    pair("ship", "plain");
    pair("ship", "coin");
    pair("bullet", "plain");
    EXPECT_EQ(TakeLog(), expected);

    expected.clear();
    for (size_t i = 0; i < 4; ++i) Circle(Numbered("enemy", i), "Enemy", {0, 0});
    // Each of the three older colliders meets the four new enemies in turn, 12 contacts and 24
    // entries. The coin is missing because Item and Enemy do not touch, and the enemies ignore one
    // another.
    for (const char* other : {"ship", "bullet", "plain"})
        for (size_t i = 0; i < 4; ++i) pair(other, Numbered("enemy", i));
    engine.Tick();
    EXPECT_EQ(TakeLog(), expected);
    engine.Tick();
    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(ContactTest, ContactsGoOnWhenTheCrowdChangesLayer) {
    // Rows of 32 at a spacing of 3 put this crowd between x = 1000 and 1093, far out of reach of
    // the colliders around the origin.
    Crowd("Enemy", 300, {1000, 0});
    Circle("enemy", "Enemy", {0, 0});
    Circle("ship", "Player", {0.5f, 0});
    engine::CircleCollider2D& bullet = Circle("bullet", "PlayerBullet", {-0.5f, 0});
    engine.Tick();
    EXPECT_THAT(TakeLog(), ElementsAre("enemy<collision ship", "ship<collision enemy",
                                       "enemy<collision bullet", "bullet<collision enemy"));

    // Now the bullets outnumber the enemies. Ongoing contacts do not begin again; new ones
    // still begin.
    Crowd("PlayerBullet", 700, {-1000, 0});
    engine.Tick();
    EXPECT_THAT(TakeLog(), IsEmpty());
    bullet.transform().SetPosition({5, 0});
    // A step must see the bullet apart from the enemy, or there would be no second begin to
    // observe. The ship stays where it is, so its contact adds nothing to the log.
    engine.Tick();
    bullet.transform().SetPosition({-0.5f, 0});
    engine.Tick();
    EXPECT_THAT(TakeLog(), ElementsAre("enemy<collision bullet", "bullet<collision enemy"));
}

TEST_F(ContactTest, ContactGoesOnThroughALayerChangeThatStillTouches) {
    // Player and Enemy both touch Default, so the contact neither ends nor begins again.
    Crowd("Enemy", 300, {1000, 0});
    engine::CircleCollider2D& shifter = Circle("shifter", "Player", {0, 0});
    engine::CircleCollider2D& plain = Circle("plain", "Default", {0.5f, 0});
    engine.Tick();
    EXPECT_THAT(TakeLog(), ElementsAre("shifter<collision plain", "plain<collision shifter"));
    shifter.gameObject().layer = Layer("Enemy");
    engine.Tick();
    shifter.gameObject().layer = Layer("Player");
    // Both circles cover x = 0.2, and shifter is returned because it was made first. The query
    // also comes between the layer change and the step, and must not disturb the ongoing contact.
    EXPECT_THAT(physics().OverlapCircle({0.2f, 0}, 0.01f), &shifter);
    engine.Tick();
    EXPECT_THAT(TakeLog(), IsEmpty());

    plain.transform().SetPosition({5, 0});
    engine.Tick();
    // The pair has been apart for one step. Layer and position now change together before the next
    // one, which must report one new contact.
    shifter.gameObject().layer = Layer("Enemy");
    plain.transform().SetPosition({0.5f, 0});
    engine.Tick();
    EXPECT_THAT(TakeLog(), ElementsAre("shifter<collision plain", "plain<collision shifter"));
}

TEST_F(ContactTest, BulletMovedAcrossTheFieldTouchesOnlyWhereItLands) {
    Circle("old", "Enemy", {0, 0});
    Circle("new", "Enemy", {6, 0});
    engine::CircleCollider2D& bullet = Circle("bullet", "PlayerBullet", {0.2f, 0}, 0.1f);
    engine.Tick();
    EXPECT_THAT(TakeLog(), ElementsAre("old<collision bullet", "bullet<collision old"));
    // A pool hands it out again far away; it must not sweep or linger where it was.
    bullet.transform().SetPosition({-6, 0});
    engine.Tick();
    // The jump from -6 to 6.2 passes right over "old" at 0, so a swept test would log it. The
    // landing point lies inside "new", which spans 5.5 to 6.5.
    bullet.transform().SetPosition({6.2f, 0});
    engine.Tick();
    EXPECT_THAT(TakeLog(), ElementsAre("new<collision bullet", "bullet<collision new"));
}

TEST_F(ContactTest, NothingIsDeliveredWhileTimeStands) {
    Circle("ship", "Player", {0, 0});
    Circle("enemy", "Enemy", {0.5f, 0});
    engine.time().SetTimeScale(0.0f);
    for (int i = 0; i < 3; ++i) engine.Tick();
    EXPECT_THAT(TakeLog(), IsEmpty());
    // The overlap was there all along while time stood, and it must be reported once time runs
    // again instead of being lost.
    engine.time().SetTimeScale(1.0f);
    engine.Tick();
    EXPECT_THAT(TakeLog(), UnorderedElementsAre("ship<collision enemy", "enemy<collision ship"));
}

}  // namespace
}  // namespace physics_test
