/*
 * Gives render tests an engine that draws into memory, so that they can place sprites, render and
 * compare single pixels. The constructor connects engine, target and renderer, then adds the
 * camera and the images, and the destructor undoes the connection. Tests draw through the engine
 * or the renderer first and read colours afterwards, by world position or by output pixel.
 */
#pragma once

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Bitmap.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

struct Rgb {
    int r, g, b;
};

inline constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0},
    kWhite{255, 255, 255}, kMagenta{255, 0, 255};

// The tolerance holds for each channel apart, limit included: 249 passes for 255 and 248 does not.
// The result carries both colours, so a failed EXPECT_TRUE prints them.
inline testing::AssertionResult Near(Rgb got, Rgb want, int tolerance = 6) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "got (" << got.r << ", " << got.g << ", " << got.b << ") want (" << want.r << ", "
           << want.g << ", " << want.b << ")";
}

// An engine drawing into a software surface, with a camera at the origin and solid-colour images
// ("red", "green", "blue", "white") one world unit across. Pixels are read back by world position.
class RenderFixture : public testing::Test {
  protected:
    explicit RenderFixture(int width = 720, int height = 1280)
        : target(width, height), renderer(target.renderer()) {
        engine.SetViewport(engine::Viewport::Letterbox(width, height));
        engine.SetRenderer(&renderer);
        camera = &engine.scene().CreateObject("Main Camera").AddComponent<engine::Camera>();
        camera->transform().SetPosition({0, 0, -10});
        camera->SetBackgroundColor(engine::Color(0, 0, 1));
        auto& textures = engine.renderWorld().textures();
        textures.Register("red", engine::Bitmap(8, 8, engine::Color(1, 0, 0)), 8.0f);
        textures.Register("green", engine::Bitmap(8, 8, engine::Color(0, 1, 0)), 8.0f);
        textures.Register("blue", engine::Bitmap(8, 8, engine::Color(0, 0, 1)), 8.0f);
        textures.Register("white", engine::Bitmap(8, 8, engine::Color(1, 1, 1)), 8.0f);
    }
    // The engine is declared first and so destroyed last; without this it would still point at a
    // renderer that is already gone.
    ~RenderFixture() override { engine.SetRenderer(nullptr); }

    engine::SpriteRenderer& AddSprite(const char* sprite, engine::Vector2 at, int order = 0) {
        engine::GameObject& o = engine.scene().CreateObject(sprite);
        o.transform().SetPosition(at);
        auto& s = o.AddComponent<engine::SpriteRenderer>(sprite);
        s.SetSortingOrder(order);
        return s;
    }

    // Drops the alpha byte: 0xff2040f0 becomes (32, 64, 240).
    static Rgb Split(uint32_t argb) {
        return {static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
                static_cast<int>(argb & 0xff)};
    }
    // The drawn colour at a world position (after Render).
    Rgb At(engine::Vector2 world) const {
        engine::Vector3 s = camera->WorldToScreenPoint(world);
        int x = static_cast<int>(s.x);
        // Screen y grows upwards from the bottom while pixel rows count down from the top. On a
        // target 1280 high, y = 0.5 is row 1279 and y = 1279.5 is row 0.
        int y = target.height() - 1 - static_cast<int>(s.y);
        return Split(target.PixelAt(x, y));
    }
    // The colour of an output pixel, from the top left.
    Rgb Pixel(int x, int y) const { return Split(target.PixelAt(x, y)); }

    // The order matters: the renderer is built from the target, so the target must come before it.
    engine::Engine engine;
    engine::OffscreenTarget target;
    engine::SdlRenderer renderer;
    engine::Camera* camera = nullptr;
};
