#include "engine/render/PixelSpans.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/Screenshot.h"
#include "tests/engine/render/DemoScene.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

namespace {

using engine::BlendMode;
using engine::Color;
using engine::Vector2;
namespace px = engine::pixels;

// A premultiplied pixel: no channel above its alpha.
uint32_t RandomPremultiplied(std::mt19937& rng) {
    std::uniform_int_distribution<int> byte(0, 255);
    // Clear and solid texels are most of a sprite; both have their own fast cases.
    const int pick = byte(rng) % 4;
    const uint32_t a = pick == 0 ? 0 : pick == 1 ? 255 : static_cast<uint32_t>(byte(rng));
    auto channel = [&] { return a == 0 ? 0u : static_cast<uint32_t>(byte(rng)) % (a + 1); };
    return a << 24 | channel() << 16 | channel() << 8 | channel();
}

TEST(PixelSpans, KnownBlends) {
    uint32_t d = 0xff000000u;
    px::Blend(px::Op::Over, &d, std::vector<uint32_t>{0x80808080u}.data(), 1);
    EXPECT_EQ(d, 0xff808080u);  // half white over black
    d = 0xff2040f0u;
    px::BlendSolid(px::Op::Add, &d, 0x80204020u, 1);
    EXPECT_EQ(d, 0xff4080ffu);  // adds colour, saturates, keeps the alpha
    d = 0xff102030u;
    const uint32_t red = 0xffff0000u;
    px::Blend(px::Op::Copy, &d, &red, 1, px::TintOf(px::Op::Copy, 128, 255, 255, 255));
    EXPECT_EQ(d, 0xff800000u);
    // A half-transparent tint fades the colour as well as the alpha.
    EXPECT_EQ(px::TintOf(px::Op::Over, 255, 128, 0, 128), 0x80804000u);
}

// The vector code must give the plain code's result to the bit, at every length (the tail is
// done apart) and alignment.
TEST(PixelSpans, VectorRowsMatchThePlainOnes) {
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> byte(0, 255);
    for (px::Op op : {px::Op::Over, px::Op::Add, px::Op::Copy}) {
        for (int n = 0; n <= 21; ++n) {
            for (int offset = 0; offset < 4; ++offset) {
                std::vector<uint32_t> src(32), dst(32), k(32);
                for (uint32_t& p : src) p = RandomPremultiplied(rng);
                for (uint32_t& p : dst) p = RandomPremultiplied(rng) | 0xff000000u;
                for (uint32_t& p : k) p = RandomPremultiplied(rng);
                const uint8_t r = static_cast<uint8_t>(byte(rng)), g = static_cast<uint8_t>(byte(rng)),
                              b = static_cast<uint8_t>(byte(rng)), a = static_cast<uint8_t>(byte(rng));
                for (uint32_t tint : {px::kNoTint, px::TintOf(op, r, g, b, a)}) {
                    std::vector<uint32_t> fast = dst, plain = dst;
                    px::Blend(op, fast.data() + offset, src.data() + offset, n, tint);
                    px::scalar::Blend(op, plain.data() + offset, src.data() + offset, n, tint);
                    ASSERT_EQ(fast, plain) << "op " << int(op) << " n " << n << " tint " << tint;
                }
                const uint32_t colour = RandomPremultiplied(rng);
                std::vector<uint32_t> fast = dst, plain = dst;
                px::BlendSolid(op, fast.data() + offset, colour, n);
                px::scalar::BlendSolid(op, plain.data() + offset, colour, n);
                ASSERT_EQ(fast, plain) << "solid, op " << int(op) << " n " << n;
                fast = src;
                plain = src;
                px::Modulate(fast.data() + offset, k.data(), n);
                px::scalar::Modulate(plain.data() + offset, k.data(), n);
                ASSERT_EQ(fast, plain) << "modulate, n " << n;
            }
        }
    }
}

// Colours across a triangle's row, vector and plain, to the bit: ramps that run out of 0..255
// both ways, fractions on the rounding edge, every blend's tint and every length.
TEST(PixelSpans, ColourRampsMatchThePlainOnes) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> level(-80.0f, 330.0f), slope(-30.0f, 30.0f);
    for (px::Op op : {px::Op::Over, px::Op::Add, px::Op::Copy}) {
        for (int trial = 0; trial < 200; ++trial) {
            float start[4], step[4];
            for (int k = 0; k < 4; ++k) {
                start[k] = trial % 5 == 0 ? std::floor(level(rng)) + 0.5f : level(rng);
                step[k] = trial % 7 == 0 ? 0.0f : slope(rng);
            }
            const int n = trial % 23;
            std::vector<uint32_t> fast(32, 0xdeadbeefu), plain(32, 0xdeadbeefu);
            px::ColourRamp(op, fast.data(), start, step, n);
            px::scalar::ColourRamp(op, plain.data(), start, step, n);
            ASSERT_EQ(fast, plain) << "op " << int(op) << " trial " << trial;
        }
    }
    // A known one: opaque red fading out over four pixels, premultiplied for blending.
    const float start[4] = {255, 0, 0, 255}, step[4] = {0, 0, 0, -85};
    uint32_t out[4];
    px::ColourRamp(px::Op::Over, out, start, step, 4);
    EXPECT_EQ(out[0], 0xffff0000u);
    EXPECT_EQ(out[1], 0xaaaa0000u);
    EXPECT_EQ(out[3], 0x00000000u);
}

TEST(PixelSpans, BilinearInOneGoOrTwoPassesAgrees) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> weight(0, 256);
    std::vector<uint32_t> row0(40), row1(40);
    for (uint32_t& p : row0) p = RandomPremultiplied(rng);
    for (uint32_t& p : row1) p = RandomPremultiplied(rng);
    for (int trial = 0; trial < 20; ++trial) {
        const int fy = weight(rng);
        std::vector<int> at(17);
        std::vector<uint16_t> fx(17);
        for (size_t i = 0; i < at.size(); ++i) {
            at[i] = static_cast<int>(rng() % 39);
            fx[i] = static_cast<uint16_t>(weight(rng));
        }
        std::vector<uint32_t> line(40), plainLine(40), out(17), plainOut(17);
        px::MixRows(line.data(), row0.data(), row1.data(), 40, fy);
        px::scalar::MixRows(plainLine.data(), row0.data(), row1.data(), 40, fy);
        ASSERT_EQ(line, plainLine);
        px::MixColumns(out.data(), line.data(), at.data(), fx.data(), 17);
        px::scalar::MixColumns(plainOut.data(), line.data(), at.data(), fx.data(), 17);
        ASSERT_EQ(out, plainOut);
        for (size_t i = 0; i < at.size(); ++i) {
            const px::Tap tap{row0.data() + at[i], row1.data() + at[i], fx[i],
                              static_cast<uint16_t>(fy)};
            ASSERT_EQ(px::Bilinear(tap), out[i]);
            ASSERT_EQ(px::scalar::Bilinear(tap), out[i]);
        }
    }
}

// A bare rasteriser on a small black surface.
class RasterizerTest : public testing::Test {
  protected:
    RasterizerTest() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(surface, nullptr, 0xff000000u);
        EXPECT_TRUE(raster.Begin(surface));
    }
    ~RasterizerTest() override {
        raster.End();
        SDL_FreeSurface(surface);
    }
    uint32_t At(int x, int y) const {
        return static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
    }
    static void Square(engine::RasterVertex (&q)[4], Vector2 centre, float half, float turn,
                       SDL_Color colour) {
        const float c = std::cos(turn) * half, s = std::sin(turn) * half;
        const Vector2 corners[4] = {{-c + s, -s - c}, {c + s, s - c}, {c - s, s + c}, {-c - s, -s + c}};
        for (int i = 0; i < 4; ++i)
            q[i] = {centre.x + corners[i].x, centre.y + corners[i].y, 0, 0, colour};
    }

    SDL_Surface* surface = nullptr;
    engine::SoftwareRasterizer raster;
};

TEST_F(RasterizerTest, RefusesSurfacesItCannotWrite) {
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    engine::SoftwareRasterizer other;
    EXPECT_FALSE(other.Begin(rgba));
    EXPECT_FALSE(other.active());
    SDL_FreeSurface(rgba);
}

TEST_F(RasterizerTest, TurnedHalfTransparentQuadHasNoSeamAndNoGap) {
    // Both triangles of a turned quad and a neighbour sharing its edge: every pixel is either
    // untouched or blended exactly once.
    engine::RasterVertex q[4];
    Square(q, {20.3f, 21.7f}, 12.0f, 0.5f, {255, 255, 255, 128});
    raster.Quad({}, q, BlendMode::Alpha);
    engine::RasterVertex next[4] = {q[1], {q[1].x + 20.0f, q[1].y, 0, 0, q[1].color},
                                    {q[2].x + 20.0f, q[2].y, 0, 0, q[1].color}, q[2]};
    raster.Quad({}, next, BlendMode::Alpha);
    std::set<uint32_t> seen;
    int lit = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            seen.insert(At(x, y));
            lit += At(x, y) != 0xff000000u;
        }
    EXPECT_EQ(seen, (std::set<uint32_t>{0xff000000u, 0xff808080u}));
    // The square's area, give or take its outline, is lit.
    EXPECT_NEAR(lit, 24 * 24 + 24 * 20 * std::cos(0.5f), 60);
    // Inside the turn, outside the upright square of the same size, and the other way round.
    EXPECT_EQ(At(24, 35), 0xff808080u);
    EXPECT_EQ(At(8, 10), 0xff000000u);
}

TEST_F(RasterizerTest, StretchSamplesBilinearlyLikeSdl) {
    // Red on the left, green on the right.
    const uint32_t texels[4] = {0xffff0000u, 0xff00ff00u, 0xffff0000u, 0xff00ff00u};
    engine::RasterSource source;
    source.pixels = texels;
    source.pitch = 2;
    source.x1 = 2;
    source.y1 = 2;
    const engine::RasterVertex q[4] = {{0, 0, 0, 0}, {64, 0, 2, 0}, {64, 8, 2, 2}, {0, 8, 0, 2}};
    raster.Quad(source, q, BlendMode::Alpha);
    auto red = [&](int x) { return static_cast<int>((At(x, 3) >> 16) & 0xff); };
    auto green = [&](int x) { return static_cast<int>((At(x, 3) >> 8) & 0xff); };
    // Texel centres fall on pixels 16 and 48, as with SDL's linear stretch; outside them the edge
    // texel holds.
    EXPECT_EQ(At(0, 3), 0xffff0000u);
    EXPECT_EQ(At(15, 3), 0xffff0000u);
    EXPECT_GE(red(16), 250);
    EXPECT_LE(green(16), 5);
    EXPECT_NEAR(red(32), 127, 5);
    EXPECT_NEAR(green(32), 128, 5);
    EXPECT_EQ(At(48, 3), 0xff00ff00u);
    EXPECT_EQ(At(63, 3), 0xff00ff00u);
    for (int x = 1; x < 64; ++x) EXPECT_LE(red(x), red(x - 1)) << x;
}

TEST_F(RasterizerTest, EdgesThroughPixelCentresBelongToOneSide) {
    // The diagonal a-c between the two triangles and the edge shared with the neighbour both run
    // exactly through pixel centres, where only the tie rule decides.
    const SDL_Color half{255, 255, 255, 128};
    const engine::RasterVertex q[4] = {
        {4.5f, 4.5f, 0, 0, half}, {30.5f, 6.5f, 0, 0, half}, {30.5f, 30.5f, 0, 0, half},
        {6.5f, 28.5f, 0, 0, half}};
    raster.Quad({}, q, BlendMode::Alpha);
    const engine::RasterVertex next[4] = {q[1], {50.5f, 6.5f, 0, 0, half},
                                          {50.5f, 30.5f, 0, 0, half}, q[2]};
    raster.Quad({}, next, BlendMode::Alpha);
    std::set<uint32_t> seen;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) seen.insert(At(x, y));
    EXPECT_EQ(seen, (std::set<uint32_t>{0xff000000u, 0xff808080u}));
    for (int k = 7; k < 28; ++k) EXPECT_EQ(At(k, k), 0xff808080u) << k;  // on the diagonal
    for (int y = 7; y < 30; ++y) EXPECT_EQ(At(30, y), 0xff808080u) << y;  // on the shared edge
}

// Row by row, a triangle covers exactly the pixels whose centres pass all three of its edge tests
// (the tie rule included), worked out here pixel by pixel: steep, shallow and nearly level
// edges, corners far outside the surface, and both windings.
TEST_F(RasterizerTest, TrianglesCoverThePixelsTheirEdgesAdmit) {
    std::mt19937 rng(23);
    std::uniform_real_distribution<float> near(-8.0f, 72.0f), far(-3000.0f, 3000.0f);
    std::uniform_int_distribution<int> pick(0, 9);
    auto fixed = [](float p) { return static_cast<int64_t>(std::lround(p * 256.0f)); };
    // Inside a-b-c: on the inner side of every edge, or on an edge the tie rule gives it.
    auto inside = [&](const engine::RasterVertex& a, const engine::RasterVertex& b,
                      const engine::RasterVertex& c, int x, int y) {
        int64_t X[3] = {fixed(a.x), fixed(b.x), fixed(c.x)}, Y[3] = {fixed(a.y), fixed(b.y), fixed(c.y)};
        const int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
        if (area == 0) return false;
        if (area < 0) {
            std::swap(X[1], X[2]);
            std::swap(Y[1], Y[2]);
        }
        const int64_t px = int64_t{x} * 256 + 128, py = int64_t{y} * 256 + 128;
        for (int i = 0; i < 3; ++i) {
            const int j = (i + 1) % 3;
            const int64_t dx = X[j] - X[i], dy = Y[j] - Y[i];
            const int64_t bias = (dy < 0 || (dy == 0 && dx > 0)) ? 0 : 1;
            if (dx * (py - Y[i]) - dy * (px - X[i]) < bias) return false;
        }
        return true;
    };
    for (int trial = 0; trial < 300; ++trial) {
        SDL_FillRect(surface, nullptr, 0xff000000u);
        engine::RasterVertex q[4];
        for (engine::RasterVertex& v : q) {
            const int kind = pick(rng);
            v = {kind == 0 ? far(rng) : near(rng), kind == 1 ? far(rng) : near(rng), 0, 0,
                 {255, 255, 255, 128}};
        }
        if (trial % 4 == 1) q[1].y = q[0].y + 0.01f;  // nearly level
        if (trial % 4 == 2) q[2].x = q[1].x - 0.004f;  // nearly upright
        raster.Quad({}, q, BlendMode::Alpha);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                const int times = int{inside(q[0], q[1], q[2], x, y)} + int{inside(q[0], q[2], q[3], x, y)};
                uint32_t expected = 0xff000000u;
                for (int t = 0; t < times; ++t)
                    px::scalar::BlendSolid(px::Op::Over, &expected, px::TintOf(px::Op::Over, 255, 255, 255, 128), 1);
                ASSERT_EQ(At(x, y), expected) << "trial " << trial << " at " << x << ", " << y;
            }
    }
}

TEST_F(RasterizerTest, ClipAndSurfaceBoundKeepTheRestUntouched) {
    const SDL_Rect clip{10, 5, 20, 30};
    raster.SetClip(&clip);
    const engine::RasterVertex q[4] = {
        {-100, -100, 0, 0, {0, 255, 0, 255}}, {200, -100, 0, 0, {0, 255, 0, 255}},
        {200, 200, 0, 0, {0, 255, 0, 255}}, {-100, 200, 0, 0, {0, 255, 0, 255}}};
    raster.Quad({}, q, BlendMode::Opaque);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool inside = x >= 10 && x < 30 && y >= 5 && y < 35;
            ASSERT_EQ(At(x, y), inside ? 0xff00ff00u : 0xff000000u) << x << ", " << y;
        }
}

// A sprite's rows in one call give what the rows one by one give: its spans cut each row, the
// rows above and below its own are taken whole, and the vector code matches the plain code.
TEST(PixelSpans, RowRunsMatchRowByRowBlends) {
    std::mt19937 rng(17);
    constexpr int kW = 13, kRows = 9, kPitch = 40;
    std::vector<uint32_t> src(kPitch * kRows);
    for (uint32_t& p : src) p = RandomPremultiplied(rng);
    std::vector<uint16_t> spans;
    std::uniform_int_distribution<int> column(0, kW);
    for (int r = 0; r < kRows; ++r) {
        int a = column(rng), b = column(rng);
        if (a > b) std::swap(a, b);
        spans.push_back(static_cast<uint16_t>(a));
        spans.push_back(static_cast<uint16_t>(b));  // some rows empty (a == b)
    }
    for (px::Op op : {px::Op::Over, px::Op::Add, px::Op::Copy}) {
        for (uint32_t tint : {px::kNoTint, px::TintOf(op, 200, 90, 255, 170)}) {
            for (int shift : {-3, 0, 2}) {
                std::vector<uint32_t> dst(kPitch * kRows);
                for (uint32_t& p : dst) p = RandomPremultiplied(rng) | 0xff000000u;
                std::vector<uint32_t> fast = dst, plain = dst, expected = dst;
                int64_t count = 0;
                for (int r = 0; r < kRows; ++r) {
                    const int a = std::max(0, shift + spans[2 * r]);
                    const int b = std::min(kW, shift + spans[2 * r + 1]);
                    if (a >= b) continue;
                    px::scalar::Blend(op, &expected[r * kPitch + 1 + a], &src[r * kPitch + 2 + a],
                                      b - a, tint);
                    count += b - a;
                }
                px::RowRun run;
                run.dstPitch = run.srcPitch = kPitch;
                run.rows = kRows;
                run.width = kW;
                run.spans = spans.data();
                run.spanShift = shift;
                run.dst = fast.data() + 1;
                run.src = src.data() + 2;
                EXPECT_EQ(px::BlendRun(op, run, tint), count);
                run.dst = plain.data() + 1;
                EXPECT_EQ(px::scalar::BlendRun(op, run, tint), count);
                ASSERT_EQ(fast, expected) << "op " << int(op) << " shift " << shift;
                ASSERT_EQ(plain, expected) << "op " << int(op) << " shift " << shift;
            }
        }
    }
}

// A blit is the quad with the same corners, pixel for pixel and in its counts: inside, across
// each edge of the clip, and with the sprite's row spans and its padding rows.
TEST_F(RasterizerTest, BlitDrawsWhatTheSameQuadDraws) {
    std::mt19937 rng(3);
    constexpr int kPitch = 16;
    std::vector<uint32_t> texels(kPitch * 14);
    for (uint32_t& p : texels) p = RandomPremultiplied(rng);
    // A 10 x 8 sprite at (3, 3) with a clear margin on some rows, framed by padding.
    std::vector<uint16_t> spans;
    for (int r = 0; r < 8; ++r) {
        spans.push_back(static_cast<uint16_t>(r % 3));
        spans.push_back(static_cast<uint16_t>(10 - r % 4));
    }
    engine::RasterSource source;
    source.pixels = texels.data();
    source.pitch = kPitch;
    source.x0 = 2;
    source.y0 = 2;
    source.x1 = 14;
    source.y1 = 12;
    source.rowSpans = spans.data();
    source.spanX = 3;
    source.spanY = 3;
    source.spanRows = 8;
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
    engine::SoftwareRasterizer quads;
    const SDL_Rect clip{4, 3, 50, 40};
    for (BlendMode blend : {BlendMode::Alpha, BlendMode::Additive, BlendMode::Opaque}) {
        for (SDL_Color colour : {SDL_Color{255, 255, 255, 255}, SDL_Color{90, 200, 255, 140}}) {
            // Whole, across the left, top, right and bottom edges, outside, and including padding.
            const int places[][4] = {{20, 20, 10, 8}, {0, 10, 10, 8},  {30, -4, 10, 8},
                                     {49, 30, 10, 8}, {10, 38, 10, 8}, {60, 5, 10, 8},
                                     {25, 12, 12, 10}};
            for (const auto& at : places) {
                const int x = at[0], y = at[1], w = at[2], h = at[3];
                const int tx = w == 10 ? 3 : 2, ty = h == 8 ? 3 : 2;
                SDL_FillRect(surface, nullptr, 0xff203040u);
                SDL_FillRect(other, nullptr, 0xff203040u);
                raster.Begin(surface);
                raster.SetClip(&clip);
                raster.Blit(source, x, y, w, h, tx, ty, colour, blend);
                ASSERT_TRUE(quads.Begin(other));
                quads.SetClip(&clip);
                const float fx = static_cast<float>(x), fy = static_cast<float>(y);
                const float fw = static_cast<float>(w), fh = static_cast<float>(h);
                const float u0 = static_cast<float>(tx), v0 = static_cast<float>(ty);
                const engine::RasterVertex q[4] = {{fx, fy + fh, u0, v0 + fh, colour},
                                                   {fx + fw, fy + fh, u0 + fw, v0 + fh, colour},
                                                   {fx + fw, fy, u0 + fw, v0, colour},
                                                   {fx, fy, u0, v0, colour}};
                quads.Quad(source, q, blend);
                const auto& a = raster.pixelCounts();
                const auto& b = quads.pixelCounts();
                EXPECT_EQ(raster.quads(), quads.quads()) << x << ", " << y;
                EXPECT_EQ(a.copied, b.copied) << x << ", " << y;
                EXPECT_EQ(a.blended, b.blended) << x << ", " << y;
                for (int py = 0; py < 48; ++py)
                    for (int px = 0; px < 64; ++px)
                        ASSERT_EQ(At(px, py), static_cast<const uint32_t*>(
                                                  other->pixels)[py * other->pitch / 4 + px])
                            << "blend " << int(blend) << " at " << x << ", " << y << ": pixel "
                            << px << ", " << py;
                quads.End();
            }
        }
    }
    SDL_FreeSurface(other);
}

// The engine on a letterboxed software surface: 1000 wide, so bars of 140 pixels either side.
class SoftwareSceneTest : public RenderFixture, public testing::WithParamInterface<bool> {
  protected:
    SoftwareSceneTest() : RenderFixture(1000, 1280) {}
};

// The same fixed scene through the engine's rasteriser and through SDL: the expected colours
// where the scene puts them, in both.
TEST_P(SoftwareSceneTest, FixedSceneLandsWhereItShould) {
    const bool own = GetParam();
    renderer.SetOwnRasterizer(own);
    // Turned by 45 degrees: a diamond, not a square.
    auto& turned = AddSprite("red", {-2, 3});
    turned.SetSize({2, 2});
    turned.transform().SetAngle(45);
    // Half green over the blue background.
    AddSprite("green", {2, 3}).SetColor(Color(1, 1, 1, 0.5f));
    // Blue added to red, and red added to the background.
    AddSprite("red", {0, -2});
    AddSprite("blue", {0, -2}, 1).SetBlendMode(BlendMode::Additive);
    AddSprite("red", {2, -2}).SetBlendMode(BlendMode::Additive);
    // Wider than the field: stops at the bars.
    AddSprite("white", {0, -5}).SetSize({30, 1});
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        renderer.Render(engine);
        EXPECT_EQ(renderer.lastFrame().rasterized, own);
        EXPECT_TRUE(Near(At({-2, 3}), kRed));
        EXPECT_TRUE(Near(At({-2 + 1.25f, 3}), kRed));
        EXPECT_TRUE(Near(At({-2, 3 - 1.25f}), kRed));
        EXPECT_TRUE(Near(At({-2 + 0.85f, 3 + 0.85f}), kBlue));  // a corner of the upright square
        EXPECT_TRUE(Near(At({2, 3}), {0, 128, 128}, 8));
        EXPECT_TRUE(Near(At({0, -2}), kMagenta));
        EXPECT_TRUE(Near(At({2, -2}), kMagenta));
        EXPECT_TRUE(Near(At({3, 0}), kBlue));
        const engine::Vector3 bar = camera->WorldToScreenPoint(Vector2{0, -5});
        const int row = target.height() - 1 - static_cast<int>(bar.y);
        EXPECT_TRUE(Near(Pixel(10, row), kBlack));
        EXPECT_TRUE(Near(Pixel(139, row), kBlack));
        EXPECT_TRUE(Near(Pixel(140, row), kWhite));
        EXPECT_TRUE(Near(Pixel(859, row), kWhite));
        EXPECT_TRUE(Near(Pixel(860, row), kBlack));
        EXPECT_TRUE(Near(Pixel(999, row), kBlack));
        EXPECT_TRUE(Near(Pixel(500, 0), kBlue));
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, SoftwareSceneTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "own" : "sdl");
                         });

TEST(SoftwareDemoScene, LooksAsThroughSdlAndAllocatesNothing) {
    engine::Engine engine;
    engine::OffscreenTarget target(720, 1280);
    engine::SdlRenderer renderer(target.renderer());
    engine.SetRenderer(&renderer);
    demo::Build(engine, {});
    for (int i = 0; i < 3; ++i) {
        engine.Tick();
        renderer.Render(engine);
    }
    renderer.SetOwnRasterizer(false);
    renderer.Render(engine);
    const engine::Bitmap sdl = engine::ReadRenderedPixels(target.renderer());
    renderer.SetOwnRasterizer(true);
    renderer.Render(engine);
    const engine::Bitmap own = engine::ReadRenderedPixels(target.renderer());
    ASSERT_TRUE(renderer.lastFrame().rasterized);
    EXPECT_EQ(renderer.lastFrame().drawCalls, 0);
    EXPECT_GE(renderer.lastFrame().quads, 2000 + 60 + 500);
    ASSERT_EQ(sdl.rgba.size(), own.rgba.size());
    // Sampling and edge rules differ a little; shapes, places and blending do not.
    double sum = 0;
    int far = 0;
    for (size_t i = 0; i < sdl.rgba.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int{sdl.rgba[i + c]} - int{own.rgba[i + c]}));
        sum += worst;
        far += worst > 32;
    }
    const double pixels = 720.0 * 1280.0;
    EXPECT_LT(sum / pixels, 2.0);
    EXPECT_LT(far / pixels, 0.005);

    if (testsupport::AllocationsCounted()) {
        const long long before = testsupport::AllocationCount();
        for (int i = 0; i < 10; ++i) {
            engine.Tick();
            renderer.Render(engine);
        }
        EXPECT_EQ(testsupport::AllocationCount() - before, 0);
    }
    engine.SetRenderer(nullptr);
}

}  // namespace
