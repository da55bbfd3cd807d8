/*
 * Checks particles, trails, lightning bolts and the registration of drawables by their state
 * alone, with no renderer attached. The fixtures put a component into an engine's scene and move
 * time on with Tick, so durations turn into tick counts at 60 ticks a second. A time scale of zero
 * keeps the ticks coming while game time stands still, which tells effects that follow game time
 * from ones that count frames. The last test follows the render world's count through disabling,
 * destroying and scene loads.
 */
#include "engine/Engine.h"
#include "engine/render/LightningBolt.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vector2;
using engine::Vector3;

class ParticleTest : public testing::Test {
  protected:
    // The tick is spent before the caller emits, so particles from a later Emit have their whole
    // life ahead, while those from emitOnEnable are already out.
    engine::ParticleBurst& MakeBurst(engine::ParticleSettings settings) {
        engine::GameObject& o = engine.scene().CreateObject("Burst");
        o.transform().SetPosition({1, 2});
        auto& burst = o.AddComponent<engine::ParticleBurst>(settings);
        engine.Tick();  // its first frame
        return burst;
    }
    void Run(int ticks) {
        for (int i = 0; i < ticks; ++i) engine.Tick();
    }
    engine::Engine engine;
};

TEST_F(ParticleTest, DieAfterTheirLifetime) {
    engine::ParticleSettings s;
    s.minLifetime = 0.2f;
    s.maxLifetime = 0.5f;
    auto& burst = MakeBurst(s);
    burst.Emit(40);
    EXPECT_EQ(burst.aliveCount(), 40);
    Run(11);  // 0.183 s: none has reached the shortest life
    EXPECT_EQ(burst.aliveCount(), 40);
    // Now 21 ticks or 0.35 s, halfway between the two lifetimes: of 40 random lives some should
    // have ended and some not.
    Run(10);
    EXPECT_GT(burst.aliveCount(), 0);
    EXPECT_LT(burst.aliveCount(), 40);
    Run(10);  // past 0.5 s
    EXPECT_EQ(burst.aliveCount(), 0);
    EXPECT_FALSE(burst.alive());
}

TEST_F(ParticleTest, StallWhileTimeIsStopped) {
    engine::ParticleSettings s;
    s.minLifetime = s.maxLifetime = 0.5f;
    s.gravity = {0, -9.8f};
    auto& burst = MakeBurst(s);
    burst.Emit(10);
    Run(3);
    const std::vector<engine::ParticleBurst::Particle> before = burst.particles();
    engine.time().SetTimeScale(0.0f);
    Run(600);
    ASSERT_EQ(burst.aliveCount(), 10);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(burst.particles()[i].position, before[i].position);
        EXPECT_EQ(burst.particles()[i].age, before[i].age);
    }
    engine.time().SetTimeScale(1.0f);
    // With the 3 ticks before the stop this makes 33, or 0.55 s, just past the 0.5 s life; the 600
    // stopped ticks count for nothing.
    Run(30);
    EXPECT_EQ(burst.aliveCount(), 0);
}

TEST_F(ParticleTest, MoveWithinTheirConeAndFall) {
    engine::ParticleSettings s;
    s.minLifetime = s.maxLifetime = 10.0f;
    s.minSpeed = s.maxSpeed = 2.0f;
    s.direction = -90.0f;  // to the right of up
    s.spread = 20.0f;
    s.gravity = {0, -4.0f};
    auto& burst = MakeBurst(s);
    burst.transform().SetAngle(0.0f);
    burst.Emit(20);
    for (const auto& p : burst.particles()) {
        EXPECT_EQ(p.position, Vector2(1, 2));
        // The limits allow 10.5 degrees off the axis, a little over half the 20 degree spread. At
        // 10 degrees a speed of 2 gives x = 1.97 and y = 0.35, inside 1.9 and 0.36.
        EXPECT_GT(p.velocity.x, 1.9f);
        EXPECT_LT(std::abs(p.velocity.y), 2.0f * std::sin(10.5f * engine::kDeg2Rad));
    }
    // In one second x grows by 1.97 to 2, from 1 to about 3. Gravity takes 4 off a y velocity that
    // began between -0.35 and 0.35, leaving at most -3.65.
    Run(60);
    for (const auto& p : burst.particles()) {
        EXPECT_NEAR(p.position.x, 3.0f, 0.1f);
        EXPECT_LT(p.velocity.y, -3.5f);
    }
}

TEST_F(ParticleTest, LimitEmitOnEnableAndOwnGenerator) {
    engine::ParticleSettings s;
    s.maxParticles = 8;
    s.emitOnEnable = 5;
    const auto randomBefore = engine.random().state();
    auto& burst = MakeBurst(s);
    EXPECT_EQ(burst.aliveCount(), 5);
    // Only 3 of the 100 fit: 5 are alive and the limit is 8.
    burst.Emit(100);
    EXPECT_EQ(burst.aliveCount(), 8);
    burst.Clear();
    burst.gameObject().SetActive(false);
    burst.gameObject().SetActive(true);
    EXPECT_EQ(burst.aliveCount(), 5);
    // Equal states mean the burst drew its random numbers elsewhere, so effects leave the engine's
    // own sequence as it was.
    EXPECT_EQ(engine.random().state(), randomBefore);
}

class TrailTest : public testing::Test {
  protected:
    TrailTest()
        : object(engine.scene().CreateObject("Ship")),
          trail(object.AddComponent<engine::TrailRenderer>()) {
        trail.SetTime(0.5f);
        trail.SetMinVertexDistance(0.1f);
    }
    void MoveFor(int ticks, Vector3 step) {
        for (int i = 0; i < ticks; ++i) {
            object.transform().SetPosition(object.transform().position() + step);
            engine.Tick();
        }
    }
    engine::Engine engine;
    engine::GameObject& object;
    engine::TrailRenderer& trail;
};

TEST_F(TrailTest, FollowsAgesOutAndClears) {
    // Each step of 0.2 passes the minimum distance of 0.1, and 20 ticks are 0.33 s, short of the
    // 0.5 s life, so each step leaves a point and none expires.
    MoveFor(20, {0, 0.2f, 0});
    EXPECT_EQ(trail.pointCount(), 20);
    EXPECT_EQ(trail.point(trail.pointCount() - 1), object.transform().position().xy());
    // Oldest first.
    EXPECT_LT(trail.point(0).y, trail.point(1).y);
    MoveFor(60, {});  // standing still: the old points expire, one marks where it stands
    ASSERT_LE(trail.pointCount(), 1);
    if (trail.pointCount() == 1) {
        EXPECT_EQ(trail.point(0), object.transform().position().xy());
    }
    MoveFor(10, {0.2f, 0, 0});
    EXPECT_EQ(trail.pointCount(), 10);
    trail.Clear();
    EXPECT_EQ(trail.pointCount(), 0);
}

TEST_F(TrailTest, SmallStepsAddNoPointsAndStoppedTimeKeepsThem) {
    // Ten steps of 0.01 add up to only 0.1, the minimum distance, so beyond the first point there
    // is room for one more at most.
    MoveFor(10, {0.01f, 0, 0});
    EXPECT_LE(trail.pointCount(), 2);
    MoveFor(5, {0.3f, 0, 0});
    const int count = trail.pointCount();
    engine.time().SetTimeScale(0.0f);
    for (int i = 0; i < 300; ++i) engine.Tick();
    EXPECT_EQ(trail.pointCount(), count);
}

TEST_F(TrailTest, FullRingDropsTheOldest) {
    // The ring holds 4 points that live 100 s, so only lack of room can remove one. After the
    // stops at 1 to 10 those left are 7, 8, 9 and 10, oldest at index 0.
    auto& small = engine.scene().CreateObject("Small").AddComponent<engine::TrailRenderer>(4);
    small.SetTime(100.0f);
    for (int i = 1; i <= 10; ++i) {
        small.transform().SetPosition({static_cast<float>(i), 0});
        engine.Tick();
    }
    ASSERT_EQ(small.pointCount(), 4);
    EXPECT_EQ(small.point(0), Vector2(7, 0));
    EXPECT_EQ(small.point(3), Vector2(10, 0));
}

class LightningTest : public testing::Test {
  protected:
    LightningTest()
        : end(engine.scene().CreateObject("End")),
          bolt(engine.scene().CreateObject("Bolt").AddComponent<engine::LightningBolt>()) {
        end.transform().SetPosition({3, 4});
        bolt.transform().SetPosition({-1, -1});
        bolt.SetEndObject(&end);
    }
    std::vector<engine::LightningBolt::Segment> Copy() const {
        return {bolt.segments().begin(), bolt.segments().end()};
    }
    // Compares the end points exactly, since a bolt left alone keeps its coordinates to the bit;
    // intensity is left out.
    static bool Same(const std::vector<engine::LightningBolt::Segment>& a,
                     const std::vector<engine::LightningBolt::Segment>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!(a[i].from == b[i].from) || !(a[i].to == b[i].to)) return false;
        return true;
    }
    engine::Engine engine;
    engine::GameObject& end;
    engine::LightningBolt& bolt;
};

TEST_F(LightningTest, ConnectsItsEndsAndRenewsAFewTimesASecond) {
    bolt.SetInterval(0.1f);
    engine.Tick();
    auto first = Copy();
    ASSERT_FALSE(first.empty());
    EXPECT_LE(first.size(), 243u);  // 3^5: at most two halves and a branch per segment per split
    EXPECT_EQ(first.front().from, Vector2(-1, -1));
    // The main stroke is the segments at full intensity; it ends on the end object.
    Vector2 mainEnd;
    // Later segments overwrite earlier ones, so this needs the full-intensity segments stored in
    // order from start to end.
    for (const auto& s : first)
        if (s.intensity == 1.0f) mainEnd = s.to;
    EXPECT_EQ(mainEnd, Vector2(3, 4));
    int renewals = 0;
    for (int i = 0; i < 60; ++i) {
        engine.Tick();
        auto now = Copy();
        if (!Same(now, first)) ++renewals;
        // Each tick is compared with the one before, so a bolt that stays for several ticks counts
        // once. 60 ticks at 0.1 s give about 10 changes, with 2 either way allowed.
        first = now;
    }
    EXPECT_GE(renewals, 8);
    EXPECT_LE(renewals, 12);
}

TEST_F(LightningTest, ManualModeOnlyOnTriggerAndClearEmpties) {
    bolt.SetManualMode(true);
    for (int i = 0; i < 30; ++i) engine.Tick();
    EXPECT_TRUE(bolt.segments().empty());
    bolt.Trigger();
    const auto made = Copy();
    ASSERT_FALSE(made.empty());
    for (int i = 0; i < 30; ++i) engine.Tick();
    EXPECT_TRUE(Same(Copy(), made));
    bolt.Clear();
    EXPECT_TRUE(bolt.segments().empty());
    for (int i = 0; i < 30; ++i) engine.Tick();
    EXPECT_TRUE(bolt.segments().empty());
    // Back to automatic: a new bolt after the interval.
    bolt.SetManualMode(false);
    for (int i = 0; i < 10; ++i) engine.Tick();
    EXPECT_FALSE(bolt.segments().empty());
}

TEST(Registration, DrawablesLeaveOnDisableDestroyAndSceneLoad) {
    engine::Engine engine;
    engine::RenderWorld& world = engine.renderWorld();
    engine.RegisterScene("Field", [](engine::Scene& s) {
        s.CreateObject("A").AddComponent<engine::SpriteRenderer>();
        s.CreateObject("B").AddComponent<engine::ParticleBurst>();
    });
    engine.RegisterScene("Empty", [](engine::Scene&) {});
    engine.LoadScene("Field");
    EXPECT_EQ(world.renderableCount(), 2);
    engine::GameObject* a = engine.scene().Find("A");
    a->SetActive(false);
    EXPECT_EQ(world.renderableCount(), 1);
    a->SetActive(true);
    a->GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
    EXPECT_EQ(world.renderableCount(), 1);
    // The count is read before any tick, so Destroy has to take the drawable out straight away.
    engine.scene().Destroy(*engine.scene().Find("B"));
    EXPECT_EQ(world.renderableCount(), 0);
    // Brought back so that the scene load below has a drawable to remove.
    a->GetComponent<engine::SpriteRenderer>()->SetEnabled(true);
    EXPECT_EQ(world.renderableCount(), 1);
    engine.LoadScene("Empty");
    engine.Tick();
    EXPECT_EQ(world.renderableCount(), 0);
}

}  // namespace
