/*
 * Checks the two object pools and the movement helpers in Extensions. In both pools an object is
 * free exactly while it is inactive, so callers give one back by deactivating it. Pool makes
 * copies ahead and activates what it hands out, whereas PoolEnemy makes copies on demand, matches
 * them by kind and leaves activation to the caller. The remaining tests cover aiming, the screen
 * bounds and path movement.
 */
#include <gtest/gtest.h>

#include "core/Enums.h"
#include "core/Extensions.h"
#include "core/Pool.h"
#include "core/PoolEnemy.h"
#include "engine/path/PathLibrary.h"

namespace {

struct Pooled : engine::Component {};

engine::Prefab BulletTemplate() {
    return engine::Prefab("bullet", [](engine::GameObject& root) { root.AddComponent<Pooled>(); });
}

class PoolTest : public testing::Test {
protected:
    engine::Engine engine;
};

TEST_F(PoolTest, MakesFiveInactiveCopiesInAdvance) {
    Pool<Pooled> pool(BulletTemplate());
    ASSERT_EQ(pool.list.size(), 5u);
    for (Pooled* p : pool.list) EXPECT_FALSE(p->gameObject().activeSelf());
}

TEST_F(PoolTest, GrowsByOneCopyPerRequestThatFindsNoneFree) {
    Pool<Pooled> pool(BulletTemplate());
    // Five requests use up the copies made in advance and the sixth adds one. The test activates
    // nothing itself, so Spawn must do it.
    for (int i = 0; i < 6; ++i) pool.Spawn();
    EXPECT_EQ(pool.list.size(), 6u);
    for (Pooled* p : pool.list) EXPECT_TRUE(p->gameObject().activeSelf());
}

TEST_F(PoolTest, ReusesTheFirstFreeEntryInCreationOrder) {
    Pool<Pooled> pool(BulletTemplate());
    Pooled* a = pool.Spawn();
    Pooled* b = pool.Spawn();
    Pooled* c = pool.Spawn();
    EXPECT_EQ(a, pool.list[0]);
    EXPECT_EQ(c, pool.list[2]);
    b->gameObject().SetActive(false);
    // Entries 3 and 4 are free as well, but the search runs from the front and meets b at index 1
    // first.
    EXPECT_EQ(pool.Spawn(), b);
}

TEST_F(PoolTest, PoolWithoutTemplateRefusesToInvent) {
    // Built without a template, so there is nothing to copy: the list stays empty and Spawn
    // throws.
    Pool<Pooled> pool;
    EXPECT_TRUE(pool.list.empty());
    EXPECT_THROW(pool.Spawn(), std::logic_error);
}

TEST(ExtensionsTest, RotationPointsTheDownwardAxisAtTheTarget) {
    engine::Engine engine;
    engine::Transform& t = engine.scene().CreateObject("o").transform();
    // Straight down is angle 0 and a target to the right is 90. The third argument is subtracted,
    // so 30 turns that 90 into 60.
    EXPECT_NEAR(Extensions::GetRotation(t, {0, -1}, 0), 0.0f, 1e-4f);
    EXPECT_NEAR(Extensions::GetRotation(t, {1, 0}, 0), 90.0f, 1e-4f);
    EXPECT_NEAR(Extensions::GetRotation(t, {1, 0}, 30), 60.0f, 1e-4f);
    Extensions::FixRotation(t, {1, 0}, 0);
    engine::Vector3 down = engine::RotateZ(engine::Vector3::Down(), t.angle());
    EXPECT_NEAR(down.x, 1.0f, 1e-5f);
}

TEST(ExtensionsTest, CheckOutIsStrictlyBeyondTheEdges) {
    engine::Engine engine;
    engine::Transform& t = engine.scene().CreateObject("o").transform();
    struct Case {
        float x, y;
        // The edges lie at 4.2 across and 7.5 up or down. A point exactly on an edge still counts
        // as inside.
        bool out;
    } cases[] = {{4.2f, 0, false}, {4.21f, 0, true}, {-4.2f, 7.5f, false}, {0, -7.51f, true},
                 {-4.3f, 0, true}, {0, 0, false}};
    for (const Case& c : cases) {
        t.SetPosition({c.x, c.y, 0});
        EXPECT_EQ(Extensions::CheckOut(t), c.out) << c.x << "," << c.y;
    }
}

TEST(ExtensionsTest, CheckEqualsComparesByName) {
    std::vector<StateGamePlay> list = {StateGamePlay::PAUSE, StateGamePlay::COMPLETE};
    EXPECT_TRUE(Extensions::CheckEquals(StateGamePlay::PAUSE, list));
    EXPECT_FALSE(Extensions::CheckEquals(StateGamePlay::PLAY, list));
    EXPECT_FALSE(Extensions::CheckEquals(StateGamePlay::PAUSE, std::vector<StateGamePlay>{}));
}

}  // namespace

namespace {

TEST(MovePathTest, RunsThePathAtSpeedTheGivenNumberOfTimesThenCompletes) {
    engine::Engine engine;
    engine::Transform& t = engine.scene().CreateObject("enemy").transform();
    const engine::WaypointPath& path = engine.paths().Get("StraightDown");
    int completions = 0, steps = 0;
    // Speed so that one run takes 1 s.
    Extensions::MovePath(t, path.length, "StraightDown", 2)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completions; });
    // The object is put on the start of the path at once, before any tick.
    EXPECT_EQ(t.position(), path.start);
    // The 59 and 2 ticks straddle the end of the first one-second run, leaving a frame of slack on
    // either side. With the last 59 they make 120 ticks, the full two runs.
    for (int i = 0; i < 59; ++i) engine.Tick();
    EXPECT_EQ(steps, 0);
    for (int i = 0; i < 2; ++i) engine.Tick();
    EXPECT_EQ(steps, 1);
    for (int i = 0; i < 59; ++i) engine.Tick();
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(t.position().y, path.points.back().y, 1e-3f);
    EXPECT_EQ(t.angle(), 0.0f) << "the object is not turned along the path";
    EXPECT_THROW(Extensions::MovePath(t, 1.0f, "NoSuchPath", 1), std::exception);
}

}  // namespace

namespace {

struct FakeEnemy : engine::Component {
    struct Settings {
        TypeEnemy Type = TypeEnemy::enemy1;
    } _settings;
};

PoolEnemy<FakeEnemy>::Template EnemyTemplate(TypeEnemy kind) {
    return {engine::Prefab(std::string(ToString(kind)),
                           [kind](engine::GameObject& root) {
                               // Stamps the kind on the component so that it agrees with the kind
                               // in the template, since the pool has to tell enemies apart by it.
                               root.AddComponent<FakeEnemy>()._settings.Type = kind;
                               root.SetActive(false);
                           }),
            kind};
}

TEST(PoolEnemyTest, ReusesOnlyFreeEnemiesOfTheRequestedKind) {
    engine::Engine engine;
    PoolEnemy<FakeEnemy> pool;
    EXPECT_TRUE(pool.list.empty()) << "nothing is made in advance";
    FakeEnemy* a = pool.Spawn(EnemyTemplate(TypeEnemy::enemy1));
    EXPECT_FALSE(a->gameObject().activeSelf()) << "returned without activating it";
    // A free enemy of another kind is never handed out.
    FakeEnemy* b = pool.Spawn(EnemyTemplate(TypeEnemy::enemy2));
    EXPECT_NE(a, b);
    EXPECT_EQ(b->_settings.Type, TypeEnemy::enemy2);
    // The first enemy was never activated, so it still counts as free and is handed out again. A
    // caller must activate an enemy before asking for the next one.
    EXPECT_EQ(pool.Spawn(EnemyTemplate(TypeEnemy::enemy1)), a);
    a->gameObject().SetActive(true);
    // Now a is busy and b is free but of the wrong kind, so a third copy is made.
    FakeEnemy* c = pool.Spawn(EnemyTemplate(TypeEnemy::enemy1));
    EXPECT_NE(c, a);
    EXPECT_EQ(pool.list.size(), 3u);
    a->gameObject().SetActive(false);  // deactivation by any means frees it at once
    EXPECT_EQ(pool.Spawn(EnemyTemplate(TypeEnemy::enemy1)), a);
}

}  // namespace
