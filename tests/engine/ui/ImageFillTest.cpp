/*
 * Checks the triangles BuildImageGeometry emits for simple, linear and radial fills, and the
 * clamping of Image's fill amount. A geometry test builds a shape, lets BuildImageGeometry write
 * vertices into a vector, and has Measure reduce them to an area, a position box and a texture
 * box. Those sums do not depend on how a fill is cut into triangles. Only the scrolled texture
 * test relies on vertex count and order.
 */
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

// The area adds up every triangle, so overlapping ones would count twice and show as a wrong
// total.
struct Covered {
    float area = 0.0f;
    Rect bounds;
    Rect uvBounds;
};

Covered Measure(const std::vector<UiVertex>& v) {
    Covered c;
    if (v.empty()) return c;
    Vector2 lo = v[0].position, hi = lo, uvLo = v[0].uv, uvHi = uvLo;
    for (size_t i = 0; i < v.size(); ++i) {
        lo = {std::fmin(lo.x, v[i].position.x), std::fmin(lo.y, v[i].position.y)};
        hi = {std::fmax(hi.x, v[i].position.x), std::fmax(hi.y, v[i].position.y)};
        uvLo = {std::fmin(uvLo.x, v[i].uv.x), std::fmin(uvLo.y, v[i].uv.y)};
        uvHi = {std::fmax(uvHi.x, v[i].uv.x), std::fmax(uvHi.y, v[i].uv.y)};
    }
    // The vertices form a plain triangle list, three in a row per triangle. Testing i + 2 < size
    // also copes with short lists, where an unsigned size() - 2 would wrap round.
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        Vector2 a = v[i + 1].position - v[i].position, b = v[i + 2].position - v[i].position;
        // Half the cross product of two edges, with fabs dropping the winding sign: edges (50, 0)
        // and (50, 100) give 5000 / 2 = 2500, half of the left quarter.
        c.area += std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    c.bounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    c.uvBounds = {uvLo.x, uvLo.y, uvHi.x - uvLo.x, uvHi.y - uvLo.y};
    return c;
}

ImageShape Filled(FillMethod method, FillOrigin origin, float amount, bool clockwise = true) {
    ImageShape s;
    s.type = ImageType::Filled;
    s.fillMethod = method;
    s.fillOrigin = origin;
    s.fillAmount = amount;
    s.fillClockwise = clockwise;
    return s;
}

void ExpectRectNear(const Rect& a, const Rect& b) {
    EXPECT_NEAR(a.x, b.x, 0.01f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
    EXPECT_NEAR(a.width, b.width, 0.01f);
    EXPECT_NEAR(a.height, b.height, 0.01f);
}

struct FillCase {
    const char* name;
    ImageShape shape;
    float area;
    Rect bounds;
};

TEST(ImageFill, CoversTheFilledPart) {
    // A 200 x 100 rect with its pivot in the middle: x -100..100, y -50..50.
    const Rect rect{-100, -50, 200, 100};
    const float whole = 20000.0f;
    // The sweep is measured as if the rect were square, then stretched with it. An eighth of a
    // turn therefore ends exactly at the corner (100, 50), and 30 degrees meets the top edge at x
    // = 100 * tan 30, about 57.7, giving a triangle of 57.7 * 50 / 2.
    const float tan30 = std::tan(30.0f * kDeg2Rad);
    // Area and bounds are both needed: three eighths and one half share the same box and differ
    // only in area, 7500 against 10000.
    const std::vector<FillCase> cases = {
        {"simple", ImageShape{}, whole, rect},
        {"empty", Filled(FillMethod::Horizontal, FillOrigin::Left, 0.0f), 0.0f, {}},
        {"left quarter",
         Filled(FillMethod::Horizontal, FillOrigin::Left, 0.25f),
         whole / 4,
         {-100, -50, 50, 100}},
        {"right quarter",
         Filled(FillMethod::Horizontal, FillOrigin::Right, 0.25f),
         whole / 4,
         {50, -50, 50, 100}},
        {"bottom half",
         Filled(FillMethod::Vertical, FillOrigin::Bottom, 0.5f),
         whole / 2,
         {-100, -50, 200, 50}},
        {"top half",
         Filled(FillMethod::Vertical, FillOrigin::Top, 0.5f),
         whole / 2,
         {-100, 0, 200, 50}},
        {"radial eighth",
         Filled(FillMethod::Radial360, FillOrigin::Top, 0.125f),
         whole / 8,
         {0, 0, 100, 50}},
        {"radial twelfth ends at 30 degrees",
         Filled(FillMethod::Radial360, FillOrigin::Top, 1 / 12.0f),
         whole * tan30 / 8,
         {0, 0, 100 * tan30, 50}},
        {"radial quarter clockwise",
         Filled(FillMethod::Radial360, FillOrigin::Top, 0.25f),
         whole / 4,
         {0, 0, 100, 50}},
        {"radial quarter anticlockwise",
         Filled(FillMethod::Radial360, FillOrigin::Top, 0.25f, false),
         whole / 4,
         {-100, 0, 100, 50}},
        {"radial quarter from the left",
         Filled(FillMethod::Radial360, FillOrigin::Left, 0.25f),
         whole / 4,
         {-100, 0, 100, 50}},
        {"radial half",
         Filled(FillMethod::Radial360, FillOrigin::Top, 0.5f),
         whole / 2,
         {0, -50, 100, 100}},
        {"radial three eighths",
         Filled(FillMethod::Radial360, FillOrigin::Top, 0.375f),
         whole * 3 / 8,
         {0, -50, 100, 100}},
        {"radial full", Filled(FillMethod::Radial360, FillOrigin::Top, 1.0f), whole, rect},
    };
    // The vector carries over between cases, so BuildImageGeometry must replace its contents;
    // appending would leave the 20000 of "simple" in the "empty" case.
    std::vector<UiVertex> v;
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        BuildImageGeometry(rect, c.shape, v);
        Covered m = Measure(v);
        EXPECT_NEAR(m.area, c.area, 0.5f);
        // With nothing filled there is no box to compare.
        if (c.area > 0.0f) ExpectRectNear(m.bounds, c.bounds);
    }
}

TEST(ImageFill, TextureCoordinatesFollowTheFill) {
    std::vector<UiVertex> v;
    BuildImageGeometry({0, 0, 200, 100}, Filled(FillMethod::Horizontal, FillOrigin::Right, 0.25f),
                       v);
    // The fill crops the texture instead of squeezing it: the right quarter shows u from 0.75 to
    // 1.
    ExpectRectNear(Measure(v).uvBounds, {0.75f, 0, 0.25f, 1});
    BuildImageGeometry({0, 0, 200, 100}, Filled(FillMethod::Radial360, FillOrigin::Top, 0.25f), v);
    ExpectRectNear(Measure(v).uvBounds, {0.5f, 0.5f, 0.5f, 0.5f});
}

TEST(ImageFill, AScrolledTextureRectRepeatsTheTexture) {
    ImageShape s;
    // u would run from 0.5 to 1.5. It reaches 1 halfway across, so a second quad starts there at u
    // = 0 and both stay within 0..1.
    s.uvRect = {0.5f, 0.0f, 1.0f, 1.0f};
    std::vector<UiVertex> v;
    BuildImageGeometry({0, 0, 200, 100}, s, v);
    Covered m = Measure(v);
    EXPECT_NEAR(m.area, 20000.0f, 0.5f);
    ExpectRectNear(m.uvBounds, {0, 0, 1, 1});
    // Two quads of six vertices. ASSERT stops the test here on a wrong count, before v[6] is read.
    ASSERT_EQ(v.size(), 12u);  // split where the texture wraps, at x = 100
    EXPECT_NEAR(v[0].uv.x, 0.5f, 1e-5f);
    EXPECT_NEAR(v[6].position.x, 100.0f, 1e-3f);
    EXPECT_NEAR(v[6].uv.x, 0.0f, 1e-5f);
}

TEST(ImageFill, AmountIsClamped) {
    Image image;
    image.SetFillAmount(1.5f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
    image.SetFillAmount(-0.5f);
    EXPECT_EQ(image.fillAmount(), 0.0f);
}

}  // namespace
}  // namespace engine
