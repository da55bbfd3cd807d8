#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/AllocationCounter.h"

#include <vector>

namespace physics_test {
namespace {

// Counts contacts without the recorder's strings, which would allocate.
struct HitCounter : engine::Component {
    explicit HitCounter(long long& hits) : hits(hits) {}
    void OnTriggerEnter2D(engine::Collider&) override { ++hits; }
    void OnCollisionEnter2D(engine::Collider&) override { ++hits; }
    long long& hits;
};

// Crosses the field and wraps around its edges, the wrap being a jump of the whole field.
struct Drifter : engine::Component {
    engine::Vector3 velocity;
    void Update() override {
        engine::Vector3 p = transform().position() + velocity * engine().time().deltaTime();
        if (p.y < -8.0f) p.y += 16.0f;
        if (p.y > 8.0f) p.y -= 16.0f;
        transform().SetPosition(p);
    }
};

using PhysicsAllocation = PhysicsTest;

TEST_F(PhysicsAllocation, AWarmFieldStepsAndQueriesWithoutAllocating) {
    if (!testsupport::AllocationsCounted()) GTEST_SKIP() << "allocations are not counted in this build";
    long long hits = 0;
    engine::Random& random = engine.random();
    auto spawn = [&](const char* layer, float radius, float speed) -> engine::GameObject& {
        engine::GameObject& o = engine.scene().CreateObject(layer);
        o.layer = Layer(layer);
        o.transform().SetPosition({random.Range(-4.0f, 4.0f), random.Range(-8.0f, 8.0f), 0});
        o.AddComponent<engine::CircleCollider2D>(radius).isTrigger = true;
        o.AddComponent<Drifter>().velocity = {0, random.Range(-speed, speed), 0};
        o.AddComponent<HitCounter>(hits);
        return o;
    };
    for (int i = 0; i < 300; ++i) spawn("Enemy", 0.15f, 3.0f);
    std::vector<engine::GameObject*> bullets;
    for (int i = 0; i < 60; ++i) bullets.push_back(&spawn("PlayerBullet", 0.1f, 12.0f));
    engine::GameObject& ship = spawn("Player", 0.4f, 0.0f);
    engine::GameObject& shifter = spawn("Default", 0.3f, 1.0f);
    for (int i = 0; i < 20; ++i)
        spawn("Item", 0.2f, 0.0f).AddComponent<engine::Rigidbody2D>().SetGravityScale(0.2f);

    std::vector<engine::Collider*> found;
    int frame = 0;
    auto tick = [&] {
        // A bullet leaves the world and comes back at the ship, as from a pool (through its
        // collider: the scene's own activation bookkeeping is not physics), and a collider
        // changes worlds with its layer every few frames.
        engine::GameObject& bullet = *bullets[static_cast<size_t>(frame) % bullets.size()];
        auto& hitbox = *bullet.GetComponent<engine::CircleCollider2D>();
        hitbox.SetEnabled(false);
        bullet.transform().SetPosition(ship.transform().position());
        hitbox.SetEnabled(true);
        if (frame % 7 == 0)
            shifter.layer = Layer(shifter.layer == Layer("Default") ? "Enemy" : "Default");
        engine.Tick();
        physics().OverlapCircle({0, 0}, 2.0f, engine::LayerMask::GetMask({"Enemy"}), found);
        ++frame;
    };
    for (int i = 0; i < 240; ++i) tick();
    const long long before = testsupport::AllocationCount();
    const long long hitsBefore = hits;
    for (int i = 0; i < 300; ++i) tick();
    EXPECT_EQ(testsupport::AllocationCount() - before, 0) << "allocations in 300 warm frames";
    EXPECT_GT(hits, hitsBefore) << "the field should keep making contacts";
}

// Pools make their objects before play and enable them later, many at once: the room the world
// needs for them is made with the colliders and bodies, not when they first take part.
TEST_F(PhysicsAllocation, CollidersMadeBeforePlayTakePartWithoutAllocating) {
    if (!testsupport::AllocationsCounted()) GTEST_SKIP() << "allocations are not counted in this build";
    long long hits = 0;
    auto make = [&](const char* layer, engine::Vector3 at) -> engine::CircleCollider2D& {
        engine::GameObject& o = engine.scene().CreateObject(layer);
        o.layer = Layer(layer);
        o.transform().SetPosition(at);
        auto& circle = o.AddComponent<engine::CircleCollider2D>(0.1f);
        circle.isTrigger = true;
        o.AddComponent<HitCounter>(hits);
        return circle;
    };
    // A few in play, and the pools: shots each laid on an enemy, so every one begins a contact.
    for (int i = 0; i < 10; ++i) make("Enemy", {static_cast<float>(i) * 0.5f - 2.5f, 6.0f, 0});
    std::vector<engine::Collider*> pooled;
    for (int i = 0; i < 400; ++i) {
        const engine::Vector3 at{static_cast<float>(i % 20) * 0.4f - 4.0f, static_cast<float>(i / 20) * 0.4f - 4.0f, 0};
        pooled.push_back(&make("Enemy", at));
        pooled.push_back(&make("PlayerBullet", at));
    }
    std::vector<engine::Rigidbody2D*> coins;
    for (int i = 0; i < 40; ++i) {
        engine::CircleCollider2D& coin = make("Item", {static_cast<float>(i) * 0.2f - 4.0f, 7.0f, 0});
        coins.push_back(&coin.gameObject().AddComponent<engine::Rigidbody2D>());
        pooled.push_back(&coin);
    }
    for (engine::Collider* c : pooled) c->SetEnabled(false);
    for (engine::Rigidbody2D* b : coins) b->SetEnabled(false);
    for (int i = 0; i < 30; ++i) engine.Tick();

    const long long before = testsupport::AllocationCount();
    for (engine::Collider* c : pooled) c->SetEnabled(true);
    for (engine::Rigidbody2D* b : coins) b->SetEnabled(true);
    for (int i = 0; i < 30; ++i) engine.Tick();
    EXPECT_EQ(testsupport::AllocationCount() - before, 0) << "allocations as the pools came into play";
    EXPECT_GE(hits, 400) << "every shot should have begun a contact with its enemy";
}

}  // namespace
}  // namespace physics_test
