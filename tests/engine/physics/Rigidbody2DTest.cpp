/*
 * Checks how a rigid body moves under gravity, forces and direct placement, and what that does to
 * its transform, its colliders and the contacts they report. The tests build trigger coins in the
 * fixture's engine, advance it with Tick, then read the body, the physics queries or the contact
 * log. Expected numbers rest on a step of 1/60 second and a downward pull of 9.81. TakeLog also
 * empties the log, so each call shows what came since the last one.
 */
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gmock/gmock.h>

namespace physics_test {
namespace {

using engine::ForceMode2D;
using engine::Rigidbody2D;
using engine::Vector2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Rigidbody2DTest : public PhysicsTest {
protected:
    // The collider is there before the rigidbody is added, so a body must pick up a collider that
    // already exists on its object.
    Rigidbody2D& Coin(const std::string& name, Vector2 at, float gravityScale = 1.0f) {
        engine::CircleCollider2D& collider = Circle(name, "Item", at, 0.25f);
        collider.isTrigger = true;
        Rigidbody2D& body = collider.gameObject().AddComponent<Rigidbody2D>();
        body.SetGravityScale(gravityScale);
        return body;
    }

    // Handed to the OverlapCircle overload that returns a count.
    std::vector<engine::Collider*> found;
};

TEST_F(Rigidbody2DTest, CoinFallsUnderGravityAndItsTransformFollows) {
    Rigidbody2D& coin = Coin("coin", {0, 0});
    Rigidbody2D& slow = Coin("slow", {5, 0}, 0.5f);
    coin.SetAngularVelocity(90.0f);
    // Sixty ticks make one second, so the speed reaches 9.81 and a spin of 90 degrees a second
    // turns the coin by 90 degrees. The fall is 9.81 / 3600 * 1830, about 4.987, a little more
    // than the 4.905 of continuous motion.
    for (int i = 0; i < 60; ++i) engine.Tick();

    // Box2D integrates velocity then position: after n ticks y = -g dt^2 n(n+1)/2.
    const float fallen = 9.81f / 3600.0f * 60.0f * 61.0f / 2.0f;
    EXPECT_NEAR(coin.velocity().y, -9.81f, 1e-3f);
    EXPECT_NEAR(coin.transform().position().y, -fallen, 1e-3f);
    EXPECT_NEAR(slow.transform().position().y, -fallen / 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(coin.transform().position().x, 0.0f);
    EXPECT_NEAR(coin.transform().angle(), 90.0f, 1e-2f);

    // Its collider went along with it.
    EXPECT_EQ(physics().OverlapCircle({0, -fallen}, 0.1f),
              coin.gameObject().GetComponent<engine::Collider>());
    EXPECT_EQ(physics().OverlapCircle({0, 0}, 0.1f), nullptr);
}

TEST_F(Rigidbody2DTest, ForcesAndTorquesActThroughMassAndInertia) {
    Rigidbody2D& coin = Coin("coin", {0, 0}, 0.0f);
    coin.SetMass(2.0f);
    engine.Tick();
    // A disc of radius 0.25 at mass 2 about its centre.
    ASSERT_NEAR(coin.inertia(), 0.5f * 2.0f * 0.25f * 0.25f, 1e-6f);

    coin.AddForce({4, 0}, ForceMode2D::Impulse);
    // An impulse acts at once, without a tick: 4 over mass 2 adds 2.
    EXPECT_NEAR(coin.velocity().x, 2.0f, 1e-5f);
    // The default mode waits for the next step: 120 / 2 is an acceleration of 60, which over 1/60
    // second adds 1 and takes the speed from 2 to 3.
    coin.AddForce({120, 0});
    EXPECT_NEAR(coin.velocity().x, 2.0f, 1e-5f);
    engine.Tick();
    EXPECT_NEAR(coin.velocity().x, 3.0f, 1e-4f);
    // A force lasts one step.
    engine.Tick();
    EXPECT_NEAR(coin.velocity().x, 3.0f, 1e-4f);

    coin.AddTorque(6.0f, ForceMode2D::Impulse);
    EXPECT_NEAR(coin.angularVelocity(), 6.0f / coin.inertia(), 1e-3f);
    float spin = coin.angularVelocity();
    // With an inertia of 0.0625 the impulse gave 6 / 0.0625 = 96. This torque adds 60 / 0.0625 /
    // 60 = 16 during the tick.
    coin.AddTorque(60.0f);
    engine.Tick();
    EXPECT_NEAR(coin.angularVelocity(), spin + 60.0f / coin.inertia() / 60.0f, 1e-3f);
}

TEST_F(Rigidbody2DTest, MovingTheTransformTeleportsTheBodyKeepingItsVelocity) {
    Rigidbody2D& coin = Coin("coin", {0, 0}, 0.0f);
    engine.Tick();
    coin.SetVelocity({60, 0});
    engine.Tick();
    EXPECT_NEAR(coin.transform().position().x, 1.0f, 1e-4f);

    coin.transform().SetPosition({10, 10});
    // The new place is taken over before the step moves the body: 10 plus one step of 60 / 60
    // gives 11.
    engine.Tick();
    EXPECT_NEAR(coin.transform().position().x, 11.0f, 1e-4f);
    EXPECT_NEAR(coin.transform().position().y, 10.0f, 1e-4f);
    EXPECT_NEAR(coin.velocity().x, 60.0f, 1e-4f);
}

TEST_F(Rigidbody2DTest, EachStartIsAtTheTransformAndAtRest) {
    Rigidbody2D& coin = Coin("coin", {0, 0});
    for (int i = 0; i < 10; ++i) engine.Tick();
    coin.gameObject().SetActive(false);
    // A velocity set while the object is inactive is dropped, not stored for the next start.
    coin.SetVelocity({5, 5});
    EXPECT_EQ(coin.velocity(), Vector2{});
    coin.transform().SetPosition({3, 3});
    for (int i = 0; i < 10; ++i) engine.Tick();
    EXPECT_EQ(coin.transform().position(), (engine::Vector3{3, 3, 0}));

    coin.gameObject().SetActive(true);
    // The speed gained in the first ten ticks is gone too, so the next tick shows a single step's
    // fall from rest at y = 3.
    EXPECT_EQ(coin.velocity(), Vector2{});
    engine.Tick();
    EXPECT_NEAR(coin.velocity().y, -9.81f / 60.0f, 1e-4f);
    EXPECT_NEAR(coin.transform().position().y, 3.0f - 9.81f / 3600.0f, 1e-4f);
}

TEST_F(Rigidbody2DTest, CollidersRideOnTheBodyWhileItSimulates) {
    Circle("ship", "Player", {0, -2});
    // The rigidbody comes after one collider and before another.
    Rigidbody2D& coin = Coin("coin", {0, 0});
    // Unlike the circle this box is no trigger, so the log tells the two apart. It is also
    // smaller, which is why the circle's trigger lines come first.
    auto& late = coin.gameObject().AddComponent<engine::BoxCollider2D>(Vector2{0.1f, 0.1f});
    auto& early = *coin.gameObject().GetComponent<engine::CircleCollider2D>();
    EXPECT_EQ(early.attachedRigidbody(), &coin);
    EXPECT_EQ(late.attachedRigidbody(), &coin);

    // It falls through the ship; each of its colliders touches it once, each as what it is.
    for (int i = 0; i < 60; ++i) engine.Tick();
    EXPECT_THAT(TakeLog(), ElementsAre("ship<trigger coin", "coin<trigger ship",
                                       "ship<collision coin", "coin<collision ship"));

    // Stopped, it stays where it is and its colliders stand on bodies of their own.
    coin.SetEnabled(false);
    engine::Vector3 stopped = coin.transform().position();
    for (int i = 0; i < 5; ++i) engine.Tick();
    EXPECT_EQ(coin.transform().position(), stopped);
    EXPECT_EQ(early.attachedRigidbody(), nullptr);
    // Both colliders must still be found, although neither has a rigidbody attached any more.
    EXPECT_EQ(physics().OverlapCircle(stopped.xy(), 0.01f, engine::LayerMask::Everything(), found),
              2);
}

TEST_F(Rigidbody2DTest, CoinTouchesInTheStepThatBringsItThere) {
    Circle("ship", "Player", {0, -1});
    Rigidbody2D& coin = Coin("coin", {0, 0}, 0.0f);
    coin.SetVelocity({0, -12});  // 0.2 a step: 0.8 apart after one step, 0.6 after two
    engine.Tick();
    EXPECT_THAT(TakeLog(), IsEmpty());
    engine.Tick();
    // The contact belongs to the tick that moved the coin into reach, not to the one after.
    EXPECT_THAT(TakeLog(), ElementsAre("ship<trigger coin", "coin<trigger ship"));
}

TEST_F(Rigidbody2DTest, StoppingAndRestartingTheBodyDoesNotBeginItsContactsAgain) {
    Circle("ship", "Player", {0, 0});
    Rigidbody2D& coin = Coin("coin", {0.5f, 0}, 0.0f);
    engine.Tick();
    EXPECT_THAT(TakeLog(), ElementsAre("ship<trigger coin", "coin<trigger ship"));
    // The circles overlap throughout. Moving the coin's collider to another body and back must not
    // look like a new contact.
    coin.SetEnabled(false);
    engine.Tick();
    coin.SetEnabled(true);
    engine.Tick();
    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(Rigidbody2DTest, CoinsFreedWithTheirSceneTakeTheirCollidersAlong) {
    engine.RegisterScene("field", [&](engine::Scene&) {
        Coin("coin", {0, 0});
        Rigidbody2D& stopped = Coin("stopped", {1, 0});
        stopped.SetEnabled(false);
        Coin("hidden", {2, 0}).gameObject().SetActive(false);
    });
    engine.RegisterScene("empty", [](engine::Scene&) {});
    engine.LoadScene("field");
    engine.Tick();
    // A disabled rigidbody leaves its collider active, while an inactive object's collider does
    // not count: coin and stopped make two.
    EXPECT_EQ(physics().activeColliderCount(), 2);
    engine.LoadScene("empty");
    engine.Tick();
    EXPECT_EQ(physics().activeColliderCount(), 0);
    engine.Tick();
    EXPECT_THAT(TakeLog(), IsEmpty());
}

}  // namespace
}  // namespace physics_test
