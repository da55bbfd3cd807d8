/*
 * Holds the shipped waypoint paths to the rules of the playing field and, on request, draws them.
 * Both tests start from ReadPathLibrary, which throws on a malformed file, and turn each path's
 * points into a fine polyline with catmull_rom::Sample. The checking test then measures that
 * polyline, while the drawing test maps it into one picture cell per path. The drawing test is
 * disabled by its name prefix, so an ordinary run writes no picture.
 */
#include "engine/math/CatmullRom.h"
#include "tests/level/PathLibraryFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace {

// Half sizes of the field around the origin, so it spans 8.4 by 15 units.
constexpr float kFieldX = 4.2f, kFieldY = 7.5f;

bool OnScreen(engine::Vector3 p) {
    return p.x >= -kFieldX && p.x <= kFieldX && p.y >= -kFieldY && p.y <= kFieldY;
}

// Length of the curve inside the field, found by cutting each sampled segment into small steps.
float LengthOnScreen(const std::vector<engine::Vector3>& samples) {
    // Fewer than two samples leave the loop unentered and give 0.
    float inside = 0.0f;
    for (size_t i = 1; i < samples.size(); ++i) {
        constexpr int kSteps = 16;
        float step = engine::Vector3::Distance(samples[i - 1], samples[i]) / kSteps;
        for (int s = 0; s < kSteps; ++s) {
            // Each small step is judged by its midpoint and counted whole or not at all. A segment
            // 1.6 long is cut into steps of 0.1, so a crossing of the border is misjudged by at
            // most about half a step.
            float t = (s + 0.5f) / kSteps;
            if (OnScreen(engine::Vector3::Lerp(samples[i - 1], samples[i], t))) inside += step;
        }
    }
    return inside;
}

TEST(PathLibraryTest, EveryPathIsNamedOnceAndRunsMostlyOnScreen) {
    std::vector<LibraryPath> paths = ReadPathLibrary();
    // A failed ASSERT ends the whole test, while a failed EXPECT lets the remaining paths be
    // checked too.
    ASSERT_GE(paths.size(), 24u);
    std::set<std::string> names;
    std::vector<engine::Vector3> samples;
    for (const LibraryPath& path : paths) {
        SCOPED_TRACE(path.name);
        // insert reports false in second when the name is already in the set.
        EXPECT_TRUE(names.insert(path.name).second) << "the name appears twice";
        ASSERT_GE(path.points.size(), 2u);
        EXPECT_FALSE(OnScreen(path.points.front())) << "enemies should fly in from off screen";
        EXPECT_FALSE(OnScreen(path.points.back())) << "enemies should leave the screen";
        engine::catmull_rom::Sample(path.points, samples);
        float length = engine::catmull_rom::PolylineLength(samples);
        EXPECT_GE(LengthOnScreen(samples), 0.7f * length);
        // The ship's row: an enemy may dive at it but must not live there.
        int low = 0;
        // The comparison adds 1 for each sample under the line and 0 otherwise.
        for (const engine::Vector3& p : samples) low += p.y < -3.5f;
        // The share is counted in samples, not in length, and the division rounds down: 101
        // samples allow 20 low ones.
        EXPECT_LE(low, static_cast<int>(samples.size()) / 5);
    }
}

// Draws every path into one picture for a designer to look at:
//   test_level --gtest_also_run_disabled_tests --gtest_filter='*DrawPaths*'
// writes $WS_PATHS_PNG (or paths.png in the working folder). The field is the grey frame, the
// ship's row the blue line; each curve runs from green at its start to red at its end.
TEST(PathLibraryTest, DISABLED_DrawPaths) {
    std::vector<LibraryPath> paths = ReadPathLibrary();
    constexpr int kCellW = 150, kCellH = 240, kColumns = 8;
    constexpr float kViewX = 6.0f, kViewY = 9.6f;
    // Rounds up so that a part-filled last row gets its space: 24 paths need 3 rows, 25 need 4.
    const int rows = (static_cast<int>(paths.size()) + kColumns - 1) / kColumns;
    const int width = kCellW * kColumns, height = kCellH * rows;
    std::vector<unsigned char> image(static_cast<size_t>(width * height * 3), 24);

    // Paints a square of side 2 * radius + 1 around a world point, inside the given cell.
    auto plot = [&](int cell, engine::Vector3 p, unsigned char r, unsigned char g, unsigned char b,
                    int radius) {
        int cx = (cell % kColumns) * kCellW, cy = (cell / kColumns) * kCellH;
        // The view of 12 by 19.2 units fills 150 by 240 pixels, 12.5 pixels per unit both ways, so
        // curves keep their shape. World x = 4.2 lands at 10.2 / 12 * 150, pixel column 127 of the
        // cell. The row is taken from kViewY - p.y because image rows run downwards.
        int px = cx + static_cast<int>((p.x + kViewX) / (2 * kViewX) * kCellW);
        int py = cy + static_cast<int>((kViewY - p.y) / (2 * kViewY) * kCellH);
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                int x = px + dx, y = py + dy;
                // Paths start and end off screen and may leave the view. This test keeps them out
                // of the neighbouring cells and keeps the index below inside the image buffer.
                if (x < cx || x >= cx + kCellW || y < cy || y >= cy + kCellH) continue;
                unsigned char* pixel = &image[static_cast<size_t>((y * width + x) * 3)];
                pixel[0] = r, pixel[1] = g, pixel[2] = b;
            }
    };

    std::vector<engine::Vector3> samples;
    for (size_t i = 0; i < paths.size(); ++i) {
        int cell = static_cast<int>(i);
        // The printed index finds the cell: path 10 is in column 2 of row 1, both counted from 0.
        std::printf("%2zu  %s\n", i, paths[i].name.c_str());
        // About a thousand dots per line, far denser than the pixels, so the frame has no gaps.
        for (float t = -1; t <= 1; t += 0.002f) {
            plot(cell, {t * kFieldX, kFieldY}, 90, 90, 90, 0);
            plot(cell, {t * kFieldX, -kFieldY}, 90, 90, 90, 0);
            plot(cell, {kFieldX, t * kFieldY}, 90, 90, 90, 0);
            plot(cell, {-kFieldX, t * kFieldY}, 90, 90, 90, 0);
            plot(cell, {t * kFieldX, -5.0f}, 40, 60, 140, 0);
        }
        engine::catmull_rom::Sample(paths[i].points, samples);
        for (size_t s = 1; s < samples.size(); ++s) {
            // k stays below 1, so red rises from 60 towards 255 while green falls by the same
            // amount, and neither overflows a byte.
            float k = static_cast<float>(s) / static_cast<float>(samples.size());
            auto r = static_cast<unsigned char>(60 + 195 * k);
            auto g = static_cast<unsigned char>(255 - 195 * k);
            for (int step = 0; step < 12; ++step)
                plot(cell, engine::Vector3::Lerp(samples[s - 1], samples[s], step / 12.0f), r, g,
                     60, 1);
        }
        // Drawn after the curve so the waypoints stay visible on top of it. The start follows, as
        // a larger green square over its white one.
        for (const engine::Vector3& p : paths[i].points) plot(cell, p, 255, 255, 255, 2);
        plot(cell, paths[i].points.front(), 80, 255, 80, 3);
        for (int b = 0; b < kCellW; ++b)
            plot(cell, {(b / static_cast<float>(kCellW) * 2 - 1) * kViewX, -kViewY}, 70, 70, 70, 0);
    }
    const char* out = std::getenv("WS_PATHS_PNG");
    // stbi_write_png returns 0 when it cannot write, which fails the test. The last argument is
    // the length of one row in bytes.
    ASSERT_TRUE(stbi_write_png(out ? out : "paths.png", width, height, 3, image.data(), width * 3));
}

}  // namespace
