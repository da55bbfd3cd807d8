// Whole steps and queries against a reference that tests every pair: over random scenes that
// move, teleport, turn, scale, relayer, enable and disable colliders, the engine must deliver the
// same begin contacts, tick by tick, in the documented order, and its queries must find the same
// colliders in creation order.
#include "tests/engine/physics/PhysicsFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <tuple>

namespace physics_test {
namespace {

using engine::ColliderShape;
using engine::LayerMask;
using engine::Vector2;

// Each test seeds its own, so the seed and tick in a failure message are enough to replay it. All
// moves come from one generator, and an extra draw anywhere shifts everything after it.
class Dice {
public:
    explicit Dice(unsigned seed) : rng_(seed) {}
    float Real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool Chance(float p) { return Real(0.0f, 1.0f) < p; }

private:
    std::mt19937 rng_;
};

// What the reference knows of one collider, kept apart from the engine's own bookkeeping.
struct Body {
    // Not owned: the scene owns the object and its collider, so a Body must be dropped once its
    // object is destroyed.
    engine::GameObject* object;
    engine::Collider* collider;
    bool box;
    // Read for circles, as size is for boxes; both are filled in whichever kind the body is.
    float radius;
    Vector2 size;
    int joins = 1;  // each return to the world is a new life: its contacts begin again

    // Either switch takes a body out: an inactive object or a disabled collider. Both must be on
    // to touch or be found.
    bool inWorld() const { return object->activeSelf() && collider->enabled(); }

    // Worked out from the transform on each call, so it follows every move at once and holds
    // nothing that could go stale.
    ColliderShape Shape() const {
        const engine::Transform& t = object->transform();
        Vector2 at = t.position().xy();
        engine::Vector3 s = t.lossyScale();
        // A circle stays a circle under uneven scale and takes the larger axis: radius 0.4 at
        // scale (0.5, -2) becomes 0.8.
        if (!box) return ColliderShape::Circle(at, radius * std::max(std::fabs(s.x), std::fabs(s.y)));
        float r = t.angle() * engine::kDeg2Rad;
        // size is the full width and height while Box wants halves: size (1, 0.5) at scale (2, 1)
        // gives half sizes (1, 0.25).
        return ColliderShape::Box(at, {0.5f * size.x * std::fabs(s.x), 0.5f * size.y * std::fabs(s.y)},
                                  {std::cos(r), std::sin(r)});
    }
};

// Keeps the reference's state next to the engine: bodies mirrors what was created and touching
// holds the contacts of the last tick. Build fills the first, Stir changes the real objects, and
// ExpectedBegins works out what the coming step must report.
class ContactReferenceTest : public PhysicsTest {
protected:
    // Moves things about as a busy field does, between two steps.
    void Stir(Dice& dice, float field) {
        const char* layers[] = {"Default", "Player", "PlayerBullet", "Enemy", "Item", "UI"};
        for (Body& b : bodies) {
            engine::Transform& t = b.object->transform();
            // Taken before anything changes, to spot a return to the world further down.
            bool was = b.inWorld();
            if (dice.Chance(0.4f))
                t.SetPosition(t.position() + engine::Vector3{dice.Real(-0.2f, 0.2f), dice.Real(-0.2f, 0.2f)});
            if (dice.Chance(0.03f)) t.SetPosition({dice.Real(-field, field), dice.Real(-field, field)});
            if (dice.Chance(0.05f)) {
                // Onto a cell border, as a grid of 0.5 draws them.
                engine::Vector3 p = t.position();
                // Rounds to the nearest half: 1.3 becomes 2.6, then 3, then 1.5.
                t.SetPosition({std::round(p.x * 2) / 2, std::round(p.y * 2) / 2});
            }
            if (dice.Chance(0.1f)) t.SetAngle(t.angle() + dice.Real(-40.0f, 40.0f));
            if (dice.Chance(0.02f)) t.SetLocalScale({dice.Real(0.2f, 3.0f), dice.Real(0.2f, 3.0f), 1});
            // The range has to match the six names above, as Int includes both ends.
            if (dice.Chance(0.02f)) b.object->layer = Layer(layers[dice.Int(0, 5)]);
            if (dice.Chance(0.03f)) b.collider->SetEnabled(!b.collider->enabled());
            if (dice.Chance(0.02f)) b.object->SetActive(!b.object->activeSelf());
            // Each switch flips at most once above, so a body that was in the world and still is
            // cannot have left in between; comparing before and after misses no return.
            if (b.inWorld() && !was) ++b.joins;
            if (b.inWorld() && dice.Chance(0.01f)) {
                // Back to a pool and out again between two steps.
                b.object->SetActive(false);
                b.object->SetActive(true);
                // Before and after look alike here, so the count must be raised by hand. Without
                // it the reference would treat a pair that still overlaps as an old contact and
                // expect no new begin.
                ++b.joins;
            }
        }
    }

    using Key = std::tuple<uint64_t, uint64_t, int, int>;

    // The pairs overlapping now, by the two creation ids.
    std::vector<std::pair<const Body*, const Body*>> Overlapping() {
        std::vector<std::pair<const Body*, const Body*>> pairs;
        for (const Body& a : bodies)
            for (const Body& b : bodies) {
                // Keeps each pair once with the lower id first, and rules out a body paired with
                // itself.
                if (a.collider->id() >= b.collider->id() || !a.inWorld() || !b.inWorld()) continue;
                if (!physics().layers().Touches(a.object->layer, b.object->layer)) continue;
                if (engine::Overlap(a.Shape(), b.Shape())) pairs.emplace_back(&a, &b);
            }
        // By the first id, then the second: this is the order in which the step must deliver its
        // contacts.
        std::sort(pairs.begin(), pairs.end(), [](auto& x, auto& y) {
            return std::pair{x.first->collider->id(), x.second->collider->id()} <
                   std::pair{y.first->collider->id(), y.second->collider->id()};
        });
        return pairs;
    }

    // Call it exactly once per step, after the moves and before the tick: it replaces touching, so
    // a second call would find every contact already known and return nothing.
    std::vector<std::string> ExpectedBegins() {
        std::vector<std::string> expected;
        std::set<Key> now;
        for (auto [a, b] : Overlapping()) {
            // The join counts are part of the key, so a pair known as (3, 8, 1, 1) turns into (3,
            // 8, 1, 2) when the second body leaves and returns, and begins anew although the ids
            // are the same.
            Key key{a->collider->id(), b->collider->id(), a->joins, b->joins};
            // Comes before the check below: a lasting contact has to be carried over, or it would
            // begin again on the next tick.
            now.insert(key);
            if (touching.count(key)) continue;
            // One trigger of the two is enough to make it a trigger contact for both.
            const char* kind = a->collider->isTrigger || b->collider->isTrigger ? "<trigger " : "<collision ";
            // Both sides get an entry, the one with the lower id first.
            expected.push_back(a->object->name() + kind + b->object->name());
            expected.push_back(b->object->name() + kind + a->object->name());
        }
        // Pairs that parted are missing from now and so forgotten; if they meet again they count
        // as new.
        touching.swap(now);
        return expected;
    }

    // Filters by the query's mask alone. Which layers touch each other plays no part, so a query
    // can find colliders that would pass through one another.
    std::vector<std::string> ExpectedFound(const ColliderShape& query, LayerMask mask) {
        std::vector<std::string> found;
        for (const Body& b : bodies)  // made in creation order
            if (b.inWorld() && b.object->layer < physics().layers().count() &&
                mask.Contains(b.object->layer) && engine::Overlap(query, b.Shape()))
                found.push_back(b.object->name());
        return found;
    }

    void Build(Dice& dice, int count, float field) {
        for (int i = 0; i < count; ++i) {
            Vector2 at{dice.Real(-field, field), dice.Real(-field, field)};
            const char* layer = i % 3 == 0 ? "PlayerBullet" : i % 3 == 1 ? "Enemy" : "Default";
            // Later rules win: 17 would be "Default" by its remainder but becomes "Player", and 0,
            // which meets both conditions, ends as "Item".
            if (i % 17 == 0) layer = "Player";
            if (i % 13 == 0) layer = "Item";
            bool box = dice.Chance(0.3f);
            float large = dice.Chance(0.04f) ? 30.0f : 1.0f;  // a few far beyond the grid's cells
            // Radius and size are both drawn whatever the kind, and the braces fix their order. A
            // large body reaches a radius of 12 or a width of 30, while its height stays at most
            // 1.
            Body b{nullptr, nullptr, box, dice.Real(0.0f, 0.4f) * large,
                   {dice.Real(0.0f, 1.0f) * large, dice.Real(0.0f, 1.0f)}};
            if (box)
                b.collider = &Box(Numbered("c", static_cast<size_t>(i)), layer, at, b.size);
            else
                b.collider = &Circle(Numbered("c", static_cast<size_t>(i)), layer, at, b.radius);
            b.collider->isTrigger = dice.Chance(0.5f);
            b.object = &b.collider->gameObject();
            b.object->transform().SetAngle(dice.Real(0.0f, 360.0f));
            // Appended as created; ExpectedFound relies on this order to match the engine's.
            bodies.push_back(b);
        }
    }

    std::vector<Body> bodies;
    std::set<Key> touching;
    std::vector<engine::Collider*> found;
    std::vector<engine::CastHit> hits;
};

TEST_F(ContactReferenceTest, BeginContactsMatchTestingEveryPairTickByTick) {
    struct Case {
        unsigned seed;
        int colliders;
        float field;
    };
    // The three cases share one fixture and one engine, hence the clearing at the end of each:
    // first 80 bodies, then a denser field, then a sparse one.
    for (Case c : {Case{1, 80, 5.0f}, Case{2, 250, 4.0f}, Case{3, 120, 12.0f}}) {
        Dice dice(c.seed);
        Build(dice, c.colliders, c.field);
        size_t begins = 0;
        for (int tick = 0; tick < 150; ++tick) {
            Stir(dice, c.field);
            // Between the moves and the tick, so that the reference judges the same positions as
            // the step.
            std::vector<std::string> expected = ExpectedBegins();
            begins += expected.size();
            engine.Tick();
            // Stops at the first difference, contents and order both counting, as later ticks
            // would build on it.
            ASSERT_EQ(TakeLog(), expected) << "seed " << c.seed << ", tick " << tick;
        }
        EXPECT_GT(begins, 50u) << "seed " << c.seed;
        // The objects go first, while bodies still points to them; the records are dropped right
        // after.
        for (Body& b : bodies) engine.scene().Destroy(*b.object);
        bodies.clear();
        touching.clear();
        // One more step, its log thrown away, so that nothing from this case reaches the first
        // comparison of the next.
        engine.Tick();
        TakeLog();
    }
}

TEST_F(ContactReferenceTest, QueriesMatchTestingEveryCollider) {
    Dice dice(11);
    Build(dice, 200, 5.0f);
    const LayerMask masks[] = {LayerMask::Everything(), LayerMask::GetMask({"Enemy"}),
                               LayerMask::GetMask({"Player", "Item"}), ~LayerMask::GetMask({"Enemy"})};
    size_t seen = 0;
    for (int tick = 0; tick < 60; ++tick) {
        // Queries between the moves and the step see the moves.
        Stir(dice, 5.0f);
        for (int q = 0; q < 5; ++q) {
            Vector2 at{dice.Real(-5, 5), dice.Real(-5, 5)};
            LayerMask mask = masks[dice.Int(0, 3)];
            float radius = dice.Real(0.0f, 2.0f);
            // The same list is passed to each query, so the comparison also requires that earlier
            // results are gone from it.
            physics().OverlapCircle(at, radius, mask, found);
            std::vector<std::string> expected = ExpectedFound(ColliderShape::Circle(at, radius), mask);
            ASSERT_EQ(Names(found), expected) << "circle, tick " << tick;
            seen += expected.size();

            Vector2 size{dice.Real(0.0f, 3.0f), dice.Real(0.0f, 3.0f)};
            float angle = dice.Real(0.0f, 360.0f);
            float r = angle * engine::kDeg2Rad;
            // The query takes a full size and degrees, the shape half sizes and an axis: size (3,
            // 1) becomes (1.5, 0.5).
            ColliderShape box = ColliderShape::Box(at, size * 0.5f, {std::cos(r), std::sin(r)});
            expected = ExpectedFound(box, mask);
            physics().OverlapBox(at, size, angle, mask, found);
            ASSERT_EQ(Names(found), expected) << "box, tick " << tick;
            // A box cast of no length is the same question, its hits all at distance 0.
            physics().BoxCastAll(at, size, angle, {0, 1}, 0.0f, mask, hits);
            std::vector<engine::Collider*> cast;
            for (const engine::CastHit& h : hits) {
                EXPECT_EQ(h.distance, 0.0f);
                cast.push_back(h.collider);
            }
            // The hits must come in creation order as well, since all their distances tie at 0.
            ASSERT_EQ(Names(cast), expected) << "cast, tick " << tick;
        }
        // Steps after the queries, so the next round asks about a world that has both stepped and
        // moved since.
        engine.Tick();
    }
    // Empty results match each other too, so the run must have found a fair number of colliders.
    EXPECT_GT(seen, 100u);
}

}  // namespace
}  // namespace physics_test
