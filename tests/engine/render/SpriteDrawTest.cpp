/*
 * Renders small scenes offscreen, reads the pixels back and compares them with the colours
 * expected at chosen points. Most tests add objects to the fixture's scene, call Render and then
 * probe, either by output pixel through Pixel or by world position through At. The field is 15
 * world units high on 1280 pixels, about 85.3 pixels per unit, with y up in the world and down in
 * the pixels. The camera's ground is blue unless a test changes it, so a blue probe means nothing
 * was drawn there. A change to the scene shows only in the next Render, which is why many tests
 * render, change one thing and render again. The last two tests need no scene and hold TurnStep
 * and ToByte against plain library arithmetic.
 */
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include "engine/platform/Log.h"
#include "engine/render/ImagePainter.h"
#include "engine/render/LightningBolt.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Screenshot.h"
#include "engine/render/ScrollingBackground.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/DemoScene.h"
#include "tests/engine/render/RenderFixture.h"

#include <stb_image.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

class SpriteDrawTest : public RenderFixture {};

TEST_F(SpriteDrawTest, ScreenshotOfARedSpriteOnBlue) {
    AddSprite("red", {0, 0}).SetSize({2, 2});
    // The process id in the name keeps test processes running side by side from writing over each
    // other's file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("ws-render-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    ASSERT_TRUE(renderer.WriteScreenshot(engine, path));

    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes stb return four bytes per pixel whatever the file holds, which
    // the stride in the lambda below relies on.
    unsigned char* png = stbi_load(path.c_str(), &w, &h, &channels, 4);
    // Removed before the check on the decoded image, so that a failed decode leaves no file
    // behind.
    std::filesystem::remove(path);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 1280);
    auto at = [&](int x, int y) {
        const unsigned char* p = png + (static_cast<size_t>(y) * 720 + static_cast<size_t>(x)) * 4;
        return Rgb{p[0], p[1], p[2]};
    };
    // Two world units are 2 x 1280 / 15 = about 171 pixels across the middle.
    EXPECT_TRUE(Near(at(360, 640), kRed));
    // Half the sprite is about 85 pixels, so 80 off the centre is still inside and 90 is just
    // outside.
    EXPECT_TRUE(Near(at(360 - 80, 640 + 80), kRed));
    EXPECT_TRUE(Near(at(360 - 90, 640), kBlue));
    EXPECT_TRUE(Near(at(360, 640 - 90), kBlue));
    EXPECT_TRUE(Near(at(0, 0), kBlue));
    EXPECT_TRUE(Near(at(719, 1279), kBlue));
    stbi_image_free(png);
}

class WideOutputTest : public RenderFixture {
  protected:
    // The field keeps 720 of the 1000 columns, which leaves (1000 - 720) / 2 = 140 for each bar:
    // the field is columns 140 to 859.
    WideOutputTest() : RenderFixture(1000, 1280) {}
};

TEST_F(WideOutputTest, BarsStayBlackAndNothingSpillsIntoThem) {
    // Far wider than the field, so it would cover the bars without the clip.
    AddSprite("red", {0, 0}).SetSize({20, 1});
    renderer.Render(engine);
    const engine::Viewport& v = engine.viewport();
    // Asserted, not just expected, because the columns probed below are worked out from a left bar
    // of 140 pixels.
    ASSERT_EQ(v.x, 140);
    EXPECT_TRUE(Near(Pixel(10, 640), kBlack));
    // Column 139 is the last of the left bar. The probes at 141, 858 and 861 stay a pixel or so
    // off the edges, so they do not depend on how an edge pixel is rounded.
    EXPECT_TRUE(Near(Pixel(139, 640), kBlack));
    EXPECT_TRUE(Near(Pixel(141, 640), kRed));
    EXPECT_TRUE(Near(Pixel(858, 640), kRed));
    EXPECT_TRUE(Near(Pixel(861, 640), kBlack));
    // The sprite is 1 unit high, about 43 pixels either side of row 640, so row 100 shows the
    // ground.
    EXPECT_TRUE(Near(Pixel(500, 100), kBlue));
}

// Stands in for the user-interface canvas: sees the finished world and may draw anywhere.
class ProbePass final : public engine::RenderPass {
  public:
    // Reads the centre pixel before it draws anything itself, so worldUnder holds what the world
    // left there. The green square lies in the output's top left corner, outside the field of a
    // wide output, and can show only if the world's clip has been lifted by then.
    void Draw(SDL_Renderer* r, const engine::Viewport& viewport) override {
        renderer = r;
        picture = viewport;
        uint32_t argb = 0;
        const SDL_Rect centre{viewport.outputWidth / 2, viewport.outputHeight / 2, 1, 1};
        // The last argument is the row pitch in bytes: one pixel of ARGB8888 is 4.
        SDL_RenderReadPixels(r, &centre, SDL_PIXELFORMAT_ARGB8888, &argb, 4);
        worldUnder = argb;
        SDL_SetRenderDrawColor(r, 0, 255, 0, 255);
        const SDL_Rect bar{0, 0, 20, 20};
        SDL_RenderFillRect(r, &bar);
    }
    void OnRenderReset(SDL_Renderer*) override { ++resets; }
    SDL_Renderer* renderer = nullptr;
    engine::Viewport picture;
    uint32_t worldUnder = 0;
    int resets = 0;
};

TEST_F(WideOutputTest, PassesDrawAfterTheWorldWithTheSameRendererAndNoClip) {
    AddSprite("red", {0, 0});
    ProbePass pass;
    // The engine is handed a pointer to a local, so the pass must be removed before this test
    // returns. The checks in between are EXPECT and not ASSERT, so a failed one still reaches the
    // removal.
    engine.AddRenderPass(&pass);
    renderer.Render(engine);
    EXPECT_EQ(pass.renderer, target.renderer());
    EXPECT_EQ(pass.picture.x, 140);
    EXPECT_TRUE(Near(Split(pass.worldUnder), kRed));
    EXPECT_TRUE(Near(Pixel(10, 10), kGreen));  // inside the left bar
    // Called on the renderer, not on the pass: the count of 1 shows that the reset is passed on to
    // the registered passes.
    renderer.OnRenderReset(engine);
    EXPECT_EQ(pass.resets, 1);
    engine.RemoveRenderPass(&pass);
}

struct SortCase {
    // Becomes the end of the test's name, so it must be unique in the list and hold only letters,
    // digits and underscores.
    const char* name;
    int firstOrder, secondOrder;  // the red sprite is created first, the green one second
    Rgb expected;
};

// GoogleTest finds this by its argument type and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class SortingTest : public RenderFixture, public testing::WithParamInterface<SortCase> {};

// The probe at 0.25 is equally far from both centres and lies under both sprites, so it shows
// which one is on top. Those at -0.4 and 0.9 lie 0.4 outward from one centre, where the other does
// not reach, and show that both were drawn.
TEST_P(SortingTest, HigherOrderCoversThenLaterCreated) {
    const SortCase& c = GetParam();
    AddSprite("red", {0, 0}, c.firstOrder);
    AddSprite("green", {0.5f, 0}, c.secondOrder);
    renderer.Render(engine);
    EXPECT_TRUE(Near(At({0.25f, 0}), c.expected));
    EXPECT_TRUE(Near(At({-0.4f, 0}), kRed));
    EXPECT_TRUE(Near(At({0.9f, 0}), kGreen));
}

// Equal orders fall back on creation, so green wins at 0 and 0. The cases with -3 and -1 show that
// negative orders sort below zero.
INSTANTIATE_TEST_SUITE_P(Orders, SortingTest,
                         testing::Values(SortCase{"sameOrderLaterWins", 0, 0, kGreen},
                                         SortCase{"firstHigher", 5, 0, kRed},
                                         SortCase{"secondHigher", -3, 2, kGreen},
                                         SortCase{"negativeBelow", 0, -1, kRed}),
                         [](const testing::TestParamInfo<SortCase>& info) {
                             return std::string(info.param.name);
                         });

// The first Render has already put the sprites in order, so red can come out on top only if the
// new order, 2 against 1, is taken up by the next frame.
TEST_F(SpriteDrawTest, ChangingTheOrderResorts) {
    auto& red = AddSprite("red", {0, 0}, 0);
    AddSprite("green", {0, 0}, 1);
    renderer.Render(engine);
    EXPECT_TRUE(Near(At({0, 0}), kGreen));
    red.SetSortingOrder(2);
    renderer.Render(engine);
    EXPECT_TRUE(Near(At({0, 0}), kRed));
}

TEST_F(SpriteDrawTest, AdditiveAddsLightAlphaBlends) {
    AddSprite("red", {-1, 0});
    auto& over = AddSprite("blue", {-1, 0});
    over.SetBlendMode(engine::BlendMode::Additive);
    AddSprite("red", {1, 0});
    AddSprite("blue", {1, 0}).SetColor(Color(1, 1, 1, 0.5f));
    renderer.Render(engine);
    EXPECT_TRUE(Near(At({-1, 0}), kMagenta));
    EXPECT_TRUE(Near(At({1, 0}), {128, 0, 128}, 8));
}

TEST_F(SpriteDrawTest, TransformTurnsScalesAndPivots) {
    // A 2 x 0.5 bar, turned upright by its parent and stretched along its length.
    engine::GameObject& parent = engine.scene().CreateObject("Parent");
    // Position and angle sit on the parent and the scale on the child, so the bar is right only if
    // the two transforms are combined: stretched first, then turned.
    parent.transform().SetPosition({1, 1});
    parent.transform().SetLocalAngle(90);
    engine::GameObject& child = engine.scene().CreateObject("Bar", &parent.transform());
    child.transform().SetLocalScale({1.5f, 1, 1});
    auto& bar = child.AddComponent<engine::SpriteRenderer>("red");
    bar.SetSize({2, 0.5f});
    // The pivot is the middle of the left end, so the bar grows from there: 2 x 1.5 = 3 units
    // along local x, which the turn points upwards. Pivoted at its centre it would run from y =
    // -0.5 to 2.5 and cover the probe at 0.8.
    bar.SetPivot({0, 0.5f});
    renderer.Render(engine);
    // The bar now runs from (1, 1) up to (1, 4), 0.5 wide.
    EXPECT_TRUE(Near(At({1, 1.2f}), kRed));
    EXPECT_TRUE(Near(At({1, 3.8f}), kRed));
    // Half the width is 0.25, so the bar spans x from 0.75 to 1.25: 1.15 is inside and 1.4
    // outside.
    EXPECT_TRUE(Near(At({1.15f, 2.5f}), kRed));
    EXPECT_TRUE(Near(At({1, 0.8f}), kBlue));
    EXPECT_TRUE(Near(At({1, 4.2f}), kBlue));
    EXPECT_TRUE(Near(At({1.4f, 2.5f}), kBlue));
}

TEST_F(SpriteDrawTest, FlipMirrorsTheImage) {
    engine::Bitmap halves(8, 8, Color(1, 0, 0));
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x) halves.SetPixel(x, y, Color(0, 1, 0));
    // At 4 pixels per unit the 8 pixels make 2 units, so the probes at -0.5 and 0.5 are each in
    // the middle of a half.
    engine.renderWorld().textures().Register("halves", halves, 4.0f);
    auto& s = AddSprite("halves", {0, 0});
    renderer.Render(engine);
    EXPECT_TRUE(Near(At({-0.5f, 0}), kRed));
    EXPECT_TRUE(Near(At({0.5f, 0}), kGreen));
    s.SetFlipX(true);
    renderer.Render(engine);
    EXPECT_TRUE(Near(At({-0.5f, 0}), kGreen));
    EXPECT_TRUE(Near(At({0.5f, 0}), kRed));
}

TEST_F(SpriteDrawTest, MissingImageDrawsAStandInAndWarnsOnce) {
    int warnings = 0;
    engine::Log::SetQuiet(true);
    // The listener refers to the local count, so it must be taken off before the test ends. It
    // counts only warnings that name the missing image, and it still hears them while the log is
    // quiet.
    engine::Log::SetListener(
        [&](engine::Log::Level level, std::string_view line, const engine::GameObject*) {
            if (level == engine::Log::Level::Warning &&
                line.find("nothing-here") != std::string_view::npos)
                ++warnings;
        });
    AddSprite("nothing-here", {0, 0});
    renderer.Render(engine);
    // The second frame looks for the same missing image again and must not add a second warning.
    renderer.Render(engine);
    engine::Log::SetListener({});
    engine::Log::SetQuiet(false);
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(Near(At({0, 0}), kMagenta));
}

TEST_F(SpriteDrawTest, LateRegisteredImageAndDeviceResetBothShow) {
    auto& s = AddSprite("late", {0, 0});
    s.SetSize({1, 1});
    engine::Log::SetQuiet(true);
    // Drawn before the image exists, so the failed lookup must not be remembered for good: the
    // next frame has to find the image registered below.
    renderer.Render(engine);
    engine::Log::SetQuiet(false);
    engine.renderWorld().textures().Register("late", engine::Bitmap(4, 4, Color(0, 1, 0)));
    renderer.Render(engine);
    EXPECT_TRUE(Near(At({0, 0}), kGreen));
    // Nothing is registered again after the reset, so the image must come back from what the
    // library still holds.
    renderer.OnRenderReset(engine);
    renderer.Render(engine);
    EXPECT_TRUE(Near(At({0, 0}), kGreen));
}

TEST_F(SpriteDrawTest, InactiveOrDisabledSpritesAreNotDrawn) {
    auto& s = AddSprite("red", {0, 0});
    s.gameObject().SetActive(false);
    renderer.Render(engine);
    EXPECT_TRUE(Near(At({0, 0}), kBlue));
    // Made active again before the component is disabled, so that each blue result has a single
    // cause.
    s.gameObject().SetActive(true);
    s.SetEnabled(false);
    renderer.Render(engine);
    EXPECT_TRUE(Near(At({0, 0}), kBlue));
    s.SetEnabled(true);
    renderer.Render(engine);
    EXPECT_TRUE(Near(At({0, 0}), kRed));
    // No Tick runs between this and the next Render, so the sprite must leave the picture at once.
    // The reference s must not be used from here on.
    engine.scene().Destroy(s.gameObject());
    renderer.Render(engine);
    EXPECT_TRUE(Near(At({0, 0}), kBlue));
}

TEST_F(SpriteDrawTest, ShakeMovesThePicture) {
    AddSprite("red", {0, 0}).SetSize({0.5f, 0.5f});
    engine.Tick();
    camera->Shake(1.0f, 2.0f, 10, 0.0f, false);
    for (int i = 0; i < 5; ++i) engine.Tick();
    // The sprite reaches 0.25 from its centre, about 0.35 at its corners. A shift above 0.5
    // therefore clears the middle pixel; a smaller one would make the next check meaningless.
    ASSERT_GT(camera->shakeOffset().Magnitude(), 0.5f);
    renderer.Render(engine);
    // The view moved by the offset, so the sprite is drawn that far the other way.
    EXPECT_TRUE(Near(Pixel(360, 640), kBlue));
    const Vector2 o = camera->shakeOffset();
    EXPECT_TRUE(Near(At(-o), kRed));
}

struct FormCase {
    const char* name;
    float angle;
    Vector2 scale;
    // Flips mirror the image inside the sprite, while a negative scale mirrors through the
    // transform. The cases use both ways.
    bool flipX, flipY;
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class SpriteFormTest : public RenderFixture, public testing::WithParamInterface<FormCase> {};

// The first frame draws the sprite as two triangles; later frames blit a copy resampled to its
// on-screen form. Both must show each quarter of the image where the transform puts it.
TEST_P(SpriteFormTest, QuartersLandWhereTheTransformPutsThem) {
    const FormCase& c = GetParam();
    engine::Bitmap quarters(8, 8);
    const Color tl(1, 0, 0), tr(0, 1, 0), bl(0, 0, 1), br(1, 1, 1);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            quarters.SetPixel(x, y, y < 4 ? (x < 4 ? tl : tr) : (x < 4 ? bl : br));
    engine.renderWorld().textures().Register("quarters", quarters, 8.0f);
    // One quarter is blue, so on the usual blue ground a sprite that was not drawn would still
    // pass that probe.
    camera->SetBackgroundColor(Color(0, 0, 0));
    auto& s = AddSprite("quarters", {0.5f, -1.0f});
    s.transform().SetAngle(c.angle);
    s.transform().SetLocalScale({c.scale.x, c.scale.y, 1});
    s.SetFlipX(c.flipX);
    s.SetFlipY(c.flipY);
    struct Probe {
        Vector2 local;  // in the image, before flips: +x right, +y up
        Color color;
    };
    const Probe probes[] = {
        {{-0.25f, 0.25f}, tl}, {{0.25f, 0.25f}, tr}, {{-0.25f, -0.25f}, bl}, {{0.25f, -0.25f}, br}};
    // Compared again at the end: the count must have grown, or no resampled copy was ever made and
    // the frames tested only the triangles.
    const int derivedBefore = engine.renderWorld().textures().derivedCount();
    for (int frame = 0; frame < 3; ++frame) {
        renderer.Render(engine);
        SCOPED_TRACE(frame);
        for (const Probe& p : probes) {
            // The flip is applied to the local point by hand because TransformPoint knows only the
            // transform. For flippedX, the top left probe (-0.25, 0.25) becomes (0.25, 0.25),
            // scales to (0.375, 0.375), turns by 90 degrees to (-0.375, 0.375) and lands at
            // (0.125, -0.625), where red is expected.
            Vector3 local{p.local.x * (c.flipX ? -1.0f : 1.0f),
                          p.local.y * (c.flipY ? -1.0f : 1.0f), 0};
            Vector3 world = s.transform().TransformPoint(local);
            const Rgb want{static_cast<int>(p.color.r * 255), static_cast<int>(p.color.g * 255),
                           static_cast<int>(p.color.b * 255)};
            // A tolerance of 40 allows for filtering and still tells the quarters apart, since
            // their colours differ by a full 255 in at least one channel.
            EXPECT_TRUE(Near(At(world.xy()), want, 40))
                << "quarter at " << p.local.x << ", " << p.local.y;
        }
    }
    EXPECT_GT(engine.renderWorld().textures().derivedCount(), derivedBefore);
}

// A sprite keeps the copy it was drawn from and finds it again by its size and turn alone. It must
// still draw exactly what a sprite drawn for the first time draws there: moved across the field,
// at turns a hair either side of halfway between two steps and at sizes a hair either side of
// half a pixel, where only the exact corners decide.
TEST_F(SpriteDrawTest, AKeptCopyDrawsWhatAFreshLookDraws) {
    engine::Bitmap quarters(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            quarters.SetPixel(x, y,
                              y < 4 ? (x < 4 ? Color(1, 0, 0) : Color(0, 1, 0))
                                    : (x < 4 ? Color(0, 0, 1) : Color(1, 1, 1, 0.5f)));
    engine.renderWorld().textures().Register("quarters", quarters, 8.0f);
    camera->SetBackgroundColor(Color(0, 0, 0));
    auto& kept = AddSprite("quarters", {0, 0});
    const float pixelsPerUnit = 1280.0f / 15.0f;
    // Degrees in one turn step. With 64 steps this is 5.625, and a halfway value of 2.5 means
    // 14.0625 degrees, on the border between steps 2 and 3.
    const float steps = 360.0f / engine::TextureLibrary::kAngleSteps;
    const Vector2 places[] = {{0.3f, 0.7f}, {-3.9f, 6.1f}, {2.21f, -5.53f}, {-0.017f, -2.4f}};
    int compared = 0;
    for (float halfway : {2.5f, 17.5f, 40.5f})
        for (float nudge : {-2e-3f, -3e-5f, 0.0f, 3e-5f, 2e-3f})
            for (float size : {20.0f, 20.5f, 33.5f})
                for (float grow : {-1e-4f, 0.0f, 1e-4f}) {
                    const float angle = halfway * steps + nudge;
                    // The image is 8 pixels at 8 per unit, 1 unit wide, so this scale makes it
                    // size + grow pixels wide on screen. For 20.5 it is about 0.240, and the
                    // height is 1.25 times that, about 25.6 pixels.
                    const float scale = (size + grow) / pixelsPerUnit;
                    kept.transform().SetAngle(angle);
                    kept.transform().SetLocalScale({scale, scale * 1.25f, 1});
                    for (const Vector2& at : places) {
                        kept.gameObject().SetActive(true);
                        kept.transform().SetPosition(at);
                        renderer.Render(engine);
                        const engine::Bitmap withKept =
                            engine::ReadRenderedPixels(renderer.renderer());
                        // Only one of the two sprites is active in either frame, so each picture
                        // holds a single sprite and the two can be compared whole.
                        kept.gameObject().SetActive(false);
                        auto& fresh = AddSprite("quarters", at);
                        fresh.transform().SetAngle(angle);
                        fresh.transform().SetLocalScale({scale, scale * 1.25f, 1});
                        renderer.Render(engine);
                        const engine::Bitmap withFresh =
                            engine::ReadRenderedPixels(renderer.renderer());
                        fresh.gameObject().SetActive(false);
                        engine.scene().Destroy(fresh.gameObject());
                        // Every byte must match, with no tolerance. The assert stops at the first
                        // difference, so one fault does not report hundreds of times.
                        ASSERT_TRUE(withKept.rgba == withFresh.rgba)
                            << "angle " << angle << " size " << size + grow << " at " << at.x
                            << ", " << at.y;
                        ++compared;
                    }
                }
    // 540 comparisons. The product follows the lengths of the lists above and must change with
    // them.
    EXPECT_EQ(compared, 3 * 5 * 3 * 3 * 4);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, SpriteFormTest,
    testing::Values(FormCase{"upright", 0, {1.5f, 1.5f}, false, false},
                    FormCase{"turned", 33.75f, {1.5f, 1.5f}, false, false},
                    FormCase{"quarterTurn", 90, {1.5f, 1.5f}, false, false},
                    FormCase{"halfTurn", 180, {1.2f, 1.2f}, false, false},
                    FormCase{"mirroredByScale", 22.5f, {-1.5f, 1.5f}, false, false},
                    FormCase{"stretched", -45, {1.5f, 0.8f}, false, false},
                    FormCase{"flippedX", 90, {1.5f, 1.5f}, true, false},
                    FormCase{"flippedBoth", 11.25f, {1.5f, 1.5f}, true, true}),
    [](const testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

class BackgroundTest : public RenderFixture {
  protected:
    // Row 0 of a bitmap is its top, so the rows below 4 painted green here are the upper half on
    // screen.
    BackgroundTest() {
        // The top half of the image green, the bottom half red.
        engine::Bitmap image(4, 8, Color(1, 0, 0));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) image.SetPixel(x, y, Color(0, 1, 0));
        engine.renderWorld().textures().Register("split", image);
        background = &engine.scene()
                          .CreateObject("Background")
                          .AddComponent<engine::ScrollingBackground>("split");
    }
    // Owned by its object in the scene; the fixture only borrows it.
    engine::ScrollingBackground* background = nullptr;
};

TEST_F(BackgroundTest, OffsetScrollsAndWraps) {
    struct Case {
        float offset;
        Rgb low, high;  // at y = -5 and y = +5
    };
    // Whole numbers drop out of the offset: 1.0 looks like 0, and both -0.5 and 3.5 look like 0.5,
    // which swaps the halves.
    const Case cases[] = {
        {0.0f, kRed, kGreen},  {0.5f, kGreen, kRed}, {1.0f, kRed, kGreen},
        {-0.5f, kGreen, kRed}, {3.5f, kGreen, kRed},
    };
    for (const Case& c : cases) {
        background->SetOffset({0, c.offset});
        renderer.Render(engine);
        SCOPED_TRACE(c.offset);
        EXPECT_TRUE(Near(At({0, -5}), c.low));
        EXPECT_TRUE(Near(At({0, 5}), c.high));
        EXPECT_TRUE(Near(At({-4, -5}), c.low));
        EXPECT_TRUE(Near(At({4, 5}), c.high));
    }
    // A quarter turn moves the seam to the middle of the field and the quarter lines.
    background->SetOffset({0, 0.25f});
    // The offset is added to the height within the image. At y = -6 that height is 1.5 / 15 = 0.1,
    // plus 0.25 is 0.35, still red; at y = 6 it is 0.9 + 0.25 = 1.15, which wraps to 0.15, red
    // again. The colours change at y = -3.75 and 3.75.
    renderer.Render(engine);
    EXPECT_TRUE(Near(At({0, -6}), kRed));
    EXPECT_TRUE(Near(At({0, -2}), kGreen));
    EXPECT_TRUE(Near(At({0, 2}), kGreen));
    EXPECT_TRUE(Near(At({0, 6}), kRed));
}

TEST_F(BackgroundTest, PiecesMeetWithoutGaps) {
    // Seams at fractional pixels; the camera's blue must show nowhere in the field (filtering
    // may mix the red and green).
    for (float offset : {0.37f, 0.5003f, 0.912f}) {
        background->SetOffset({0.21f, offset});
        renderer.Render(engine);
        for (int y = 0; y < 1280; ++y)
            for (int x : {0, 151, 360, 719}) {
                const Rgb p = Pixel(x, y);
                // Mixing red and green keeps their sum near 255, so a filtered seam passes, while
                // ground showing through raises blue and lowers the sum.
                ASSERT_TRUE(p.b < 10 && p.r + p.g > 240)
                    << "offset " << offset << " at " << x << ", " << y;
            }
    }
}

TEST_F(BackgroundTest, AnOpaqueBackgroundOverTheWholeViewSparesTheFill) {
    renderer.Render(engine);  // the background finds its image in its first draw
    renderer.Render(engine);
    // Nothing of the ground can be seen, so the frame must count no pixels filled with the
    // camera's colour.
    EXPECT_EQ(renderer.lastFrame().pixels.filled, 0);
    EXPECT_TRUE(Near(Pixel(0, 0), kGreen));
    // Moved aside, it leaves a strip the camera's colour must fill.
    background->transform().SetPosition({1, 0});
    renderer.Render(engine);
    EXPECT_GT(renderer.lastFrame().pixels.filled, 0);
    EXPECT_TRUE(Near(Pixel(0, 640), kBlue));
    // Half transparent, it shows what is behind it.
    background->transform().SetPosition({0, 0});
    background->SetColor(Color(1, 1, 1, 0.5f));
    renderer.Render(engine);
    EXPECT_GT(renderer.lastFrame().pixels.filled, 0);
    // About half of the ground's 255 comes through; 100 leaves room for rounding.
    EXPECT_GT(Pixel(0, 0).b, 100);
}

TEST_F(BackgroundTest, BleedShowsGroundBeyondTheRectangleAndKeepsItsMapping) {
    // Moved right by 1: without a bleed the left of the field shows the camera's blue.
    background->transform().SetPosition({1.0f, 0.0f, 0.0f});
    renderer.Render(engine);
    EXPECT_TRUE(Near(At({-3.9f, -5}), kBlue));
    // The bleed of 1.2 is more than the shift of 1, so it covers the strip that was left open.
    background->SetBleed({1.2f, 1.2f});
    renderer.Render(engine);
    EXPECT_TRUE(Near(At({-3.9f, -5}), kRed));
    EXPECT_TRUE(Near(At({-3.9f, 5}), kGreen));
    // Inside the rectangle nothing moved: the seam is still at its middle.
    EXPECT_TRUE(Near(At({1.0f, -2.0f}), kRed));
    EXPECT_TRUE(Near(At({1.0f, 2.0f}), kGreen));
}

// Two copies of the image are stacked in the 15 units, each 7.5 high. From the bottom the bands
// are red, green, red, green, changing at -3.75, 0 and 3.75, and each probe falls in a different
// band.
TEST_F(BackgroundTest, TilingRepeats) {
    background->SetTiling({1, 2});
    renderer.Render(engine);
    EXPECT_TRUE(Near(At({0, -6}), kRed));
    EXPECT_TRUE(Near(At({0, -2}), kGreen));
    EXPECT_TRUE(Near(At({0, 2}), kRed));
    EXPECT_TRUE(Near(At({0, 6}), kGreen));
}

TEST_F(SpriteDrawTest, LineDrawsUntilCleared) {
    auto& line = engine.scene().CreateObject("Line").AddComponent<engine::LineRenderer>();
    line.SetColors(Color(1, 1, 1), Color(1, 1, 1));
    line.SetWidth(0.4f, 0.4f);
    const Vector3 points[] = {{-3, -1}, {0, -1}, {0, 3}};
    line.SetPositions(points);
    renderer.Render(engine);
    EXPECT_TRUE(Near(At({-2, -1}), kWhite));
    EXPECT_TRUE(Near(At({0, 1}), kWhite));
    EXPECT_TRUE(Near(At({0, -1}), kWhite));  // the corner is joined
    // One unit above the first stretch and two left of the second, well beyond the half width of
    // 0.2.
    EXPECT_TRUE(Near(At({-2, 0}), kBlue));
    line.Clear();
    renderer.Render(engine);
    EXPECT_TRUE(Near(At({-2, -1}), kBlue));
    EXPECT_TRUE(Near(At({0, 1}), kBlue));
}

// The object is placed after the points are set, so they must be converted when the line is drawn.
// Turned by 90 degrees the line runs from (-1, 2) up to (-1, 4); if the turn were ignored it would
// cross (0, 2), which must stay blue. No colours are set, so the line's default must be white.
TEST_F(SpriteDrawTest, LocalSpaceLineFollowsItsObject) {
    engine::GameObject& o = engine.scene().CreateObject("Line");
    auto& line = o.AddComponent<engine::LineRenderer>();
    line.SetUseWorldSpace(false);
    line.SetWidth(0.4f, 0.4f);
    const Vector3 points[] = {{0, 0}, {2, 0}};
    line.SetPositions(points);
    o.transform().SetPosition({-1, 2});
    o.transform().SetAngle(90);
    renderer.Render(engine);
    EXPECT_TRUE(Near(At({-1, 3}), kWhite));
    EXPECT_TRUE(Near(At({0, 2}), kBlue));
}

TEST_F(SpriteDrawTest, LightningClearEmptiesThePicture) {
    engine::GameObject& end = engine.scene().CreateObject("End");
    end.transform().SetPosition({0, 4});
    engine::GameObject& o = engine.scene().CreateObject("Bolt");
    o.transform().SetPosition({0, -4});
    auto& bolt = o.AddComponent<engine::LightningBolt>();
    bolt.SetEndObject(&end);
    bolt.SetManualMode(true);
    // Without chaos the bolt is expected to run straight from (0, -4) to (0, 4), through the
    // origin where the picture is probed.
    bolt.SetChaos(0.0f);
    bolt.SetWidth(0.3f);
    bolt.SetColor(Color(1, 0, 0));
    bolt.Trigger();
    renderer.Render(engine);
    const Rgb lit = At({0, 0});
    EXPECT_GT(lit.r, 200);
    bolt.Clear();
    // The ticks give the bolt time to come back by itself; in manual mode and cleared, it must
    // not.
    for (int i = 0; i < 30; ++i) engine.Tick();
    renderer.Render(engine);
    EXPECT_TRUE(Near(At({0, 0}), kBlue));
}

TEST(DemoScene, ThousandsOfSpritesDrawInAFewCalls) {
    engine::Engine engine;
    engine::OffscreenTarget target(720, 1280);
    engine::SdlRenderer renderer(target.renderer());
    // The engine is declared first and so outlives the renderer it points to. That is why the
    // pointer is taken back on the last line, and why the checks before it do not assert.
    engine.SetRenderer(&renderer);
    demo::Build(engine, {});
    for (int i = 0; i < 3; ++i) engine.Tick();
    renderer.Render(engine);
    const engine::RenderStats& stats = renderer.lastFrame();
    EXPECT_GE(stats.quads, 2000 + 60 + 500);
    // One page; runs split only where the blend mode changes between sorting orders.
    EXPECT_LE(stats.drawCalls, 8);
    engine.SetRenderer(nullptr);
}

}  // namespace

// The turn step of a cached copy is the library's atan2 rounded, to the bit: over a dense sweep of
// directions at several lengths, and at the directions halfway between two steps and the floats
// either side of them, where only the exact angle decides.
TEST(TurnStep, RoundsAsTheLibrarysAtan2) {
    auto reference = [](float y, float x) {
        // A full turn is 1 here, so a quarter turn at 64 steps is 0.25 x 64 = 16. The half turn
        // gives 32 or -32 by the sign of y, even when y is a signed zero, and TurnStep must keep
        // the two apart.
        const float turns = std::atan2(y, x) / (2.0f * engine::kPi);
        return static_cast<int>(std::lround(turns * engine::TextureLibrary::kAngleSteps));
    };
    for (float length : {1e-3f, 0.19f, 1.0f, 37.0f}) {
        for (int i = 0; i < 200000; ++i) {
            // Runs from minus half a turn to just short of plus half, about 3125 directions for
            // each of 64 steps.
            const float a = static_cast<float>(i) * (2.0f * engine::kPi / 200000.0f) - engine::kPi;
            const float x = std::cos(a) * length, y = std::sin(a) * length;
            ASSERT_EQ(engine::TurnStep(y, x), reference(y, x)) << x << ", " << y;
        }
        for (int k = -64; k <= 64; ++k) {
            // The 64 must equal kAngleSteps for these angles to fall halfway between steps. The
            // range of k covers about a full turn in each direction.
            const float a = (static_cast<float>(k) + 0.5f) * (2.0f * engine::kPi / 64.0f);
            float x = std::cos(a) * length, y = std::sin(a) * length;
            for (int n = 0; n < 8; ++n) {
                ASSERT_EQ(engine::TurnStep(y, x), reference(y, x)) << x << ", " << y;
                ASSERT_EQ(engine::TurnStep(-y, x), reference(-y, x)) << x << ", " << -y;
                // x alternates between its start and the float below it, while y wanders from one
                // float above its start to two below, so the pairs fall on both sides of the
                // halfway direction.
                x = std::nextafter(x, n % 2 ? 1e9f : -1e9f);
                y = std::nextafter(y, n % 3 ? -1e9f : 1e9f);
            }
        }
    }
    // Axes, signed zeros and both signs on the half turn.
    for (const auto& [y, x] : {std::pair{0.0f, 1.0f},
                               {-0.0f, -1.0f},
                               {0.0f, -1.0f},
                               {1.0f, -0.0f},
                               {-1.0f, 0.0f},
                               {1e-30f, -1.0f},
                               {-1e-30f, -1.0f}})
        EXPECT_EQ(engine::TurnStep(y, x), reference(y, x)) << x << ", " << y;
}

// Colours become bytes as lround makes them, halves up: across the range and at every half step
// and the floats either side of it, where a plain + 0.5 would round some of them the other way.
TEST(ToByte, RoundsAsLround) {
    auto reference = [](float c) {
        return static_cast<uint8_t>(std::lround(engine::Clamp01(c) * 255.0f));
    };
    // From -0.01 to 1.01 in steps of 0.00001, so the clamp is tested a little beyond both ends.
    for (int i = -1000; i <= 101000; ++i) {
        const float c = static_cast<float>(i) / 100000.0f;
        ASSERT_EQ(engine::ToByte(c), reference(c)) << c;
    }
    for (int k = 0; k < 255; ++k) {
        // The value whose byte lies exactly between k and k + 1: for k = 127 it is 0.5, which is
        // 127.5 and must round up to 128.
        float c = (static_cast<float>(k) + 0.5f) / 255.0f;
        // Starts six floats below the halfway value; the twelve tries that follow then reach from
        // there to five floats above it.
        for (int n = 0; n < 6; ++n) c = std::nextafter(c, 0.0f);
        for (int n = 0; n < 12; ++n, c = std::nextafter(c, 1.0f))
            ASSERT_EQ(engine::ToByte(c), reference(c)) << c;
    }
    // Written out instead of compared with the reference, because lround has no defined result for
    // a NaN.
    EXPECT_EQ(engine::ToByte(std::nanf("")), 0);
    EXPECT_EQ(engine::ToByte(-3.0f), 0);
    EXPECT_EQ(engine::ToByte(7.0f), 255);
}
