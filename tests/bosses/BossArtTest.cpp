/*
 * Renders each boss to PNG files: entering, just hit, at chosen moments of its attacks, and dying.
 * Every test hands Shoot a boss kind and a list of attacks, each with a name, a function that
 * starts it and the times to photograph. Shoot sets up the stage, art, background and ship once,
 * then begins each attack on a freshly entered boss, so that nothing from the last one shows.
 * Without WS_ART_DIR the tests skip. They judge only that the files were written; the look is left
 * to the viewer.
 */
#include "bosses/Boss1.h"
#include "bosses/Boss2.h"
#include "bosses/Boss3.h"
#include "bosses/Boss4.h"
#include "bosses/Boss5.h"
#include "bosses/Boss6.h"
#include "bosses/Boss7.h"
#include "bosses/BossLook.h"
#include "enemies/EnemyArt.h"
#include "enemies/EnemyBulletArt.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "level/MoveBackground.h"
#include "player/ShipArt.h"
#include "tests/bosses/BossFixture.h"
#include "tests/support/ArtStage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Pictures of every boss in every attack, for a person to look at: set WS_ART_DIR to a folder.
class BossArt : public BossFixture {
protected:
    struct Attack {
        // Becomes part of the file name, so two attacks of one boss need different names.
        const char* name;
        // Takes the base type so that one Shoot serves all the bosses; each function casts to its
        // own boss, and the reference cast throws if the kind does not match.
        std::function<void(Boss&)> start;
        // Must ascend, because Shoot runs only the difference from the time before.
        std::vector<float> at;  // seconds after the start
    };

    void Shoot(TypeBoss kind, const std::vector<Attack>& attacks) {
        const char* dir = std::getenv("WS_ART_DIR");
        // The skip returns from Shoot alone, so a test should have nothing after its call to
        // Shoot.
        if (!dir) GTEST_SKIP() << "WS_ART_DIR not set";
        ArtStage stage(engine);
        auto& textures = engine.renderWorld().textures();
        // The art is registered before the background, ship and boss that use it are made and
        // drawn.
        BossLook::RegisterArt(textures);
        EnemyArt::Register(textures);
        EnemyBulletArt::Register(textures);
        ShipArt::Register(textures);
        // The remainder keeps the background between 1 and 6: a kind of 7 gives 1 + 1 = 2.
        engine.scene().Instantiate(MoveBackground::Template()).GetComponent<MoveBackground>()->Init(1 + ToInt(kind) % 6);
        shipObject->AddComponent<engine::SpriteRenderer>(ShipArt::kInterceptor).SetSortingOrder(20);
        shipObject->GetComponent<engine::SpriteRenderer>()->SetSize({1.2f, 1.35f});
        Boss* boss = spawner->SpawnBoss({kind, 500});
        Run(Ticks(1.2f));
        // Draws the present moment without advancing time, so the caller's Run decides what is
        // seen. A failed write fails the test but lets the remaining pictures be taken.
        auto snap = [&](const std::string& name) {
            engine.Render();
            engine::Bitmap shot = stage.Pixels();
            EXPECT_TRUE(engine::WritePng(shot, std::string(dir) + "/" + std::string(ToString(kind)) + "_" + name + ".png"));
        };
        snap("enter");
        boss->OnHit(20.0f);
        Run(2);
        snap("hit");
        for (const Attack& a : attacks) {
            // Clears the last attack's shots and boss, then lets a new entry finish before the
            // attack starts.
            GameManager::hideObject.Raise(0);
            boss->Init({kind, 500}, {});
            Run(Ticks(1.05f));
            a.start(*boss);
            float done = 0.0f;
            for (float t : a.at) {
                Run(Ticks(t - done));
                done = t;
                // The time is cut to tenths for the name: 2.15 s becomes 21 and 2.25 s becomes 22.
                // Two times within the same tenth would write to one file.
                snap(std::string(a.name) + "_" + std::to_string(static_cast<int>(t * 10)));
            }
        }
        // Killed out of a fresh start, not out of the last attack: a raised shield would take the blow.
        GameManager::hideObject.Raise(0);
        boss->Init({kind, 500}, {});
        Run(Ticks(1.05f));
        boss->OnHit(1e6f);
        for (float t : {0.2f, 0.9f, 1.7f}) {
            // Subtracts the time already run: 0.2 s, then 0.9 - 0.2, then 1.7 - 0.9. The earlier
            // times are written into the expression, so changing the list means changing it too.
            Run(Ticks(t) - (t > 0.3f ? Ticks(t > 1.0f ? 0.9f : 0.2f) : 0));
            snap("death_" + std::to_string(static_cast<int>(t * 10)));
        }
        // The engine belongs to the fixture and outlives the local stage, so it is left without a
        // renderer before the stage goes.
        engine.SetRenderer(nullptr);
    }
};

TEST_F(BossArt, Boss1) {
    Shoot(TypeBoss::boss1, {{"rain", [](Boss& b) {
                                 auto& boss = dynamic_cast<Boss1&>(b);
                                 boss.ChangeStage(boss.STATE_ATTACK1, false, {});
                             }, {0.6f, 1.4f, 2.6f, 3.6f}},
                            {"shield", [](Boss& b) {
                                 auto& boss = dynamic_cast<Boss1&>(b);
                                 boss.ChangeStage(boss.STATE_ATTACK2, false, {});
                             }, {1.2f}}});
}

TEST_F(BossArt, Boss2) {
    Shoot(TypeBoss::boss2, {{"claws", [](Boss& b) {
                                 auto& boss = dynamic_cast<Boss2&>(b);
                                 boss.ChangeStage(boss.STATE_ATTACK1, false, {});
                             }, {0.4f, 0.7f, 1.2f, 1.8f, 2.6f}},
                            {"bomb", [](Boss& b) {
                                 auto& boss = dynamic_cast<Boss2&>(b);
                                 boss.ChangeStage(boss.STATE_ATTACK2, false, {});
                             }, {0.6f, 1.5f, 2.2f, 3.2f}}});
}

// An orb opens its cross 1.2 s after the throw and the cross fades from 4.2 s, so the late times
// show it growing, at full length and going. The ray lives 0.3 s, hence two pictures a tenth
// apart.
TEST_F(BossArt, Boss3) {
    Shoot(TypeBoss::boss3, {{"throw", [](Boss& b) {
                                 auto& boss = dynamic_cast<Boss3&>(b);
                                 boss.NextState(boss.STATE_ATTACK1);
                             }, {0.5f, 1.0f, 1.6f, 2.0f, 2.6f, 3.6f, 5.6f}},
                            {"ray", [](Boss& b) {
                                 auto& boss = dynamic_cast<Boss3&>(b);
                                 boss.NextState(boss.STATE_ATTACK2);
                             }, {0.6f, 1.05f, 1.15f}}});
}

// Shells burst a second after they are fired, so the later times follow the fragments.
TEST_F(BossArt, Boss4) {
    Shoot(TypeBoss::boss4, {{"volley", [](Boss& b) {
                                 auto& boss = dynamic_cast<Boss4&>(b);
                                 boss.ChangeStage(boss.STATE_ATTACK1, 1, {});
                             }, {0.3f, 0.8f, 1.4f, 2.2f}},
                            {"shells", [](Boss& b) {
                                 auto& boss = dynamic_cast<Boss4&>(b);
                                 boss.ChangeStage(boss.STATE_ATTACK2, 1, {});
                             }, {0.5f, 0.9f, 1.3f, 1.9f, 2.8f, 4.0f, 5.0f}}});
}

// The left divers take 2.1 s and the right ones follow: 2.0 s shows the first side, 4.0 s both.
TEST_F(BossArt, Boss5) {
    Shoot(TypeBoss::boss5, {{"charge", [](Boss& b) { dynamic_cast<Boss5&>(b).SetAttack1(); }, {0.3f, 0.9f, 1.5f}},
                            {"pair", [](Boss& b) { dynamic_cast<Boss5&>(b).SetAttack2(); }, {0.5f, 1.4f, 3.0f}},
                            {"divers", [](Boss& b) { dynamic_cast<Boss5&>(b).SetAttack3(); }, {0.6f, 2.0f, 4.0f, 6.0f}}});
}

// Timed from the aim, the laser charges from 1 s and fires at about 2.1 s for a fifth of a second:
// 1.5 s shows the charge, 2.15 and 2.25 s the beam, 2.6 s the field after it.
TEST_F(BossArt, Boss6) {
    Shoot(TypeBoss::boss6, {{"laser", [](Boss& b) {
                                 auto& boss = dynamic_cast<Boss6&>(b);
                                 boss.ChangeStage(boss.STATE_IDLE, true, {});
                                 boss.AimLaser();
                             }, {0.5f, 1.5f, 2.15f, 2.25f, 2.6f}},
                            {"shot", [](Boss& b) {
                                 auto& boss = dynamic_cast<Boss6&>(b);
                                 boss.ChangeStage(boss.STATE_IDLE, true, {});
                                 boss.AimedShot();
                             }, {0.3f, 0.7f}},
                            {"drop", [](Boss& b) { dynamic_cast<Boss6&>(b).StateAttack2(); }, {0.5f, 1.2f, 2.5f}}});
}

// The charge is on its way at 0.25 s, at the ship at 0.5 s and returning at 0.7 s. Sweep and spray
// end at 3 s, so their last pictures come just before.
TEST_F(BossArt, Boss7) {
    Shoot(TypeBoss::boss7, {{"charge", [](Boss& b) { dynamic_cast<Boss7&>(b).StateAttack1(); }, {0.25f, 0.5f, 0.7f}},
                            {"sweep", [](Boss& b) { dynamic_cast<Boss7&>(b).StateAttack2(); }, {0.6f, 1.5f, 2.8f}},
                            {"spray", [](Boss& b) { dynamic_cast<Boss7&>(b).StateAttack4(); }, {0.8f, 1.8f, 2.9f}}});
}

}  // namespace
