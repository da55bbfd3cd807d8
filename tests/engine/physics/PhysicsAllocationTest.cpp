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

}  // namespace
}  // namespace physics_test
