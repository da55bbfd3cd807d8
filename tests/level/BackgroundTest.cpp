#include "core/Pool.h"
#include "engine/Engine.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screenshot.h"
#include "engine/render/ScrollingBackground.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "level/Backgrounds.h"
#include "level/Coin.h"
#include "level/Item.h"
#include "level/MoveBackground.h"
#include "level/Score.h"
#include "tests/support/ArtStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

namespace {

class BackgroundTest : public testing::Test {
protected:
    // The order of these members matters: the renderer is built from the target, and members are
    // destroyed in reverse, so the engine outlives both.
    engine::Engine engine;
    engine::OffscreenTarget target{90, 160};
    engine::SdlRenderer renderer{target.renderer()};

    void SetUp() override {
        engine.SetViewport(engine::Viewport::Letterbox(90, 160));
        engine.SetRenderer(&renderer);
        engine.scene().CreateObject("Main Camera").AddComponent<engine::Camera>().transform().SetPosition(
            {0, 0, -10});
    }
    // The renderer is destroyed before the engine, so the engine must let go of its pointer first.
    void TearDown() override { engine.SetRenderer(nullptr); }

    // Stand-in worlds, each one plain colour (its index in the red channel), keep these tests
    // from painting the real pictures.
    MoveBackground& Make(int worlds = 6) {
        engine::GameObject& o = engine.scene().CreateObject("background");
        auto& quad = o.AddComponent<engine::ScrollingBackground>();
        auto& background = o.AddComponent<MoveBackground>();
        background._settings.MeshRendererBackground = &quad;
        for (int i = 0; i < worlds; ++i) {
            std::string id = "test/world" + std::to_string(i);
            // World i gets a red of i * 40, so six worlds give 0, 40, 80, 120, 160 and 200. More
            // than seven would push the red past 255 and Shown could no longer tell them apart.
            engine::Color c(static_cast<float>(i * 40) / 255.0f, 0.5f, 0.5f);
            engine.renderWorld().textures().Register(id, engine::Bitmap(4, 4, c));
            background._settings.ArrMaterialBackground.push_back(id);
        }
        return background;
    }
    // The world on screen, read back from the drawn picture.
    int Shown() {
        engine.Render();
        uint32_t argb = target.PixelAt(45, 80);
        // Red sits in bits 16 to 23. Adding 20 before dividing by 40 rounds to the nearest index,
        // so a red of 200 gives 220 / 40 = 5, and a slightly off 195 still gives 5.
        return static_cast<int>(((argb >> 16) & 0xff) + 20) / 40;
    }
};

TEST_F(BackgroundTest, ScrollsOnePictureEveryFiveSecondsAndWrapsToZero) {
    MoveBackground& b = Make();
    engine.Tick();
    EXPECT_EQ(b._settings.MeshRendererBackground->sortingOrder(), MoveBackground::kSortingOrder);
    // With the tick above this makes 150 ticks, or 2.5 s at 60 a second: half of the five-second
    // period, hence a delta of 0.5.
    for (int i = 0; i < 149; ++i) engine.Tick();  // 2.5 s in all
    EXPECT_NEAR(b.delta, 0.5f, 1e-3f);
    EXPECT_NEAR(b._settings.MeshRendererBackground->offset().y, b.delta, 1e-6f);
    EXPECT_EQ(b._settings.MeshRendererBackground->offset().x, 0.0f);
    float highest = 0.0f;
    bool wrapped = false;
    // 300 ticks are a whole period of 5 s, so a scroll that starts near 0.5 has to wrap on the
    // way.
    for (int i = 0; i < 300; ++i) {
        float before = b.delta;
        engine.Tick();
        highest = std::max(highest, b.delta);
        if (b.delta < before) {
            wrapped = true;
            EXPECT_EQ(b.delta, 0.0f);  // to 0, not to the remainder
        }
    }
    EXPECT_TRUE(wrapped);
    EXPECT_LE(highest, 1.0f);

    // Paused: the ground stands still.
    engine.time().SetTimeScale(0.0f);
    float still = b.delta;
    for (int i = 0; i < 30; ++i) engine.Tick();
    EXPECT_EQ(b.delta, still);
}

TEST_F(BackgroundTest, ClassicWorldIsClampedAndTheOffsetResets) {
    MoveBackground& b = Make();
    // One second of scrolling moves the offset to about 0.2, so the zero checked after Init proves
    // a reset and not just a background that never moved.
    for (int i = 0; i < 60; ++i) engine.Tick();
    // Init counts worlds from 1, while Shown gives an index from 0. World 7 is clamped to the last
    // index 5, world 0 to index 0, and world 3 is index 2.
    b.Init(7);
    EXPECT_EQ(Shown(), 5);
    EXPECT_EQ(b._settings.MeshRendererBackground->offset().y, 0.0f);
    b.Init(0);
    EXPECT_EQ(Shown(), 0);
    b.Init(3);
    EXPECT_EQ(Shown(), 2);
}

TEST_F(BackgroundTest, EndlessPicksEveryWorldAtRandom) {
    MoveBackground& b = Make();
    std::set<int> seen;
    // If the six worlds are equally likely, the chance that 100 draws miss a given one is
    // (5/6)^100, about one in 80 million, so the test does not fail by bad luck.
    for (int i = 0; i < 100; ++i) {
        b.Init();
        seen.insert(Shown());
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

// Every world's picture is opaque and its bottom row runs on into its top row.
TEST_F(BackgroundTest, WorldPicturesTileTopToBottom) {
    for (int w = 0; w < 6; ++w) {
        engine::Bitmap img = Backgrounds::Paint(w);
        ASSERT_EQ(img.width, Backgrounds::kWidth);
        ASSERT_EQ(img.height, Backgrounds::kHeight);
        // Mean colour difference between two rows: the absolute red, green and blue differences
        // summed over x, then divided by the width.
        auto rowDiff = [&](int a, int b) {
            double sum = 0;
            for (int x = 0; x < img.width; ++x) {
                engine::Color p = img.GetPixel(x, a), q = img.GetPixel(x, b);
                sum += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b);
            }
            return sum / img.width;
        };
        double typical = 0;
        // Ten neighbouring row pairs, at y = 100, 200 up to 1000, show how much the picture
        // normally changes from one row to the next.
        for (int y = 100; y < 1100; y += 100) typical += rowDiff(y, y + 1);
        typical /= 10;
        double seam = rowDiff(img.height - 1, 0);
        // The seam may differ up to twice as much as ordinary rows. The added 0.01 keeps the limit
        // above zero for a picture whose sampled rows hardly differ.
        EXPECT_LT(seam, typical * 2.0 + 0.01) << Backgrounds::Names()[static_cast<size_t>(w)];
        int transparent = 0;
        for (int y = 0; y < img.height; y += 7)
            for (int x = 0; x < img.width; x += 7) transparent += img.GetPixel(x, y).a < 0.999f;
        EXPECT_EQ(transparent, 0) << Backgrounds::Names()[static_cast<size_t>(w)];
    }
}

// Writes each world with pickups, coins and a pop-up on it, for a person to look at; set
// WS_ART_DIR to a folder to get the pictures.
TEST(BackgroundArt, ScreenshotsOfEveryWorld) {
    const char* dir = std::getenv("WS_ART_DIR");
    if (!dir) GTEST_SKIP() << "WS_ART_DIR not set";
    for (int w = 0; w < 6; ++w) {
        engine::Engine engine;
        ArtStage stage(engine);
        auto& textures = engine.renderWorld().textures();
        Item::RegisterArt(textures);
        Coin::RegisterArt(textures);
        WorldText::RegisterArt(textures);
        engine::GameObject& bg = engine.scene().Instantiate(MoveBackground::Template());
        bg.GetComponent<MoveBackground>()->Init(w + 1);
        Pool<Item> items(Item::Template());
        for (int k = 0; k <= 10; ++k) {
            // Lays the eleven items out four to a row: k = 10 falls in column 2 of row 2, at x =
            // -3.2 + 4.2 = 1.0 and y = 5.5 - 2.8 = 2.7.
            float x = -3.2f + static_cast<float>(k % 4) * 2.1f;
            float y = 5.5f - static_cast<float>(k / 4) * 1.4f;
            items.Spawn()->Init(k, {x, y, 0});
        }
        Pool<Coin> coins(Coin::Template());
        for (int k = 0; k < 6; ++k) {
            Coin* c = coins.Spawn();
            c->Init({-2.5f + static_cast<float>(k), -1.0f + static_cast<float>(k % 2) * 0.5f});
        }
        Pool<Score> scores(Score::Template());
        scores.Spawn()->Init({1.5f, 0.8f}, 10);
        scores.Spawn()->Init({-1.5f, -3.0f}, 10);
        scores.Spawn()->Init({0.0f, -5.0f}, 1234567890);  // every digit
        for (int i = 0; i < 70; ++i) engine.Tick();
        engine.Render();
        engine::Bitmap shot = stage.Pixels();
        std::string path = std::string(dir) + "/world" + std::to_string(w + 1) + ".png";
        EXPECT_TRUE(engine::WritePng(shot, path));
        // The stage was declared after the engine and so is destroyed before it; the engine's
        // renderer pointer is cleared while both still exist.
        engine.SetRenderer(nullptr);
    }
}

}  // namespace
