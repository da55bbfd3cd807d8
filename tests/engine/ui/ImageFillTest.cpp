/*
 * Builds the triangles of a UI image and measures them without drawing anything.
 * BuildImageGeometry writes a vertex list for a rect and an ImageShape; Measure reduces that list
 * to its area, its bounds and its texture bounds, and the tests compare these with values worked
 * out by hand. Pieces does the same for the slices of a bordered picture and relies on six
 * vertices a slice. The last test turns to UiTextureLibrary and the borders it refuses.
 */
#include "engine/ui/Image.h"
#include "engine/ui/UiTextureLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

struct Covered {
    float area = 0.0f;
    Rect bounds;
    Rect uvBounds;
};

// Reads the vertices as separate triangles, three at a time. Areas are summed without sign, so
// winding does not matter, but overlapping or folded triangles count more than once and push the
// area above that of the rect.
Covered Measure(const std::vector<UiVertex>& v) {
    Covered c;
    // The bounds are seeded from v[0], so an empty list has to leave here, with zeros.
    if (v.empty()) return c;
    Vector2 lo = v[0].position, hi = lo, uvLo = v[0].uv, uvHi = uvLo;
    for (size_t i = 0; i < v.size(); ++i) {
        lo = {std::fmin(lo.x, v[i].position.x), std::fmin(lo.y, v[i].position.y)};
        hi = {std::fmax(hi.x, v[i].position.x), std::fmax(hi.y, v[i].position.y)};
        uvLo = {std::fmin(uvLo.x, v[i].uv.x), std::fmin(uvLo.y, v[i].uv.y)};
        uvHi = {std::fmax(uvHi.x, v[i].uv.x), std::fmax(uvHi.y, v[i].uv.y)};
    }
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        Vector2 a = v[i + 1].position - v[i].position, b = v[i + 2].position - v[i].position;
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
    // A radial sweep is measured as if the rect were square and then stretched with it. A twelfth
    // is 30 degrees, and along the top edge that reaches 100 * tan 30 = 57.7, not 50 * tan 30 =
    // 28.9. The triangle's area is 57.7 * 50 / 2 = 1443, which is whole * tan30 / 8. An eighth, 45
    // degrees, thus ends exactly in the corner.
    const float tan30 = std::tan(30.0f * kDeg2Rad);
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
    std::vector<UiVertex> v;
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The same vector serves all the cases, so vertices left from the case before would show
        // up as extra area.
        BuildImageGeometry(rect, c.shape, v);
        Covered m = Measure(v);
        EXPECT_NEAR(m.area, c.area, 0.5f);
        if (c.area > 0.0f) ExpectRectNear(m.bounds, c.bounds);
    }
}

TEST(ImageFill, TextureCoordinatesFollowTheFill) {
    std::vector<UiVertex> v;
    BuildImageGeometry({0, 0, 200, 100}, Filled(FillMethod::Horizontal, FillOrigin::Right, 0.25f),
                       v);
    // The right quarter shows the right quarter of the picture, u from 0.75 to 1, rather than the
    // whole picture squeezed in.
    ExpectRectNear(Measure(v).uvBounds, {0.75f, 0, 0.25f, 1});
    BuildImageGeometry({0, 0, 200, 100}, Filled(FillMethod::Radial360, FillOrigin::Top, 0.25f), v);
    ExpectRectNear(Measure(v).uvBounds, {0.5f, 0.5f, 0.5f, 0.5f});
}

TEST(ImageFill, AScrolledTextureRectRepeatsTheTexture) {
    ImageShape s;
    // u runs from 0.5 to 1.5 and passes 1 halfway across. The rect becomes two quads, u 0.5 to 1
    // and then 0 to 0.5, and v[6] is the first vertex of the second.
    s.uvRect = {0.5f, 0.0f, 1.0f, 1.0f};
    std::vector<UiVertex> v;
    BuildImageGeometry({0, 0, 200, 100}, s, v);
    Covered m = Measure(v);
    EXPECT_NEAR(m.area, 20000.0f, 0.5f);
    ExpectRectNear(m.uvBounds, {0, 0, 1, 1});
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

// Nine slices of a 100 x 60 picture with borders 10 (left), 5 (bottom), 20 (right), 15 (top).
ImageShape Sliced() {
    ImageShape s;
    s.type = ImageType::Sliced;
    s.spriteSize = {100, 60};
    s.border = {10, 5, 20, 15};
    return s;
}

// Every piece's rect and its part of the picture, bottom row first, left to right.
std::vector<std::pair<Rect, Rect>> Pieces(const std::vector<UiVertex>& v) {
    std::vector<std::pair<Rect, Rect>> pieces;
    for (size_t i = 0; i + 6 <= v.size(); i += 6) {
        Covered c = Measure({v.begin() + static_cast<ptrdiff_t>(i), v.begin() + static_cast<ptrdiff_t>(i + 6)});
        pieces.push_back({c.bounds, c.uvBounds});
    }
    return pieces;
}

TEST(ImageSlice, CornersKeepTheirSizeAndTheMiddleStretches) {
    std::vector<UiVertex> out;
    BuildImageGeometry({50, 100, 400, 300}, Sliced(), out);
    const auto pieces = Pieces(out);
    ASSERT_EQ(pieces.size(), 9u);
    // Borders keep their pixels in the rect: 50 + 10 = 60 and 450 - 20 = 430 across, 100 + 5 = 105
    // and 400 - 15 = 385 up. In the picture they are fractions of its size: 10 / 100 and 80 / 100,
    // 5 / 60 and 45 / 60.
    const float xs[] = {50, 60, 430, 450}, ys[] = {100, 105, 385, 400};
    const float us[] = {0, 0.1f, 0.8f, 1}, vs[] = {0, 5.0f / 60, 45.0f / 60, 1};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            SCOPED_TRACE(testing::Message() << "row " << row << ", column " << col);
            const auto& [place, uv] = pieces[static_cast<size_t>(row * 3 + col)];
            ExpectRectNear(place, {xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]});
            ExpectRectNear(uv, {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]});
        }
}

TEST(ImageSlice, ARectSmallerThanItsBordersShrinksThemAlike) {
    std::vector<UiVertex> out;
    // 15 across for borders of 30: both shrink by half and the middle column goes.
    BuildImageGeometry({0, 0, 15, 300}, Sliced(), out);
    const auto pieces = Pieces(out);
    // Three rows of two: a column without width yields no piece. The left border goes from 10 to 5
    // and the right from 20 to 10, while the rows keep their heights because 300 is ample.
    ASSERT_EQ(pieces.size(), 6u);
    ExpectRectNear(pieces[0].first, {0, 0, 5, 5});
    ExpectRectNear(pieces[1].first, {5, 0, 10, 5});
    Covered all = Measure(out);
    EXPECT_NEAR(all.area, 15.0f * 300.0f, 0.1f) << "the rect is covered once, with no fold";
}

TEST(ImageSlice, NoBorderIsOnePieceAndAnUnknownSizeDrawsTheWholePicture) {
    std::vector<UiVertex> out;
    ImageShape plain = Sliced();
    plain.border = {};
    BuildImageGeometry({0, 0, 40, 30}, plain, out);
    ASSERT_EQ(Pieces(out).size(), 1u);
    ImageShape unknown = Sliced();
    // Without a picture size the borders cannot be turned into texture fractions, so the picture
    // is not sliced even though borders are set.
    unknown.spriteSize = {};
    BuildImageGeometry({0, 0, 40, 30}, unknown, out);
    ASSERT_EQ(Pieces(out).size(), 1u);
    ExpectRectNear(Measure(out).uvBounds, {0, 0, 1, 1});
}

TEST(ImageSlice, ABorderThatLeavesNoMiddleIsRefusedNamingThePicture) {
    UiTextureLibrary library;
    const std::vector<uint8_t> pixels(20 * 10 * 4, 255);
    // 10 + 10 takes the full width of 20, 6 + 4 the full height of 10, and the last has a negative
    // side. Further down, 9 + 9 and 4 + 4 leave two pixels each way and are accepted.
    for (SliceBorder bad : {SliceBorder{10, 0, 10, 0}, SliceBorder{0, 6, 0, 4}, SliceBorder{-1, 0, 0, 0}}) {
        try {
            library.Register("ui/frame", 20, 10, pixels, bad);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("'ui/frame'"), std::string::npos) << e.what();
        }
    }
    EXPECT_FALSE(library.Has("ui/frame"));
    library.Register("ui/frame", 20, 10, pixels, {9, 4, 9, 4});
    EXPECT_EQ(library.Border("ui/frame"), (SliceBorder{9, 4, 9, 4}));
}

}  // namespace
}  // namespace engine
