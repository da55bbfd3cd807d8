#include <gtest/gtest.h>

#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTextureLibrary.h"
#include "tests/engine/render/RenderFixture.h"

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

}  // namespace
