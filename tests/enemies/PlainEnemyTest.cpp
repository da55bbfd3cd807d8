/*
 * Checks the two ways a plain enemy behaves after Init: roaming inside a fixed box when started
 * free, and staying where it is put when started for a path. No hooks or animation are set up; the
 * fixture supplies only an engine and an inactive enemy with 3 health.
 */
#include "enemies/PlainEnemy.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

namespace {

class PlainEnemyTest : public testing::Test {
protected:
    engine::Engine engine;

    PlainEnemy& Make() {
        engine::GameObject& o = engine.scene().CreateObject("enemy");
        o.SetActive(false);
        auto& e = o.AddComponent<PlainEnemy>();
        e._settings.Health = 3;
        return e;
    }
    void Run(float seconds) {
        // The cast drops fractions of a tick, which is exact for the whole seconds used here.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) engine.Tick();
    }
};

TEST_F(PlainEnemyTest, AFreeWaveEnemyRoamsTheBoxUntilShot) {
    PlainEnemy& e = Make();
    e.Init(false);
    engine::Vector3 last = e.transform().position();
    int moved = 0;
    for (int step = 0; step < 12; ++step) {
        Run(1.0f);
        engine::Vector3 p = e.transform().position();
        EXPECT_GE(p.x, PlainEnemy::kMinX - 0.01f);
        EXPECT_LE(p.x, PlainEnemy::kMaxX + 0.01f);
        EXPECT_GE(p.y, PlainEnemy::kMinY - 0.01f);
        EXPECT_LE(p.y, PlainEnemy::kMaxY + 0.01f);
        moved += p != last;
        last = p;
    }
    // Of 12 samples one may equal the one before it, so a single coincidence does not fail the
    // test.
    EXPECT_GE(moved, 11) << "one move follows another with no rest";
    e.OnHit(100.0f);
    EXPECT_FALSE(e.gameObject().activeSelf());
}

TEST_F(PlainEnemyTest, OnAPathItOnlyFollowsThePath) {
    PlainEnemy& e = Make();
    e.transform().SetPosition({1.0f, 6.0f, 0.0f});
    e.Init(true);
    Run(3.0f);
    EXPECT_EQ(e.transform().position(), (engine::Vector3{1.0f, 6.0f, 0.0f}));
}

}  // namespace
