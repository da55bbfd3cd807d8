#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "engine/platform/Log.h"
#include "engine/render/ImagePainter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextCache.h"
#include "engine/ui/UiTextureLibrary.h"
#include "tests/engine/ui/UiFixture.h"

#include <SDL.h>
#include <cairo.h>
#include <stb_image_write.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace engine::test {
namespace {

struct Rgba {
    int r, g, b, a;
};

// A canvas drawn into an 800 x 1280 software surface: the 720-wide picture sits 40 pixels in from
// the left, one pixel per reference unit, so canvas (x, y) is pixel (40 + x, 1279 - y).
class CanvasRenderTest : public UiFixture {
  public:
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);

    CanvasRenderTest() { engine.SetViewport(Viewport::Letterbox(800, 1280)); }
    ~CanvasRenderTest() override {
        ReleaseUiTextures();  // before the renderer they live in goes
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    void Draw() {
        SDL_SetRenderDrawColor(renderer, 20, 20, 20, 255);
        SDL_RenderClear(renderer);
        for (RenderPass* pass : engine.renderPasses()) pass->Draw(renderer, engine.viewport());
        SDL_RenderPresent(renderer);
    }
    Rgba At(float cx, float cy) const {
        int x = 40 + static_cast<int>(cx), y = 1279 - static_cast<int>(cy);
        const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    Rgba Pixel(int x, int y) const {
        const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // How many pixels of a canvas rectangle are at least this bright in every channel.
    int Bright(Rect r, Rgba level = {200, 200, 200, 0}) const {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
                Rgba c = At(static_cast<float>(x), static_cast<float>(y));
                if (c.r >= level.r && c.g >= level.g && c.b >= level.b) ++n;
            }
        return n;
    }
    Text& Label(GameObject& parent, const std::string& text, float size) {
        GameObject& o = engine.scene().CreateObject("label", &parent.transform());
        return o.AddComponent<Text>(text, size);
    }
    // Into the test temporary folder, to be looked at; the path is printed.
    void Save(const char* file) {
        std::string path = testing::TempDir() + file;
        stbi_write_png(path.c_str(), surface->w, surface->h, 4, surface->pixels, surface->pitch);
        std::printf("canvas picture: %s\n", path.c_str());
    }
};

std::vector<uint8_t> Checkerboard(int size, int cell) {
    std::vector<uint8_t> px(static_cast<size_t>(size * size * 4));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            bool on = ((x / cell) + (y / cell)) % 2 == 0;
            uint8_t* p = &px[static_cast<size_t>((y * size + x) * 4)];
            p[0] = on ? 255 : 40;
            p[1] = on ? 120 : 40;
            p[2] = on ? 0 : 160;
            p[3] = 255;
        }
    return px;
}

TEST_F(CanvasRenderTest, DrawsAScreenIntoASoftwareSurface) {
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    root.AddComponent<Image>(Color::Hex(0x16324f));
    canvas.textures().Register("checker", 64, 64, Checkerboard(64, 16));

    Text& title = Label(Element("title", {0, 1080, 720, 160}), "WINGSTORM", 96);
    title.SetOutline(Color::Hex(0x000000), 3);
    title.SetColor(Color::Hex(0xffd34d));
    Text& rich = Label(Element("rich", {40, 900, 640, 160}),
                       "<b>Sam</b> says <color=#ff5a5a>hello</color> and <i>waves</i> "
                       "<color=yellow>back</color> <b>twice</b>, <oops>",
                       40);
    rich.SetShadow({0, 0, 0, 0.7f});

    Button& play = AddButton("play", {210, 700, 300, 110});
    play.gameObject().GetComponent<Image>()->SetColor(Color::Hex(0x2fbf4a));
    Label(play.gameObject(), "PLAY", 56);
    Button& held = AddButton("held", {60, 560, 280, 100});
    held.gameObject().GetComponent<Image>()->SetColor(Color::Hex(0x2fbf4a));
    Label(held.gameObject(), "HELD", 44);
    Button& off = AddButton("off", {380, 560, 280, 100});
    off.gameObject().GetComponent<Image>()->SetColor(Color::Hex(0x2fbf4a));
    off.SetInteractable(false);
    Label(off.gameObject(), "LOCKED", 44);

    GameObject& bar = Element("health", {60, 480, 600, 40});
    Image& back = bar.AddComponent<Image>(Color::Hex(0x333333));
    (void)back;
    GameObject& fillObject = Element("fill", {0, 0, 600, 40}, &bar);
    Image& fill = fillObject.AddComponent<Image>(Color::Hex(0xe04040));
    fill.SetType(ImageType::Filled);
    fill.SetFillAmount(0.6f);

    GameObject& dial = Element("dial", {60, 300, 140, 140});
    Image& radial = dial.AddComponent<Image>(Color::Hex(0x40c0ff));
    radial.SetType(ImageType::Filled);
    radial.SetFillMethod(FillMethod::Radial360);
    radial.SetFillOrigin(FillOrigin::Top);
    radial.SetFillAmount(0.3f);

    GameObject& picture = Element("picture", {240, 300, 10, 10});
    Image& checker = picture.AddComponent<Image>();
    checker.SetSprite("checker");
    checker.SetNativeSize();
    picture.transform().SetLocalScale({2, 2, 1});

    GameObject& faded = Element("faded", {420, 300, 240, 140});
    faded.AddComponent<Image>(Color::White());
    faded.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Label(faded, "<color=black>half</color>", 40);

    GameObject& strip = Element("strip", {40, 60, 640, 180});
    strip.AddComponent<Image>(Color::Hex(0x0b1a2a));
    strip.AddComponent<RectMask>();
    GameObject& content = Element("content", {-100, 0, 1400, 180}, &strip);
    strip.AddComponent<ScrollRect>().SetContent(&content);
    for (int i = 0; i < 7; ++i) {
        GameObject& tile =
            Element("tile", {20.0f + 200.0f * static_cast<float>(i), 20, 160, 140}, &content);
        tile.AddComponent<Image>(Color::Hex(i % 2 ? 0x8a5cf6 : 0xf6a35c));
        Label(tile, std::to_string(i + 1), 60);
    }

    // Hold the "held" button down so it shows its pressed look.
    Finger(Input::EventType::Down, {200, 610});
    Tick();
    ASSERT_TRUE(held.pressed());

    Draw();
    Save("ui_canvas.png");

    Rgba bar0 = Pixel(10, 640);  // letterbox bar: untouched by the canvas
    EXPECT_EQ(bar0.r, 20);
    EXPECT_EQ(bar0.b, 20);
    Rgba green = At(360, 705);
    EXPECT_EQ(green.r, 0x2f);
    EXPECT_EQ(green.g, 0xbf);
    Rgba pressed = At(200, 565);
    EXPECT_LT(pressed.g, 0xbf - 20);  // darker while held
    Rgba dimmed = At(520, 565);
    EXPECT_LT(dimmed.g, 0xbf - 40);
    EXPECT_EQ(At(100, 500).r, 0xe0);  // inside the 60 % fill
    EXPECT_EQ(At(500, 500).r, 0x33);  // past it
    EXPECT_EQ(At(150, 420).b, 0xff);  // radial sweep, just right of the top
    EXPECT_NE(At(100, 420).b, 0xff);  // not yet reached, left of the top
    // The checker texture at twice its native 64 pixels: its top row starts orange, so its
    // bottom-left cell is blue and the next one orange.
    Rgba blue = At(245, 305);
    EXPECT_EQ(blue.r, 40);
    EXPECT_EQ(blue.b, 160);
    Rgba orange = At(245 + 40, 305);
    EXPECT_EQ(orange.r, 255);
    EXPECT_EQ(orange.g, 120);
    EXPECT_EQ(At(245, 300 + 125).r, 255);
    Rgba half = At(430, 310);  // white at alpha 0.5 over the background
    EXPECT_NEAR(half.r, (255 + 0x16) / 2, 2);
    EXPECT_EQ(At(20, 100).r, 0x16);  // the first tile reaches left of the mask: clipped
    EXPECT_EQ(At(60, 100).r, 0xf6);  // and shows inside it
    EXPECT_GT(Bright({0, 1080, 720, 160}, {240, 190, 0, 0}), 2000);  // the title's glyphs
    EXPECT_GT(Bright({300, 720, 120, 80}), 200);                     // the PLAY label

    // A second frame of unchanged texts renders no string again.
    uint64_t rendered = canvas.texts().renderCount();
    Draw();
    EXPECT_EQ(canvas.texts().renderCount(), rendered);

    // After a render reset everything comes back from the kept pixels and strings.
    ReleaseUiTextures();
    EXPECT_EQ(canvas.texts().entryCount(), 0u);
    Draw();
    EXPECT_EQ(At(245 + 40, 305).r, 255);
    EXPECT_GT(Bright({300, 720, 120, 80}), 200);
}

TEST_F(CanvasRenderTest, TextCacheStaysWithinItsBound) {
    TextCache small(TextCache::DefaultFonts(), 4);
    canvas.SetTextCache(&small);
    Text& counter = Label(Element("counter", {0, 0, 720, 200}), "", 40);
    for (int i = 0; i < 20; ++i) {
        counter.SetText("score " + std::to_string(i));
        Draw();
        EXPECT_LE(small.entryCount(), 4u);
    }
    EXPECT_EQ(small.renderCount(), 20u);
    EXPECT_GT(Bright({0, 0, 720, 200}), 100);
    canvas.SetTextCache(nullptr);
}

TEST_F(CanvasRenderTest, UnknownSpriteDrawsItsColourAndSaysSoOnce) {
    GameObject& o = Element("ghost", {0, 0, 100, 100});
    Image& image = o.AddComponent<Image>(Color::Hex(0xff00ff));
    image.SetSprite("missing");
    int warnings = 0;
    Log::SetListener([&](Log::Level level, std::string_view, const GameObject*) {
        if (level == Log::Level::Warning) ++warnings;
    });
    Log::SetQuiet(true);
    Draw();
    Draw();
    Log::SetQuiet(false);
    Log::SetListener({});
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(At(50, 50).r, 0xff);
    EXPECT_EQ(At(50, 50).b, 0xff);
}

// Art painted on the engine's painters is waited for, alone, when first drawn, and comes out as the
// same picture registered at once; a painting that fails stops the frame with the picture's name.
TEST_F(CanvasRenderTest, PaintedPicturesDrawAsRegisteredOnesAndAFailureNamesThePicture) {
    root.AddComponent<Image>(Color::Hex(0x16324f));
    auto paint = [](ImagePainter& p) {
        p.FillCircle({40, 40}, 36, Color::Hex(0xffa020));
        p.FillRect(10, 30, 60, 20, Color::Hex(0x2080ff, 0.6f));
    };
    ImagePainter now(80, 80);
    paint(now);
    Bitmap registered = now.ToBitmap();
    canvas.textures().Register("registered", 80, 80, registered.rgba);
    canvas.textures().Paint("painted", 80, 80, [paint](ImagePainter& p) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // still under way when drawn
        paint(p);
    });
    EXPECT_TRUE(canvas.textures().Has("painted"));
    EXPECT_EQ(canvas.textures().Size("painted"), (Vector2{80, 80}));
    Element("left", {100, 100, 80, 80}).AddComponent<Image>().SetSprite("registered");
    Element("right", {300, 100, 80, 80}).AddComponent<Image>().SetSprite("painted");
    Draw();
    for (int y = 100; y < 180; ++y)
        for (int x = 0; x < 80; ++x) {
            const Rgba a = At(100.0f + x, static_cast<float>(y)), b = At(300.0f + x, static_cast<float>(y));
            ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << x << ", " << y;
        }
    EXPECT_EQ(At(140, 165).r, 0xff);  // the orange disc above the blue band

    canvas.textures().Paint("broken", 8, 8, [](ImagePainter&) { throw std::runtime_error("no ink left"); });
    Element("broken", {500, 100, 8, 8}).AddComponent<Image>().SetSprite("broken");
    try {
        Draw();
        ADD_FAILURE() << "drew a picture whose painting failed";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("'broken'"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("no ink left"), std::string::npos) << e.what();
    }
    // Without painters the same fault shows at once, where the picture is asked for.
    UiTextureLibrary alone;
    EXPECT_THROW(alone.Paint("broken", 8, 8, [](ImagePainter& p) { cairo_restore(p.cairo()); }),
                 std::runtime_error);
}

}  // namespace
}  // namespace engine::test
