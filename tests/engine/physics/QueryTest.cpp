/*
 * Checks overlap and cast queries: which colliders they return, in what order, and that they
 * reflect the scene as it is at the moment of the call. Tests build colliders through the fixture,
 * change transforms, layers, shapes or enabled state, and query straight away, often with no tick
 * in between, so a query has to take pending changes over by itself. Lists from overlaps come in
 * creation order, while cast hits are sorted by distance.
 */
#include "engine/physics/LayerMask.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gmock/gmock.h>

#include <functional>

namespace physics_test {
namespace {

using engine::CastHit;
using engine::LayerMask;
using engine::Vector2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Adds a point probe and result lists to the fixture. The lists belong to the test object and are
// handed to the queries to fill.
class QueryTest : public PhysicsTest {
protected:
    // Whatever covers this point.
    std::vector<std::string> At(Vector2 point, LayerMask mask = LayerMask::Everything()) {
        // The radius is tiny, so probes can be placed 0.05 from an edge and still tell inside from
        // outside. Each query replaces what the previous one left in the list.
        physics().OverlapCircle(point, 0.001f, mask, found);
        return Names(found);
    }

    std::vector<engine::Collider*> found;
    std::vector<CastHit> hits;
};

TEST_F(QueryTest, QueriesSeeTransformsMovedEarlierInTheFrame) {
    engine::CircleCollider2D& mover = Circle("mover", "Enemy", {0, 0});
    engine.Tick();
    mover.transform().SetPosition({5, 0});
    EXPECT_THAT(At({5, 0}), ElementsAre("mover"));
    EXPECT_THAT(At({0, 0}), IsEmpty());

    // Made this frame, and moved through its parent: both seen before any step.
    engine::GameObject& parent = engine.scene().CreateObject("parent");
    engine::GameObject& child = engine.scene().CreateObject("child", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    child.AddComponent<engine::BoxCollider2D>(Vector2{0.5f, 0.5f});
    // The child sits at local (1, 0), so moving the parent to (-10, 3) puts it at (-9, 3) without
    // its own transform being set.
    parent.transform().SetPosition({-10, 3});
    EXPECT_THAT(At({-9, 3}), ElementsAre("child"));
    EXPECT_EQ(physics().BoxCast({-9, 3}, {0.1f, 0.1f}, 0, {0, 1}).collider,
              child.GetComponent<engine::Collider>());
}

TEST_F(QueryTest, ResultsComeInCreationOrder) {
    engine::CircleCollider2D& a = Circle("a", "Enemy", {3, 0});
    Box("b", "Enemy", {-3, 0});
    Circle("c", "Enemy", {0, 3});
    Box("d", "Enemy", {0, -3});
    engine.Tick();
    // Leaving and re-entering the world must not cost "a" its first place in the results.
    a.SetEnabled(false);
    a.SetEnabled(true);
    engine.Tick();
    EXPECT_EQ(physics().OverlapBox({0, 0}, {8, 8}, 0, LayerMask::Everything(), found), 4);
    EXPECT_THAT(Names(found), ElementsAre("a", "b", "c", "d"));
    EXPECT_EQ(physics().OverlapCircle({0, 0}, 4, LayerMask::Everything(), found), 4);
    EXPECT_THAT(Names(found), ElementsAre("a", "b", "c", "d"));
    // All four circles and boxes lie within reach; the form that returns a single collider gives
    // the one made first.
    EXPECT_EQ(physics().OverlapCircle({0, 0}, 4.0f), &a);
}

TEST_F(QueryTest, EachColliderIsFoundOnceAmongCrowds) {
    Crowd("Enemy", 300, {1000, 0});
    Crowd("Item", 20, {-1000, 0});
    engine.Tick();
    // These are made after the tick, so the queries below must find them next to crowds that a
    // step has already dealt with.
    for (size_t i = 0; i < 4; ++i) Circle(Numbered("enemy", i), "Enemy", {0, 0});
    Circle("ship", "Player", {0, 0});
    Circle("plain", "Default", {0, 0});
    Circle("coin", "Item", {0, 0});
    EXPECT_THAT(At({0, 0}),
                ElementsAre("enemy0", "enemy1", "enemy2", "enemy3", "ship", "plain", "coin"));
    EXPECT_THAT(At({0, 0}, LayerMask::GetMask({"Enemy"})),
                ElementsAre("enemy0", "enemy1", "enemy2", "enemy3"));
    // The cast box travels from y = -3 to y = 2 and crosses the origin. Of the seven colliders
    // there, the mask keeps four enemies and the ship.
    EXPECT_EQ(physics().BoxCastAll({0, -3}, {1, 1}, 0, {0, 1}, 5.0f,
                                   LayerMask::GetMask({"Player", "Enemy"}), hits),
              5);
}

TEST_F(QueryTest, MaskPicksLayersAsTheyAreNow) {
    Circle("enemy", "Enemy", {0, 0});
    Circle("ship", "Player", {0, 0});
    engine::CircleCollider2D& coin = Circle("coin", "Item", {0, 0});
    Circle("plain", "Default", {0, 0});
    EXPECT_THAT(At({0, 0}, LayerMask::GetMask({"Enemy"})), ElementsAre("enemy"));
    EXPECT_THAT(At({0, 0}, LayerMask::GetMask({"Item", "Enemy"})), ElementsAre("enemy", "coin"));
    EXPECT_THAT(At({0, 0}, LayerMask::Layer(0)), ElementsAre("plain"));
    EXPECT_THAT(At({0, 0}, ~LayerMask::GetMask({"Player"})), ElementsAre("enemy", "coin", "plain"));
    EXPECT_THAT(At({0, 0}), ElementsAre("enemy", "ship", "coin", "plain"));
    EXPECT_THAT(At({0, 0}, LayerMask::Nothing()), IsEmpty());

    // No tick follows: the mask must go by the layer the object has now. The coin still comes
    // after "enemy", because changing layer does not alter creation order.
    coin.gameObject().layer = Layer("Enemy");
    EXPECT_THAT(At({0, 0}, LayerMask::GetMask({"Enemy"})), ElementsAre("enemy", "coin"));
    EXPECT_THROW(LayerMask::GetMask({"Enemy", "Ghost"}), std::invalid_argument);
}

TEST_F(QueryTest, DisabledColliderAndInactiveObjectAreNotFound) {
    engine::CircleCollider2D& off = Circle("off", "Enemy", {0, 0});
    engine::CircleCollider2D& away = Circle("away", "Enemy", {0, 0});
    Circle("on", "Enemy", {0, 0});
    engine.Tick();
    off.SetEnabled(false);
    away.gameObject().SetActive(false);
    EXPECT_THAT(At({0, 0}), ElementsAre("on"));
    // Two enemies could be hit here, but the mask asks for Player only, and a cast without a hit
    // converts to false.
    EXPECT_FALSE(
        physics().BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 0.0f, LayerMask::GetMask({"Player"})));
    engine.scene().Destroy(off.gameObject());
    away.gameObject().SetActive(true);
    // "away" returns to its place ahead of "on", and the collider destroyed while disabled stays
    // gone.
    EXPECT_THAT(At({0, 0}), ElementsAre("away", "on"));
}

TEST_F(QueryTest, ShapesFollowPositionRotationAndScale) {
    struct Case {
        const char* what;
        std::function<void(engine::GameObject& at)> build;
        Vector2 inside;
        Vector2 outside;
    };
    auto box = [](Vector2 size, Vector2 offset = {}) {
        // Captured by copy, because the returned function runs later from the table, when the size
        // and offset parameters no longer exist.
        return [=](engine::GameObject& o) { o.AddComponent<engine::BoxCollider2D>(size, offset); };
    };
    auto circle = [](float radius) {
        return [=](engine::GameObject& o) { o.AddComponent<engine::CircleCollider2D>(radius); };
    };
    auto turned = [](float degrees, auto inner) {
        return [=](engine::GameObject& o) {
            // The transform is set before the inner builder adds the collider, so the shape has to
            // pick up the rotation when it is made.
            o.transform().SetAngle(degrees);
            inner(o);
        };
    };
    auto scaled = [](engine::Vector3 scale, auto inner) {
        return [=](engine::GameObject& o) {
            o.transform().SetLocalScale(scale);
            inner(o);
        };
    };
    // The probes sit close to the edges. A unit box turned 45 degrees reaches 0.707 along x, so
    // 0.69 is inside, while (0.45, 0.45), inside the unturned box, is now 0.64 from the centre
    // towards a side only 0.5 away. A circle of radius 0.5 under a scale of 3 ends at 1.5, between
    // 1.45 and 1.55.
    const Case cases[] = {
        {"wide box", box({2, 1}), {0.95f, 0}, {0, 0.55f}},
        {"wide box turned a quarter", turned(90, box({2, 1})), {0, 0.95f}, {0.95f, 0}},
        {"box turned 45 degrees", turned(45, box({1, 1})), {0.69f, 0}, {0.45f, 0.45f}},
        {"box scaled on x", scaled({2, 1, 1}, box({1, 1})), {0.95f, 0}, {0, 0.55f}},
        {"box mirrored on x", scaled({-2, 1, 1}, box({1, 1})), {-0.95f, 0}, {0, -0.55f}},
        {"offset turns with the box", turned(90, box({0.5f, 0.5f}, {1, 0})), {0, 1}, {1, 0}},
        {"offset scales with the box",
         scaled({-2, 1, 1}, box({0.5f, 0.5f}, {1, 0})),
         {-2, 0},
         {1, 0}},
        {"circle takes the larger scale", scaled({1, 3, 1}, circle(0.5f)), {1.45f, 0}, {1.55f, 0}},
        {"circle under a negative scale", scaled({-3, 1, 1}, circle(0.5f)), {0, 1.45f}, {0, 1.55f}},
        {"child of a turned, scaled parent",
         [](engine::GameObject& o) {
             engine::GameObject& child =
                 o.scene().CreateObject("child of " + o.name(), &o.transform());
             o.transform().SetLocalScale({2, 2, 1});
             o.transform().SetAngle(90);
             // The parent doubles the offset and turns it upwards, giving a centre at (0, 2). The
             // radius doubles to 1, so the circle's top edge is at y = 3.
             child.transform().SetLocalPosition({1, 0, 0});
             child.AddComponent<engine::CircleCollider2D>(0.5f);
         },
         {0, 2.95f},
         {0, 3.05f}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // 20 units between cases keep every probe clear of the neighbouring shapes.
        Vector2 origin{20.0f * static_cast<float>(i), 0};
        engine::GameObject& o = engine.scene().CreateObject(c.what);
        o.transform().SetPosition(origin);
        c.build(o);
        EXPECT_THAT(At(origin + c.inside), ::testing::SizeIs(1)) << c.what;
        EXPECT_THAT(At(origin + c.outside), IsEmpty()) << c.what;
    }
}

TEST_F(QueryTest, ShapeChangesAfterJoiningAreSeenWithoutAStep) {
    engine::BoxCollider2D& box = Box("box", "Enemy", {0, 0});
    engine::CircleCollider2D& circle = Circle("circle", "Enemy", {10, 0});
    engine.Tick();
    EXPECT_THAT(At({1.5f, 0}), IsEmpty());
    // The half width grows from 0.5 to 2, which brings x = 1.5 inside.
    box.SetSize({4, 1});
    EXPECT_THAT(At({1.5f, 0}), ElementsAre("box"));
    box.SetOffset({0, 2});
    EXPECT_THAT(At({1.5f, 2}), ElementsAre("box"));
    circle.transform().SetLocalScale({0.5f, 0.5f, 1});
    // Half scale leaves a radius of 0.25, so the edge is at 10.25. Setting the radius to 1 below
    // is still halved by the scale and moves the edge to 10.5.
    EXPECT_THAT(At({10.3f, 0}), IsEmpty());
    circle.SetRadius(1.0f);
    EXPECT_THAT(At({10.45f, 0}), ElementsAre("circle"));
}

TEST_F(QueryTest, BoxCastFindsWhatLiesAlongItsWayNearestFirst) {
    Circle("far", "Enemy", {0, 5});  // its edge 4 above the cast box's top
    Box("near", "Enemy", {0, 3});    // 2 above
    Circle("behind", "Enemy", {0, -3});
    Circle("beyond", "Enemy", {0, 12});
    Circle("aside", "Enemy", {3, 4});
    Box("overlapping", "Enemy", {0.8f, 0});
    Box("also overlapping", "Enemy", {-0.8f, 0});
    std::vector<engine::CastHit> hits;

    // With distance 0 the cast reports what the box overlaps where it stands. Both hits are at
    // distance 0, and the tie falls back to creation order.
    EXPECT_EQ(physics().BoxCastAll({0, 0}, {1, 1}, 0, {0, 1}, 0.0f, LayerMask::Everything(), hits),
              2);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "overlapping");
    EXPECT_EQ(hits[1].collider->gameObject().name(), "also overlapping");

    // The direction has length 2, yet the distances below come out in world units, so only its
    // heading counts. The box top goes from 0.5 to 10.5 and stops short of "beyond", whose edge is
    // at 11.5; "aside" starts at x = 2.5, outside the path.
    EXPECT_EQ(physics().BoxCastAll({0, 0}, {1, 1}, 0, {0, 2}, 10.0f, LayerMask::Everything(), hits),
              4);
    std::vector<std::string> names;
    for (const engine::CastHit& h : hits) names.push_back(h.collider->gameObject().name());
    EXPECT_THAT(names, ElementsAre("overlapping", "also overlapping", "near", "far"));
    EXPECT_FLOAT_EQ(hits[0].distance, 0.0f);
    EXPECT_NEAR(hits[2].distance, 2.0f, 0.02f);
    EXPECT_NEAR(hits[3].distance, 4.0f, 0.02f);

    engine::CastHit first =
        physics().BoxCast({0, 0}, {1, 1}, 0, {0, 1}, 10.0f, LayerMask::GetMask({"Enemy"}));
    EXPECT_EQ(first.collider->gameObject().name(), "overlapping");
    // Turned a quarter, a flat box stands tall enough to reach "near".
    EXPECT_FALSE(physics().BoxCast({0, 1.5f}, {2.2f, 0.2f}, 0, {0, 0}));
    // Upright it spans y from 0.4 to 2.6 and so passes the lower edge of "near" at 2.5; lying flat
    // it ended at 1.6. It is only 0.2 wide now and fits between the two boxes near the origin,
    // which start 0.3 to either side.
    CastHit upright = physics().BoxCast({0, 1.5f}, {2.2f, 0.2f}, 90, {0, 0});
    ASSERT_TRUE(upright);
    EXPECT_EQ(upright.collider->gameObject().name(), "near");
}

}  // namespace
}  // namespace physics_test
