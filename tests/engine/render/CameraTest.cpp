/*
 * Checks how a camera ties the letterboxed picture to the world, which camera counts as the main
 * one, and how a shake moves the view. The letterbox test runs once for each window size: it works
 * out the picture, hands it to an engine as the viewport and maps points through a camera in both
 * directions. The main camera tests switch objects, components and scenes and then ask
 * Camera::main() again. The shake tests share a fixture and let time pass only through Tick, so
 * their results depend on how many ticks have run.
 */
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Viewport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using engine::Camera;
using engine::Vector3;
using engine::Viewport;

struct LetterboxCase {
    const char* name;
    int outputWidth, outputHeight;
    int x, y, width, height;  // the expected picture, y from the bottom
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LetterboxCase; without it a failing case is printed as raw bytes.
void PrintTo(const LetterboxCase& c, std::ostream* os) { *os << c.name; }

class LetterboxTest : public testing::TestWithParam<LetterboxCase> {};

// The picture is the largest 9:16 rectangle centred in the output; the camera maps its corners to
// the field's corners and the bars to points outside the field.
TEST_P(LetterboxTest, PictureAndScreenToWorld) {
    const LetterboxCase& c = GetParam();
    const Viewport v = Viewport::Letterbox(c.outputWidth, c.outputHeight);
    EXPECT_EQ(v.x, c.x);
    EXPECT_EQ(v.y, c.y);
    EXPECT_EQ(v.width, c.width);
    EXPECT_EQ(v.height, c.height);

    engine::Engine engine;
    engine.SetViewport(v);
    engine::GameObject& o = engine.scene().CreateObject("Main Camera");
    // At z -10 the camera is 10 away from the plane z = 0, so a screen point with depth 10 must
    // come back with z 0.
    o.transform().SetPosition({1.0f, 2.0f, -10.0f});
    Camera& camera = o.AddComponent<Camera>();
    // 7.5 is half the view's height in world units and 0.5625 is 9 / 16, so half the width is
    // 4.21875.
    const float halfW = 7.5f * 0.5625f;
    // One output pixel in world units, the tolerance for rounding the picture to whole pixels.
    const float pixel = 15.0f / static_cast<float>(c.height);

    const auto bottomLeft =
        camera.ScreenToWorldPoint(Vector3(static_cast<float>(v.x), static_cast<float>(v.y), 10.0f));
    EXPECT_NEAR(bottomLeft.x, 1.0f - halfW, pixel);
    EXPECT_NEAR(bottomLeft.y, 2.0f - 7.5f, pixel);
    EXPECT_FLOAT_EQ(bottomLeft.z, 0.0f);
    const auto topRight = camera.ScreenToWorldPoint(
        Vector3(static_cast<float>(v.x + v.width), static_cast<float>(v.y + v.height)));
    EXPECT_NEAR(topRight.x, 1.0f + halfW, pixel);
    EXPECT_NEAR(topRight.y, 2.0f + 7.5f, pixel);
    const auto middle = camera.ScreenToWorldPoint(
        Vector3(static_cast<float>(c.outputWidth) / 2, static_cast<float>(c.outputHeight) / 2));
    EXPECT_NEAR(middle.x, 1.0f, pixel);
    EXPECT_NEAR(middle.y, 2.0f, pixel);

    // The output's own corner lies in a bar (or on the picture's corner when nothing is barred).
    const auto corner = camera.ScreenToWorldPoint(Vector3(0, 0));
    EXPECT_LE(corner.x, 1.0f - halfW + pixel);
    EXPECT_LE(corner.y, 2.0f - 7.5f + pixel);
    // In the landscape case the output's left edge is 960 pixels from the middle, 960 * 15 / 1080
    // = 13.3 units, well past the picture's 4.2.
    if (v.x > 0) {
        EXPECT_LT(corner.x, 1.0f - halfW - pixel);
    }
    if (v.y > 0) {
        EXPECT_LT(corner.y, 2.0f - 7.5f - pixel);
    }

    const Vector3 world{2.5f, -3.0f, 0.0f};
    const Vector3 screen = camera.WorldToScreenPoint(world);
    EXPECT_FLOAT_EQ(screen.z, 10.0f);
    const Vector3 back = camera.ScreenToWorldPoint(screen);
    // There and back involves no rounding to whole pixels, so the tolerance is far tighter than
    // the one for the corners.
    EXPECT_NEAR(back.x, world.x, 1e-4f);
    EXPECT_NEAR(back.y, world.y, 1e-4f);
    EXPECT_NEAR(back.z, world.z, 1e-4f);
}

// For landscape, 1080 * 9 / 16 = 607.5 is rounded to 608, which leaves (1920 - 608) / 2 = 656 at
// each side. For tallPhone the width decides: 1080 * 16 / 9 = 1920, with 240 above and below.
INSTANTIATE_TEST_SUITE_P(WindowSizes, LetterboxTest,
                         testing::Values(LetterboxCase{"reference", 720, 1280, 0, 0, 720, 1280},
                                         LetterboxCase{"landscape", 1920, 1080, 656, 0, 608, 1080},
                                         LetterboxCase{"tallPhone", 1080, 2400, 0, 240, 1080, 1920},
                                         LetterboxCase{"window", 450, 800, 0, 0, 450, 800}),
                         [](const testing::TestParamInfo<LetterboxCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // each name must be unique within the suite.
                             return std::string(info.param.name);
                         });

TEST(CameraMain, FirstActiveEnabledCameraByCreation) {
    engine::Engine engine;
    EXPECT_EQ(Camera::main(), nullptr);
    engine::GameObject& a = engine.scene().CreateObject("A");
    engine::GameObject& b = engine.scene().CreateObject("B");
    Camera& first = a.AddComponent<Camera>();
    Camera& second = b.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &first);
    // An inactive object takes its camera out of the running, as a disabled component does below;
    // either one is enough.
    a.SetActive(false);
    EXPECT_EQ(Camera::main(), &second);
    second.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    a.SetActive(true);
    second.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &first);
}

TEST(CameraMain, CameraLeavesWithItsScene) {
    engine::Engine engine;
    engine.RegisterScene("One",
                         [](engine::Scene& s) { s.CreateObject("Cam").AddComponent<Camera>(); });
    engine.RegisterScene("Two", [](engine::Scene&) {});
    engine.LoadScene("One");
    EXPECT_NE(Camera::main(), nullptr);
    engine.LoadScene("Two");
    // The old camera has to be gone only after a tick, while the first scene's camera is expected
    // straight after its load.
    engine.Tick();
    EXPECT_EQ(Camera::main(), nullptr);
}

class ShakeTest : public testing::Test {
  protected:
    ShakeTest() : camera(engine.scene().CreateObject("Main Camera").AddComponent<Camera>()) {
        camera.transform().SetPosition({0.5f, -1.0f, -10.0f});
        engine.Tick();  // the camera's first frame
    }
    // Reads the offset after each tick, so the one held on entry is not counted. Some callers
    // ignore the result and use this only to let time pass.
    float MaxOffsetOver(int ticks) {
        float most = 0.0f;
        for (int i = 0; i < ticks; ++i) {
            engine.Tick();
            most = std::max(most, camera.shakeOffset().Magnitude());
        }
        return most;
    }
    // Must be declared before camera: members are initialised in this order, and camera is bound
    // to an object made in this engine's scene.
    engine::Engine engine;
    Camera& camera;
};

TEST_F(ShakeTest, MovesTheDrawnViewOnlyAndSettles) {
    // Compared again at the end: a shake must leave the engine's generator alone, or it would
    // change the numbers the game draws next.
    const auto randomBefore = engine.random().state();
    camera.Shake(0.5f, 0.3f, 20, 90.0f, false);
    const float most = MaxOffsetOver(15);
    EXPECT_GT(most, 0.05f);
    EXPECT_LE(most, 0.3f + 1e-4f);
    // The game reads the transform, the picture uses the view.
    EXPECT_EQ(camera.transform().position(), Vector3(0.5f, -1.0f, -10.0f));
    const Viewport v = engine.viewport();
    // ViewFor includes the shake and ScreenToWorldPoint does not, so column 360 still maps to the
    // camera's own x of 0.5.
    const auto view = camera.ViewFor(v);
    EXPECT_FLOAT_EQ(view.centre.x, 0.5f + camera.shakeOffset().x);
    EXPECT_FLOAT_EQ(camera.ScreenToWorldPoint(Vector3(360, 640)).x, 0.5f);

    // With the 15 ticks above this makes 35, by which time the shake must have run out.
    MaxOffsetOver(20);
    EXPECT_FALSE(camera.shaking());
    EXPECT_EQ(camera.shakeOffset(), engine::Vector2());
    EXPECT_EQ(engine.random().state(), randomBefore);
}

TEST_F(ShakeTest, FadeOutShrinksTheSwings) {
    camera.Shake(1.0f, 1.0f, 20, 30.0f, true);
    const float early = MaxOffsetOver(15);
    // Skips the middle of the shake: the swings of ticks 1 to 15 are compared with those of ticks
    // 46 to 59.
    MaxOffsetOver(30);
    const float late = MaxOffsetOver(14);
    EXPECT_GT(early, 0.4f);
    EXPECT_LT(late, early * 0.5f);
}

TEST_F(ShakeTest, StandsStillWhileTimeIsStopped) {
    camera.Shake(0.5f, 0.5f);
    engine.Tick();
    engine.Tick();
    const auto offset = camera.shakeOffset();
    // A time scale of 0 must freeze the shake, neither ending it nor moving it, however many ticks
    // pass; back at 1 it runs on to its end.
    engine.time().SetTimeScale(0.0f);
    for (int i = 0; i < 120; ++i) engine.Tick();
    EXPECT_TRUE(camera.shaking());
    EXPECT_EQ(camera.shakeOffset(), offset);
    engine.time().SetTimeScale(1.0f);
    for (int i = 0; i < 40; ++i) engine.Tick();
    EXPECT_FALSE(camera.shaking());
}

}  // namespace
