/*
 * Saves close-up pictures of the ship flying in, shielded, picking up an upgrade and exploding,
 * over two different worlds. Each world gets an engine and an offscreen target of its own, and one
 * ship is run through its life with a picture taken at chosen moments. The test checks only that
 * the files are written, and is skipped when no folder is given.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ImagePainter.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "level/Item.h"
#include "level/MoveBackground.h"
#include "player/Character.h"
#include "player/PlayerController.h"
#include "player/ShipTemplate.h"

namespace {

// Pictures of the ship's effects close up, over two grounds, for a person to look at; set
// WS_ART_DIR to a folder to get them. The hull here is a plain stand-in so the effects can be
// judged against something ship-sized whatever the bodies look like.
TEST(PlayerControllerArt, ShieldFlashAndExplosionCloseUp) {
    const char* dir = std::getenv("WS_ART_DIR");
    if (!dir) GTEST_SKIP() << "WS_ART_DIR not set";
    for (int world : {1, 4}) {
        engine::Log::SetQuiet(true);
        engine::Engine engine;
        engine::OffscreenTarget target(360, 640);
        engine::SdlRenderer renderer(target.renderer());
        engine.SetViewport(engine::Viewport::Letterbox(360, 640));
        engine.SetRenderer(&renderer);
        // This state is shared by the whole program and not held by the engine, so it is set for
        // each world and put back to HOME at the end.
        GameManager::_sceneActivate = StateScene::GAMEPLAY;
        auto& camera = engine.scene().CreateObject("Main Camera").AddComponent<engine::Camera>();
        camera.transform().SetPosition({0, -3.5f, -10});
        camera.SetOrthographicSize(3.0f);
        engine.scene().Instantiate(MoveBackground::Template()).GetComponent<MoveBackground>()->Init(world);

        engine::ImagePainter hull(96, 96);
        hull.FillPolygon(std::vector<engine::Vector2>{{48, 4}, {90, 80}, {48, 64}, {6, 80}},
                         engine::Color::Hex(0x9aa4b8));
        hull.FillEllipse({48, 40}, 7, 14, engine::Color::Hex(0x40d0ff));
        engine.renderWorld().textures().Register("test/hull", hull.ToBitmap(), 80.0f);

        PlayerController& ship =
            *engine.scene().Instantiate(ShipTemplate::Ship()).GetComponent<PlayerController>();
        // All the bodies get the picture, so it shows whichever character is chosen.
        for (Character* body : ship.characters)
            body->gameObject().AddComponent<engine::SpriteRenderer>("test/hull").SetSortingOrder(22);

        const std::string prefix = std::string(dir) + "/ship_w" + std::to_string(world) + "_";
        auto shot = [&](const char* name) {
            engine.Render();
            EXPECT_TRUE(engine::WritePng(engine::ReadRenderedPixels(target.renderer()), prefix + name + ".png"));
        };
        // Adding a half rounds to the nearest tick, so 0.15 s gives 9 ticks even if the product
        // falls just short of 9.
        auto run = [&](float seconds) {
            for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) engine.Tick();
        };
        ship.Init(TypeCharacter::Character2);
        // 0.9 s is still inside the fly-in, and the next picture at 2.9 s comes after the landing.
        run(0.9f);
        shot("flyin");
        run(2.0f);
        shot("shield");
        ShipBonusHooks::Upgrade();
        run(0.15f);
        shot("pickup");
        run(6.5f);
        ship.transform().SetPosition({0.0f, -3.0f, 0.0f});
        ship.SetDie();
        // The three explosion pictures fall 0.1, 0.35 and 0.7 s after SetDie, since each run adds
        // to the one before.
        run(0.1f);
        shot("explosion1");
        run(0.25f);
        shot("explosion2");
        run(0.35f);
        shot("explosion3");
        // The renderer is a local declared after the engine and so is destroyed first; the engine
        // must let go of it before that.
        engine.SetRenderer(nullptr);
        GameManager::_sceneActivate = StateScene::HOME;
        engine::Log::SetQuiet(false);
    }
}

}  // namespace
