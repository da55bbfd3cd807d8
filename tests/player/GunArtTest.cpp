#include "ShipFixture.h"

#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/ImagePainter.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "level/MoveBackground.h"
#include "player/Player2.h"
#include "tests/support/ArtStage.h"

#include <cstdlib>
#include <string>

namespace {

// Writes the three ships firing at their top gun level over each world, for a person to look at;
// set WS_ART_DIR to a folder to get the pictures.
class GunArt : public ShipFixture {};

TEST_F(GunArt, ScreenshotsOfTheShipsFiring) {
    const char* dir = std::getenv("WS_ART_DIR");
    if (!dir) GTEST_SKIP() << "WS_ART_DIR not set";
    ArtStage stage(engine);
    engine::Camera& camera = stage.camera();
    // A plain stand-in enemy so the beam and the hit sparks have something to strike.
    engine::ImagePainter blob(64, 64);
    blob.FillCircle({32, 32}, 30, engine::Color::Hex(0x201018));
    blob.FillCircle({32, 32}, 26, engine::Color::Hex(0x8a3040));
    engine.renderWorld().textures().Register("test/enemy", blob.ToBitmap(), 64.0f);

    engine::GameObject& bg = engine.scene().Instantiate(MoveBackground::Template());
    GunTables tables = Shipped();
    ship->_countBullet = 99;
    // The ship object holds the controller; each body flies on a carrier of its own.
    const float xs[] = {-2.6f, 0.0f, 2.6f};
    for (int k = 0; k < 3; ++k) {
        engine::GameObject& carrier = engine.scene().CreateObject("carrier");
        carrier.transform().SetPosition({xs[k], -4.5f, 0});
        Character& body = CharacterTemplates::Build(static_cast<TypeCharacter>(k), carrier, tables);
        ship->characters[static_cast<size_t>(k)] = &body;
        body.Attack(true);
    }
    for (int k = 0; k < 3; ++k) {
        Enemy& e = MakeEnemy({xs[k] + (k == 1 ? 0.6f : 0.0f), 3.0f + static_cast<float>(k % 2), 0}, 1e6f, 0.5f);
        e.gameObject().AddComponent<engine::SpriteRenderer>("test/enemy");
    }
    for (int w = 1; w <= 6; ++w) {
        bg.GetComponent<MoveBackground>()->Init(w);
        Run(75);
        engine.Render();
        engine::Bitmap shot = stage.Pixels();
        std::string path = std::string(dir) + "/guns" + std::to_string(w) + ".png";
        EXPECT_TRUE(engine::WritePng(shot, path));
    }
    // Close up, to judge the hulls themselves.
    camera.SetOrthographicSize(1.3f);
    for (int k = 0; k < 3; ++k) {
        camera.transform().SetPosition({xs[k], -4.2f, -10});
        engine.Render();
        EXPECT_TRUE(engine::WritePng(stage.Pixels(),
                                     std::string(dir) + "/ship" + std::to_string(k + 1) + ".png"));
    }
    engine.SetRenderer(nullptr);
}

}  // namespace
