#include <gtest/gtest.h>

#include "engine/render/ImagePainter.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTextureLibrary.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/AllocationCounter.h"

namespace {

// The interface draws with the world's own rasteriser on a headless software surface: same
// pixels where it puts them, masks and letterbox clips honoured.
class InterfaceRasterTest : public RenderFixture {};

TEST_F(InterfaceRasterTest, CanvasImagesGoThroughTheRasteriserWithTheirColours) {
    engine::GameObject& ui = engine.scene().CreateObject("ui");
    engine::Canvas& canvas = ui.AddComponent<engine::Canvas>();
    engine::GameObject& panel = engine.scene().CreateObject("panel", &ui.transform());
    auto& rect = panel.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({200, 100});
    rect.SetAnchoredPosition({100, 100});
    panel.AddComponent<engine::Image>().SetColor(engine::Color(1.0f, 0.0f, 0.0f, 1.0f));

    engine::GameObject& badge = engine.scene().CreateObject("badge", &ui.transform());
    auto& badgeRect = badge.AddComponent<engine::RectTransform>();
    badgeRect.SetAnchors({0, 0}, {0, 0});
    badgeRect.SetPivot({0, 0});
    badgeRect.SetSizeDelta({64, 64});
    badgeRect.SetAnchoredPosition({400, 100});
    std::vector<uint8_t> green(64 * 64 * 4);
    for (size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
    canvas.textures().Register("test/green", 64, 64, green);
    badge.AddComponent<engine::Image>().SetSprite("test/green");

    // A world sprite under the red panel: the interface covers the world.
    engine::Vector3 under = camera->ScreenToWorldPoint({200, 150, 0});
    AddSprite("white", {under.x, under.y}).SetSize({2, 2});
    engine.Tick();
    engine.Render();
    ASSERT_TRUE(renderer.lastFrame().rasterized);
    // Canvas units are output pixels here (720 x 1280), +y up from the bottom.
    Rgb red = Pixel(200, 1280 - 150);
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.g, 0);
    Rgb tex = Pixel(432, 1280 - 132);
    EXPECT_EQ(tex.g, 255);
    EXPECT_EQ(tex.r, 0);
    Rgb outside = Pixel(350, 1280 - 150);
    EXPECT_NE(outside.r, 255) << "nothing drawn between the two";
}

// A 16-pixel gradient shown 200 x 100: from the second frame it is drawn from a copy made at that
// size, which looks like the stretched drawing and costs a plain blend a pixel; a size that
// changes every frame (a scaling tween) never makes a copy, and so never allocates.
TEST_F(InterfaceRasterTest, StretchedImagesAreDrawnFromCopiesAtTheirShownSize) {
    engine::GameObject& ui = engine.scene().CreateObject("ui");
    engine::Canvas& canvas = ui.AddComponent<engine::Canvas>();
    std::vector<uint8_t> ramp(16 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            uint8_t* p = &ramp[static_cast<size_t>(y * 16 + x) * 4];
            p[0] = static_cast<uint8_t>(x * 17);
            p[1] = static_cast<uint8_t>(y * 17);
            p[3] = 255;
        }
    canvas.textures().Register("test/ramp", 16, 16, ramp);
    engine::GameObject& panel = engine.scene().CreateObject("panel", &ui.transform());
    auto& rect = panel.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({200, 100});
    rect.SetAnchoredPosition({100, 100});
    panel.AddComponent<engine::Image>().SetSprite("test/ramp");
    auto draw = [&] {
        engine.Tick();
        engine.Render();
    };
    auto frame = [&] {
        draw();
        std::vector<Rgb> picture;
        for (int y = 1280 - 200; y < 1280 - 100; y += 7)
            for (int x = 100; x < 300; x += 7) picture.push_back(Pixel(x, y));
        return picture;
    };
    const std::vector<Rgb> stretched = frame();
    EXPECT_GT(renderer.lastFrame().pixels.stretched, 0);
    const std::vector<Rgb> copied = frame();
    EXPECT_EQ(renderer.lastFrame().pixels.stretched, 0);
    EXPECT_GE(renderer.lastFrame().pixels.blended, 200 * 100);
    for (size_t i = 0; i < stretched.size(); ++i)
        ASSERT_TRUE(Near(copied[i], stretched[i], 4)) << "sample " << i;

    const long long allocations = testsupport::AllocationCount();
    draw();
    if (testsupport::AllocationsCounted()) {
        EXPECT_EQ(testsupport::AllocationCount(), allocations) << "a kept copy is only drawn";
    }
    for (int i = 1; i <= 30; ++i) {
        rect.SetSizeDelta({200.0f + 3.0f * static_cast<float>(i), 100});
        draw();
        EXPECT_GT(renderer.lastFrame().pixels.stretched, 0);
    }
    if (testsupport::AllocationsCounted()) {
        EXPECT_EQ(testsupport::AllocationCount(), allocations) << "a growing panel makes no copies";
    }
}

// A framed card: drop shadow, rounded rim, a heading band. Its rows and columns stop changing
// 44 in from the sides, 144 from the top and 56 from the bottom, so shown sliced from a small
// painting it must look exactly like the same card painted at its full size.
engine::Bitmap FramedCard(int w, int h) {
    engine::ImagePainter p(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    p.FillRoundedRect(0, 8, fw, fh - 8, 40, engine::Color::Hex(0x0b0620, 0.9f));
    p.FillRoundedRect(0, 0, fw, fh - 10, 40, engine::Color::Hex(0x7a5ae0));
    p.FillRoundedRect(10, 10, fw - 20, fh - 30, 32, engine::Color::Hex(0x24174f));
    p.FillRoundedRect(10, 10, fw - 20, 130, 32, engine::Color::Hex(0x3a2a78));
    p.FillRect(10, 110, fw - 20, 30, engine::Color::Hex(0x24174f));
    return p.ToBitmap();
}

TEST_F(InterfaceRasterTest, ASlicedPictureLooksLikeThePicturePaintedAtItsSize) {
    engine::GameObject& ui = engine.scene().CreateObject("ui");
    engine::Canvas& canvas = ui.AddComponent<engine::Canvas>();
    engine::Bitmap small = FramedCard(96, 208);
    canvas.textures().Register("test/card", small.width, small.height, small.rgba, {44, 56, 44, 144});
    engine::GameObject& card = engine.scene().CreateObject("card", &ui.transform());
    auto& rect = card.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    engine::Image& image = card.AddComponent<engine::Image>();

    struct Case {
        engine::Vector2 size, at;
    };
    // Whole pixels, an odd size at half a pixel (a centred card of odd height), the widest card.
    for (const Case& c : {Case{{300, 400}, {100, 100}}, Case{{621, 545}, {49.5f, 200.5f}},
                          Case{{660, 1180}, {30, 50}}}) {
        SCOPED_TRACE(testing::Message() << c.size.x << " x " << c.size.y);
        rect.SetSizeDelta(c.size);
        rect.SetAnchoredPosition(c.at);
        const engine::Bitmap full = FramedCard(static_cast<int>(c.size.x), static_cast<int>(c.size.y));
        auto draw = [&](const char* sprite, engine::ImageType type) {
            image.SetSprite(sprite);
            image.SetType(type);
            engine.Tick();
            engine.Render();
            std::vector<Rgb> picture;
            for (int y = 0; y < 1280; ++y)
                for (int x = 0; x < 720; ++x) picture.push_back(Pixel(x, y));
            return picture;
        };
        const std::string id = "test/full" + std::to_string(static_cast<int>(c.size.x));
        canvas.textures().Register(id, full.width, full.height, full.rgba);
        const std::vector<Rgb> want = draw(id.c_str(), engine::ImageType::Simple);
        const std::vector<Rgb> got = draw("test/card", engine::ImageType::Sliced);
        int differ = 0;
        for (size_t i = 0; i < want.size(); ++i) differ += !Near(got[i], want[i], 2);
        EXPECT_EQ(differ, 0) << "pixels unlike the card painted at its size";
    }
}

}  // namespace
