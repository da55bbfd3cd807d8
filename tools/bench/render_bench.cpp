// Times drawing a busy frame with SDL's software renderer at 720x1280: 2,000 small turned
// bullets, 60 larger sprites, 500 particles, a trail, a line, a lightning bolt, the scrolling
// background and a stand-in user-interface layer (30 panels, 200 glyph-sized quads). Prints the
// mean and 99th-percentile frame times, draw calls and heap allocations per frame after warm-up,
// for the full frame and for variants that show where the time goes.
//
//   render_bench [--frames N] [--screenshot FILE] [--compare PREFIX] [--full]
//   (--full: the full frame only)

#include "engine/Engine.h"
#include "engine/random/Random.h"
#include "engine/render/GeometryBatch.h"
#include "engine/render/ImagePainter.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/PixelSpans.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/Viewport.h"
#include "tests/engine/render/DemoScene.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "tools/bench/AllocationCounter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTextureLibrary.h"
#include <cstring>
#include <new>
#include <string>
#include <vector>

// Every C++ allocation in this binary is counted (tools/support/AllocationCounter.cpp); SDL's own
// (malloc) are not ours.

namespace {

// What a user-interface canvas draws over the field: panels from one texture and glyphs from a
// font texture, in 720 x 1280 canvas units mapped onto the picture.
// With throughRasterizer it draws the same quads through SdlRenderer::RasterizerFor where that
// is offered: what the canvas would cost if it took that way.
class InterfaceStandIn final : public engine::RenderPass {
  public:
    // Each image is kept twice, as an SDL texture for the batch and as a RasterTexture for direct
    // drawing, so either path in Draw has its own form of the same pixels. The layout comes from a
    // fixed seed, so the panels and glyphs do not change from one run to the next.
    InterfaceStandIn(SDL_Renderer* renderer, bool throughRasterizer)
        : batch_(renderer), throughRasterizer_(throughRasterizer) {
        engine::ImagePainter panel(64, 64);
        panel.FillRoundedRect(1, 1, 62, 62, 12, engine::Color(0.1f, 0.12f, 0.2f, 0.8f));
        panel_ = Upload(renderer, panel.ToBitmap());
        panelPixels_ = engine::RasterTexture(panel.ToBitmap());
        engine::ImagePainter font(256, 256);
        for (int i = 0; i < 256; ++i) {
            // The font sheet is a 16 by 16 grid of 16-pixel cells, and Draw relies on that grid to
            // find a glyph. Cell 37 starts at x = 80, y = 32. The 10 by 12 block inside leaves a
            // clear margin, so filtering at a cell's edge does not pick up its neighbour.
            const float x = static_cast<float>(i % 16) * 16, y = static_cast<float>(i / 16) * 16;
            font.FillRoundedRect(x + 3, y + 2, 10, 12, 2, engine::Color::White());
        }
        font_ = Upload(renderer, font.ToBitmap());
        fontPixels_ = engine::RasterTexture(font.ToBitmap());
        // Room for 1,024 vertices, more than the 800 of the 200 glyphs or the 120 of the 30
        // panels. Since clear() keeps the capacity, collecting quads adds no allocations to the
        // measured frames.
        quads_.reserve(4 * 256);
        engine::Random layout(99);
        for (int i = 0; i < 30; ++i)
            panels_.push_back({layout.Range(0.0f, 600.0f), layout.Range(0.0f, 1200.0f),
                               layout.Range(60.0f, 300.0f), layout.Range(40.0f, 120.0f)});
        // Eight rows of 25 cells: x runs from 40 to 664 and y from 60 to 340, all inside the 720
        // by 1280 canvas. The code is held as a float next to the position and cast back when
        // drawn.
        for (int i = 0; i < 200; ++i)
            glyphs_.push_back({40.0f + static_cast<float>(i % 25) * 26.0f,
                               60.0f + static_cast<float>(i / 25) * 40.0f,
                               static_cast<float>(layout.Range(0, 255))});
    }
    ~InterfaceStandIn() override {
        SDL_DestroyTexture(panel_);
        SDL_DestroyTexture(font_);
    }

    void Draw(SDL_Renderer* renderer, const engine::Viewport& v) override {
        // Null either because this pass was not asked to use the rasteriser or because the
        // renderer does not offer one. Both cases fall back to the batch, so every later step
        // tests raster and not the flag.
        engine::SoftwareRasterizer* raster =
            throughRasterizer_ ? engine::SdlRenderer::RasterizerFor(renderer) : nullptr;
        const float sx = static_cast<float>(v.width) / 720.0f,
                    sy = static_cast<float>(v.height) / 1280.0f;
        // The viewport's y is taken as counted from the bottom of the output, while SDL's
        // positions count from the top, hence the flip. With an output 1400 high, y = 20 and
        // height = 1280, the canvas starts 100 pixels down.
        const float ox = static_cast<float>(v.x),
                    oy = static_cast<float>(v.outputHeight - v.y - v.height);
        auto vertex = [&](float x, float y, float u, float t) {
            SDL_Vertex out;
            out.position = {ox + x * sx, oy + y * sy};
            out.color = {255, 255, 255, 255};
            out.tex_coord = {u, t};
            return out;
        };
        // Corners must come in order around the quad; both calls below go top left, top right,
        // bottom right, bottom left. The quad is collected here or handed to the batch, depending
        // on the path.
        auto quad = [&](const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                        const SDL_Vertex& d) {
            if (raster) {
                quads_.insert(quads_.end(), {a, b, c, d});
            } else {
                batch_.Quad(a, b, c, d);
            }
        };
        // DrawQuads takes one texture for the whole list, so the panels must be flushed before the
        // first glyph is added, or they would be drawn with the font's pixels. On the batch path
        // this does nothing, because Use names the texture there.
        auto flush = [&](const engine::RasterTexture& pixels) {
            if (!raster) return;
            raster->DrawQuads(pixels.source(), quads_, engine::BlendMode::Alpha);
            quads_.clear();
        };
        if (!raster) batch_.Use(panel_, SDL_BLENDMODE_BLEND);
        for (const Rect& r : panels_)
            quad(vertex(r.x, r.y, 0, 0), vertex(r.x + r.w, r.y, 1, 0),
                 vertex(r.x + r.w, r.y + r.h, 1, 1), vertex(r.x, r.y + r.h, 0, 1));
        flush(panelPixels_);
        if (!raster) batch_.Use(font_, SDL_BLENDMODE_BLEND);
        for (const Glyph& g : glyphs_) {
            // Turns the code back into a cell of the 16 by 16 sheet: code 37 is column 5, row 2,
            // so u = 0.3125 and t = 0.125, and the quad spans one sixteenth each way.
            const int cell = static_cast<int>(g.code);
            const float u = static_cast<float>(cell % 16) / 16.0f,
                        t = static_cast<float>(cell / 16) / 16.0f;
            const float d = 1.0f / 16.0f;
            // Glyph caches hold text at the size it is shown.
            quad(vertex(g.x, g.y, u, t), vertex(g.x + 16, g.y, u + d, t),
                 vertex(g.x + 16, g.y + 16, u + d, t + d), vertex(g.x, g.y + 16, u, t + d));
        }
        flush(fontPixels_);
        // Sends what the batch still holds. On the rasteriser path nothing was added to it.
        batch_.Flush();
    }

  private:
    struct Rect {
        float x, y, w, h;
    };
    struct Glyph {
        float x, y, code;
    };
    // The caller owns the texture; the destructor destroys both. The pitch of width * 4 relies on
    // the bitmap's rows being packed without padding.
    static SDL_Texture* Upload(SDL_Renderer* renderer, const engine::Bitmap& image) {
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STATIC, image.width, image.height);
        SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.width * 4);
        return t;
    }
    engine::GeometryBatch batch_;
    bool throughRasterizer_;
    SDL_Texture* panel_ = nullptr;
    SDL_Texture* font_ = nullptr;
    engine::RasterTexture panelPixels_, fontPixels_;
    std::vector<SDL_Vertex> quads_;
    std::vector<Rect> panels_;
    std::vector<Glyph> glyphs_;
};

// Means are per measured frame, with warm-up left out. meanMs, p99Ms and maxMs cover Render alone;
// Tick is timed separately in tickMeanMs.
struct Figures {
    double meanMs = 0, p99Ms = 0, maxMs = 0, tickMeanMs = 0;
    double drawCalls = 0, quads = 0;
    double tickAllocations = 0, renderAllocations = 0;
    engine::SoftwareRasterizer::PixelCounts pixels;  // of the last frame
};

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The same frame drawn through SDL and by the engine's own rasteriser: both written as PNGs next to
// a picture of where they differ, with how much.
void Compare(engine::Engine& engine, engine::SdlRenderer& renderer, const std::string& prefix) {
    // Nothing ticks between the two renders, so the scene stands still and the differences come
    // from the way it is drawn. The own rasteriser is left switched on afterwards.
    renderer.SetOwnRasterizer(false);
    renderer.Render(engine);
    const engine::Bitmap sdl = engine::ReadRenderedPixels(renderer.renderer());
    renderer.SetOwnRasterizer(true);
    renderer.Render(engine);
    const engine::Bitmap own = engine::ReadRenderedPixels(renderer.renderer());
    // The loop below indexes both pictures with one counter, so their sizes must match before it
    // starts.
    if (!sdl.valid() || !own.valid() || sdl.rgba.size() != own.rgba.size()) {
        std::fprintf(stderr, "render_bench: cannot read the frames to compare\n");
        return;
    }
    engine::Bitmap diff(sdl.width, sdl.height);
    std::vector<int> histogram(256, 0);
    double sum = 0;
    // A pixel's difference is that of its worst colour channel; alpha is ignored. (10, 20, 30)
    // against (12, 20, 25) counts as 5 and shows as grey 40. From 32 levels up the shown value
    // stays at 255.
    for (size_t i = 0; i < sdl.rgba.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int{sdl.rgba[i + c]} - int{own.rgba[i + c]}));
        ++histogram[static_cast<size_t>(worst)];
        sum += worst;
        // Differences scaled up eight times, so one step shows.
        const uint8_t shown = static_cast<uint8_t>(std::min(255, worst * 8));
        diff.rgba[i] = diff.rgba[i + 1] = diff.rgba[i + 2] = shown;
        diff.rgba[i + 3] = 255;
    }
    engine::WritePng(sdl, prefix + "-sdl.png");
    engine::WritePng(own, prefix + "-own.png");
    engine::WritePng(diff, prefix + "-diff.png");
    const double pixels = static_cast<double>(sdl.width) * sdl.height;
    // Percentage of pixels strictly above the level: over(2) adds up the histogram from 3 to 255.
    auto over = [&](int level) {
        int n = 0;
        for (int v = level + 1; v < 256; ++v) n += histogram[static_cast<size_t>(v)];
        return 100.0 * n / pixels;
    };
    int largest = 0;
    for (int v = 0; v < 256; ++v)
        if (histogram[static_cast<size_t>(v)]) largest = v;
    std::printf(
        "SDL against own rasteriser: mean difference %.3f levels, largest %d; pixels off by more "
        "than 2: %.3f%%, 8: %.3f%%, 32: %.3f%% (%s-{sdl,own,diff}.png)\n",
        sum / pixels, largest, over(2), over(8), over(32), prefix.c_str());
}

enum class Interface { None, Sdl, Rasterizer, Canvas };

// The game's own interface layer: a canvas of 30 panels from one texture and ten lines of text
// (about 200 glyphs), as a busy in-play panel would show.
void BuildCanvas(engine::Engine& engine) {
    engine::Scene& scene = engine.scene();
    engine::GameObject& ui = scene.CreateObject("ui");
    engine::Canvas& canvas = ui.AddComponent<engine::Canvas>();
    engine::ImagePainter panel(64, 64);
    panel.FillRoundedRect(1, 1, 62, 62, 12, engine::Color(0.1f, 0.12f, 0.2f, 0.8f));
    engine::Bitmap art = panel.ToBitmap();
    // Registers the art under the name the Image components below refer to. Run releases the
    // interface textures once its frames are done.
    canvas.textures().Register("bench/panel", art.width, art.height, art.rgba);
    engine::Random layout(99);
    for (int i = 0; i < 30; ++i) {
        engine::GameObject& o = scene.CreateObject("panel", &ui.transform());
        auto& rect = o.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({layout.Range(60.0f, 300.0f), layout.Range(40.0f, 120.0f)});
        rect.SetAnchoredPosition({layout.Range(0.0f, 600.0f), layout.Range(0.0f, 1200.0f)});
        o.AddComponent<engine::Image>().SetSprite("bench/panel");
    }
    for (int i = 0; i < 10; ++i) {
        engine::GameObject& o = scene.CreateObject("line", &ui.transform());
        auto& rect = o.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({680, 50});
        rect.SetAnchoredPosition({20, 100.0f + static_cast<float>(i) * 110.0f});
        auto& text = o.AddComponent<engine::Text>();
        text.SetFontSize(36);
        text.SetText("<b>SCORE</b> 0012345 <color=#ffd23f>x3</color>");
    }
}

// Builds a fresh engine, target and renderer for each variant, so no variant inherits scene
// objects from the one before. frames must be at least 1, because the figures divide by it and
// read the last sorted time; main clamps it.
Figures Run(const demo::Counts& counts, Interface interface, int frames,
            const std::string& screenshot, const std::string& compare = {}) {
    // The heading printed by main also says 60, as plain text, so the two must change together.
    constexpr int kWarmup = 60;
    engine::Engine engine;
    engine::OffscreenTarget target(720, 1280);
    engine::SdlRenderer renderer(target.renderer());
    engine.SetViewport(engine::Viewport::Letterbox(720, 1280));
    engine.SetRenderer(&renderer);
    demo::Scene scene = demo::Build(engine, counts);
    // Declared after target, so its destructor frees the textures while the SDL renderer they were
    // made with still exists.
    InterfaceStandIn ui(target.renderer(), interface == Interface::Rasterizer);
    if (interface == Interface::Sdl || interface == Interface::Rasterizer) engine.AddRenderPass(&ui);
    if (interface == Interface::Canvas) BuildCanvas(engine);

    std::vector<double> times;
    times.reserve(static_cast<size_t>(frames));
    Figures f;
    uint64_t tickAllocs = 0, renderAllocs = 0;
    double tickMs = 0, calls = 0, quads = 0;
    for (int i = 0; i < kWarmup + frames; ++i) {
        // The scroll follows the frame number and not the clock, so frame 600 has offset 1.2 on a
        // slow machine and a fast one alike. The test covers scenes built without a background.
        if (scene.background) scene.background->SetOffset({0, static_cast<float>(i) * 0.002f});
        // Counters and clocks are read in pairs around Tick and Render. The bookkeeping further
        // down falls after a2 and before the next a0, so its own work is not charged to either.
        const uint64_t a0 = static_cast<uint64_t>(bench::AllocationCount());
        const auto t0 = std::chrono::steady_clock::now();
        engine.Tick();
        const auto t1 = std::chrono::steady_clock::now();
        const uint64_t a1 = static_cast<uint64_t>(bench::AllocationCount());
        engine.Render();
        const auto t2 = std::chrono::steady_clock::now();
        const uint64_t a2 = static_cast<uint64_t>(bench::AllocationCount());
        // Warm-up frames do the full work and are dropped only here, so first-use costs stay out
        // of the figures.
        if (i < kWarmup) continue;
        times.push_back(Ms(t2 - t1));
        tickMs += Ms(t1 - t0);
        tickAllocs += a1 - a0;
        renderAllocs += a2 - a1;
        calls += renderer.lastFrame().drawCalls;
        quads += renderer.lastFrame().quads;
    }
    if (!screenshot.empty() && !renderer.WriteScreenshot(engine, screenshot))
        std::fprintf(stderr, "render_bench: cannot write %s\n", screenshot.c_str());
    if (!compare.empty()) Compare(engine, renderer, compare);
    // The engine was given pointers to ui and renderer, both locals that are destroyed before it,
    // so they are detached first. This is also called for variants that never added the pass.
    engine.RemoveRenderPass(&ui);
    engine.SetRenderer(nullptr);
    engine::ReleaseUiTextures();

    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double t : times) sum += t;
    const double n = static_cast<double>(frames);
    f.meanMs = sum / n;
    // With 600 frames this is index 594, the sixth slowest. The clamp keeps the index inside the
    // list, and a single frame gives index 0.
    f.p99Ms = sorted[std::min(sorted.size() - 1, static_cast<size_t>(0.99 * n))];
    f.maxMs = sorted.back();
    f.tickMeanMs = tickMs / n;
    f.drawCalls = calls / n;
    f.quads = quads / n;
    f.tickAllocations = static_cast<double>(tickAllocs) / n;
    f.renderAllocations = static_cast<double>(renderAllocs) / n;
    f.pixels = renderer.lastFrame().pixels;
    return f;
}

// The least a frame with these pixel counts can cost: the same kernels writing the same numbers
// of pixels in whole rows of the picture, into a picture-sized output from a picture-sized
// source, with nothing else to do. Milliseconds, the mean of several rounds.
double BareKernels(const engine::SoftwareRasterizer::PixelCounts& counts, double* parts) {
    using engine::pixels::Op;
    // parts must have room for four values: fill, copy, blend and stretch, in milliseconds. Their
    // sum is returned.
    constexpr int kW = 720, kH = 1280;
    std::vector<uint32_t> out(static_cast<size_t>(kW) * kH, 0xff204060u);
    std::vector<uint32_t> texels(static_cast<size_t>(kW) * kH);
    // Premultiplied texels the way sprites hold them: along each 16 of a row, clear ends, soft
    // edges and an opaque middle.
    static constexpr uint32_t kAlpha[16] = {0, 0, 40, 120, 200, 255, 255, 255,
                                            255, 255, 255, 200, 120, 40, 0, 0};
    for (size_t i = 0; i < texels.size(); ++i) {
        const uint32_t a = kAlpha[i % 16];
        // Keeps each colour byte at or below alpha, as premultiplied pixels need: alpha 200 gives
        // 150, 100 and 50.
        texels[i] = a << 24 | (a * 3 / 4) << 16 | (a / 2) << 8 | a / 4;
    }
    // One texel wider than a row: the stretch step mixes up to 720 * 3 / 4 + 1 = 541 of them,
    // while the largest index in at is 539, so that texel has a right neighbour too.
    std::vector<uint32_t> line(kW + 1), mixed(kW);
    std::vector<int> at(kW);
    std::vector<uint16_t> fx(kW);
    for (int i = 0; i < kW; ++i) {
        // Steps through the source at three quarters of a texel per output pixel, whole part in at
        // and fraction in 256ths in fx. Pixel 1 is at 0.75 (0 and 192), pixel 2 at 1.5 (1 and
        // 128), pixel 3 at 2.25 (2 and 64).
        at[static_cast<size_t>(i)] = i * 3 / 4;
        fx[static_cast<size_t>(i)] = static_cast<uint16_t>((i * 192) % 256);
    }
    // Splits a pixel count into rows: 1,000 pixels become one row of 720 and one of 280. Past the
    // last row it starts again at the top, so counts larger than the picture stay inside the
    // buffers, and a count of zero calls nothing.
    auto rows = [&](int64_t pixels, auto&& row) {
        int y = 0;
        for (int64_t left = pixels; left > 0; left -= kW, y = (y + 1) % kH) {
            const int n = static_cast<int>(std::min<int64_t>(kW, left));
            row(&out[static_cast<size_t>(y) * kW], &texels[static_cast<size_t>(y) * kW], n);
        }
    };
    // One untimed call first brings the buffers into use; the mean is then taken over 40 timed
    // rounds.
    auto time = [&](auto&& work) {
        constexpr int kRounds = 40;
        work();
        const auto t0 = std::chrono::steady_clock::now();
        for (int r = 0; r < kRounds; ++r) work();
        return Ms(std::chrono::steady_clock::now() - t0) / kRounds;
    };
    parts[0] = time([&] {
        rows(counts.filled, [](uint32_t* d, const uint32_t*, int n) { std::fill_n(d, n, 0xff102030u); });
    });
    parts[1] = time([&] {
        rows(counts.copied, [](uint32_t* d, const uint32_t* s, int n) {
            engine::pixels::Blend(Op::Copy, d, s, n);
        });
    });
    parts[2] = time([&] {
        rows(counts.blended, [](uint32_t* d, const uint32_t* s, int n) {
            engine::pixels::Blend(Op::Over, d, s, n);
        });
    });
    parts[3] = time([&] {
        // Stretched and triangle-sampled pixels are timed together, as two source rows mixed, then
        // columns mixed, then a blend. On the last row there is no row below, so the offset
        // becomes 0 and the row is mixed with itself instead of reading past the end.
        rows(counts.stretched + counts.sampled, [&](uint32_t* d, const uint32_t* s, int n) {
            engine::pixels::MixRows(line.data(), s, s + (s + 2 * kW <= texels.data() + texels.size() ? kW : 0),
                                    n * 3 / 4 + 1, 100);
            engine::pixels::MixColumns(mixed.data(), line.data(), at.data(), fx.data(), n);
            engine::pixels::Blend(Op::Over, d, mixed.data(), n);
        });
    });
    return parts[0] + parts[1] + parts[2] + parts[3];
}

// The pixel counts are of the last frame while the time set against them is the mean of all
// measured frames, so the ratio assumes the frames are much alike.
void PrintPixels(const Figures& f) {
    const engine::SoftwareRasterizer::PixelCounts& p = f.pixels;
    double parts[4];
    const double bare = BareKernels(p, parts);
    auto k = [](int64_t n) { return static_cast<double>(n) / 1000.0; };
    std::printf("  its pixels (thousands): %.0f filled, %.0f copied, %.0f blended, %.0f stretched, %.0f "
                "sampled in triangles\n",
                k(p.filled), k(p.copied), k(p.blended), k(p.stretched), k(p.sampled));
    std::printf("  the bare kernels over the same counts: %.3f ms (fill %.3f, copy %.3f, blend %.3f, "
                "stretch %.3f); the frame's mean is %.2fx that (goal: at most 1.3), its p99 %.2fx its "
                "mean (goal: at most 1.5)\n",
                bare, parts[0], parts[1], parts[2], parts[3], f.meanMs / bare, f.p99Ms / f.meanMs);
}

// The column widths match the heading printed in main; a column added here needs one there.
void Print(const char* name, const Figures& f) {
    std::printf("%-34s %8.3f %8.3f %8.3f %8.3f %7.1f %7.0f %9.2f %9.2f\n", name, f.meanMs, f.p99Ms,
                f.maxMs, f.tickMeanMs, f.drawCalls, f.quads, f.tickAllocations,
                f.renderAllocations);
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 600;
    bool fullOnly = false;
    std::string screenshot, compare;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            // atoi gives 0 for text that is not a number, so the clamp turns that, and negative
            // counts, into a single frame.
            frames = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            screenshot = argv[++i];
        } else if (std::strcmp(argv[i], "--compare") == 0 && i + 1 < argc) {
            compare = argv[++i];
        } else if (std::strcmp(argv[i], "--full") == 0) {
            fullOnly = true;
        } else {
            // Also reached when an option that takes a value comes last with none after it,
            // because its i + 1 < argc test fails.
            std::fprintf(stderr,
                         "usage: render_bench [--frames N] [--screenshot FILE] [--compare PREFIX] "
                         "[--full]\n");
            return 2;
        }
    }
    std::printf(
        "software renderer, 720x1280, %d measured frames after 60 of warm-up; times in ms\n",
        frames);
    std::printf("%-34s %8s %8s %8s %8s %7s %7s %9s %9s\n", "frame", "mean", "p99", "max", "tick",
                "calls", "quads", "allocs/t", "allocs/r");
    const demo::Counts full;
    // Runs first because --full stops after it. It is also the one run that gets the screenshot
    // path; comparisons belong to the two runs after the early return.
    const Figures canvasFrame = Run(full, Interface::Canvas, frames, screenshot);
    Print("full, game canvas (goal: 2.5 / 3.5)", canvasFrame);
    PrintPixels(canvasFrame);
    if (fullOnly) return 0;
    Print("full, stand-in interface by SDL", Run(full, Interface::Sdl, frames, {}, compare));
    // The suffix keeps this run from overwriting the pictures of the one before: prefix "out"
    // gives out-ui-sdl.png beside out-sdl.png. An empty prefix must stay empty, since "-ui" alone
    // would switch the comparison on.
    Print("full, interface via RasterizerFor",
          Run(full, Interface::Rasterizer, frames, {}, compare.empty() ? compare : compare + "-ui"));
    demo::Counts upright = full;
    upright.turnBullets = false;
    Print("bullets upright", Run(upright, Interface::Sdl, frames, {}));
    demo::Counts noBackground = full;
    noBackground.background = false;
    Print("no background", Run(noBackground, Interface::Sdl, frames, {}));
    Print("no interface layer", Run(full, Interface::None, frames, {}));
    // Filled by position, so these three depend on the member order of demo::Counts.
    demo::Counts bulletsOnly{full.bullets, 0, 0, true, false};
    Print("turned bullets alone", Run(bulletsOnly, Interface::None, frames, {}));
    demo::Counts backgroundOnly{0, 0, 0, true, true};
    Print("background alone", Run(backgroundOnly, Interface::None, frames, {}));
    demo::Counts empty{0, 0, 0, true, false};
    Print("empty field (clear and fill)", Run(empty, Interface::None, frames, {}));
    return 0;
}
