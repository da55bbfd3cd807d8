/*
 * Paints the menus' pictures with cairo at run time and stores them in a texture library under
 * string ids, so widgets can name them as sprites. Small shape helpers feed the Draw functions,
 * which are reached through the public Register functions at the end. Those probe for one id and
 * skip its whole group when it is present, so a group must be added to the library together.
 * Scenery draws from generators with fixed seeds, so adding or removing one random draw shifts
 * everything drawn after it. LevelPlace alone decides where badges sit, which keeps trail and
 * sockets aligned.
 */
#include "ui/MenuArt.h"

#include <cairo.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "engine/random/Random.h"
#include "engine/render/ImagePainter.h"
#include "engine/ui/UiTextureLibrary.h"
#include "ui/PanelArt.h"
#include "ui/SelectLevelRecords.h"

using engine::Color;
using engine::ImagePainter;
using engine::Vector2;

namespace {

constexpr double kPi = std::numbers::pi;

void Put(engine::UiTextureLibrary& textures, const std::string& id, ImagePainter& p) {
    engine::Bitmap art = p.ToBitmap();
    // Only the pixel buffer is moved from; the width and height passed beside it are plain members
    // and stay valid.
    textures.Register(id, art.width, art.height, std::move(art.rgba));
}

// Cairo expects straight colour here, not components already multiplied by alpha.
void Source(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void Stop(cairo_pattern_t* p, double at, Color c) {
    cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a);
}

// A vertical gradient over the whole picture through the given stops.
void Sky(ImagePainter& p, std::initializer_list<std::pair<double, Color>> stops) {
    cairo_t* cr = p.cairo();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, p.height());
    // Offsets run from 0 at the top edge to 1 at the bottom edge.
    for (const auto& [at, c] : stops) Stop(g, at, c);
    cairo_rectangle(cr, 0, 0, p.width(), p.height());
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern while it is the source, so this drops
    // only ours.
    cairo_pattern_destroy(g);
}

// A band of ground along the bottom whose top edge rolls as a sum of two waves.
void Hills(ImagePainter& p, double base, double amplitude, double wavelength, double phase, Color c) {
    cairo_t* cr = p.cairo();
    const double w = p.width(), h = p.height();
    cairo_move_to(cr, 0, h);
    // Runs up to one step past the right edge, so the crest covers the full width even when that
    // is not a multiple of 8: a width of 100 ends at x = 104.
    for (double x = 0; x <= w + 8; x += 8) {
        // Cairo's y grows downwards, so subtracting lifts the crest. The second wave has 0.4 of
        // the amplitude and a different period, which hides the repetition. Together they stay
        // within 1.4 amplitudes: base 100 with amplitude 20 keeps the edge between 72 and 128.
        const double y = base - amplitude * std::sin(x / wavelength * 2 * kPi + phase) -
                         amplitude * 0.4 * std::sin(x / wavelength * 5.1 + phase * 1.7);
        cairo_line_to(cr, x, y);
    }
    // Dropping to the bottom right corner before closing turns the wavy line into a solid band.
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    Source(cr, c);
    cairo_fill(cr);
}

// Fills a closed outline given point by point. For an outline that does not cross itself the
// winding direction makes no difference, and the fill empties the path so the next shape starts
// fresh.
void Polygon(cairo_t* cr, std::initializer_list<Vector2> points, Color c) {
    bool first = true;
    for (const Vector2& v : points) {
        if (first)
            cairo_move_to(cr, v.x, v.y);
        else
            cairo_line_to(cr, v.x, v.y);
        first = false;
    }
    cairo_close_path(cr);
    Source(cr, c);
    cairo_fill(cr);
}

// Draws a trunk and three tiers standing on the height given as ground. The trunk goes first so
// the lowest tier hides its top.
void Pine(cairo_t* cr, double x, double ground, double size, Color dark, Color light) {
    cairo_rectangle(cr, x - size * 0.06, ground - size * 0.25, size * 0.12, size * 0.25);
    Source(cr, Color::Hex(0x3b2412));
    cairo_fill(cr);
    for (int tier = 0; tier < 3; ++tier) {
        // Tiers overlap, so no gap shows between them: for size 100 they span 15 to 55, 41 to 83
        // and 67 to 111 above the ground. The tree is therefore taller than its nominal size.
        const double top = ground - size * (0.55 + tier * 0.28), bottom = ground - size * (0.15 + tier * 0.26);
        // The half width shrinks with height: 36, 28 and 20 for size 100.
        const double half = size * (0.36 - tier * 0.08);
        Polygon(cr, {{float(x), float(top)}, {float(x + half), float(bottom)}, {float(x - half), float(bottom)}}, dark);
        // A lighter sliver on the left flank suggests light falling from that side.
        Polygon(cr, {{float(x), float(top)}, {float(x - half), float(bottom)}, {float(x - half * 0.2), float(bottom)}},
                light);
    }
}

void Cloud(cairo_t* cr, double x, double y, double size, Color c) {
    Source(cr, c);
    // The offsets and radii are fractions of the size: a wide middle puff, one at each side and
    // two on top.
    for (const auto& [dx, dy, r] : {std::tuple{0.0, 0.0, 0.5}, {0.45, 0.1, 0.38}, {-0.45, 0.12, 0.36},
                                    {0.2, -0.25, 0.36}, {-0.2, -0.2, 0.3}}) {
        // Without a new sub-path cairo would join the end of one circle to the start of the next
        // with a line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + dx * size, y + dy * size, r * size, 0, 2 * kPi);
    }
    // One fill for the five circles paints a pixel once, so a translucent cloud shows no darker
    // patches where they overlap.
    cairo_fill(cr);
}

// The trunk is a single thick curve leaning right: it starts at x and ends 0.28 of the size
// further over, where the fronds are attached.
void Palm(cairo_t* cr, double x, double ground, double size, Color trunk, Color leaf) {
    cairo_move_to(cr, x, ground);
    cairo_curve_to(cr, x + size * 0.05, ground - size * 0.4, x + size * 0.2, ground - size * 0.7,
                   x + size * 0.28, ground - size);
    cairo_set_line_width(cr, size * 0.07);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Source(cr, trunk);
    cairo_stroke(cr);
    const double tx = x + size * 0.28, ty = ground - size;
    for (int i = 0; i < 6; ++i) {
        // Six angles spread evenly from -0.95 pi to 0.95 pi, 0.38 pi apart, which leaves a small
        // gap around the left.
        const double a = -kPi * 0.95 + i * kPi * 0.38;
        // The vertical reach is flattened to 0.3 against 0.55 across, and the added 0.12 makes the
        // tips droop.
        const double ex = tx + std::cos(a) * size * 0.55, ey = ty + std::sin(a) * size * 0.3 + size * 0.12;
        cairo_move_to(cr, tx, ty);
        // One curve goes out to the tip and the next returns slightly off it, so the frond closes
        // into a thin blade.
        cairo_curve_to(cr, tx + std::cos(a) * size * 0.25, ty - size * 0.15, ex, ey - size * 0.1, ex, ey);
        cairo_curve_to(cr, ex - std::cos(a) * size * 0.1, ey - size * 0.02, tx + std::cos(a) * size * 0.2,
                       ty - size * 0.02, tx, ty);
        Source(cr, leaf);
        cairo_fill(cr);
    }
}

// The dotted trail from badge to badge, drawn under them: each leg stops at the badges' rims, so
// a dimmed (locked) badge does not show the trail through it.
void Trail(ImagePainter& p, int levels) {
    cairo_t* cr = p.cairo();
    // The rim is the badge's radius plus 6 pixels of clearance.
    const double mid = p.height() / 2.0, rim = MenuArt::kLevelSize / 2.0 + 6.0;
    // The trail enters and leaves at half the first badge's height, 35 above the middle. Pictures
    // of equal height laid side by side therefore continue each other's trail.
    std::vector<Vector2> stops{{0, MenuArt::LevelPlace(0).y * 0.5f}};
    for (int k = 0; k < levels; ++k) stops.push_back(MenuArt::LevelPlace(k));
    stops.push_back({static_cast<float>(p.width()), MenuArt::LevelPlace(0).y * 0.5f});
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The wide dark pass is finished for the whole trail before the narrow light one, so no dark
    // edge falls across a light dot.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i + 1 < stops.size(); ++i) {
            // LevelPlace measures y upwards from the middle, while cairo counts down from the top,
            // hence mid minus y.
            const double ax = stops[i].x, ay = mid - stops[i].y, bx = stops[i + 1].x, by = mid - stops[i + 1].y;
            const double len = std::hypot(bx - ax, by - ay);
            // The first leg begins and the last one ends at the picture's edge, where there is no
            // badge to keep clear of.
            const double from = i == 0 ? 0.0 : rim, to = i + 2 == stops.size() ? len : len - rim;
            // Skips legs with nothing left between the rims. It also keeps a length of zero out of
            // the division below.
            if (to <= from) continue;
            const double ux = (bx - ax) / len, uy = (by - ay) / len;
            cairo_move_to(cr, ax + ux * from, ay + uy * from);
            cairo_line_to(cr, ax + ux * to, ay + uy * to);
        }
        // A dash of 0.1 with round caps comes out as a dot as wide as the line, one every 22.1
        // pixels.
        const double dashes[] = {0.1, 22.0};
        cairo_set_dash(cr, dashes, 2, 0);
        cairo_set_line_width(cr, pass == 0 ? 18 : 10);
        Source(cr, pass == 0 ? Color::Hex(0x1a0f2e, 0.55f) : Color::Hex(0xfff4d0, 0.9f));
        cairo_stroke(cr);
    }
    // The dash pattern belongs to the context, so it is cleared lest later strokes come out
    // dotted.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// --- the six worlds, each its own place ---

void Forest(ImagePainter& p) {
    // The layers go from back to front: sky, far hills, small pines, near hills, larger pines,
    // flowers. Reordering them changes what hides what.
    Sky(p, {{0, Color::Hex(0x7fd3ff)}, {0.55, Color::Hex(0xc9f1ff)}, {1, Color::Hex(0xe8ffd8)}});
    cairo_t* cr = p.cairo();
    const double h = p.height();
    Hills(p, h * 0.62, 22, 420, 0.4, Color::Hex(0x7cc95a));
    engine::Random r(101);
    for (double x = 20; x < p.width(); x += r.Range(70.0f, 110.0f))
        Pine(cr, x, h * 0.66 + r.Range(-10.0f, 10.0f), r.Range(110.0f, 150.0f), Color::Hex(0x2f7d32),
             Color::Hex(0x4fa852));
    Hills(p, h * 0.8, 16, 300, 1.3, Color::Hex(0x5aae3c));
    for (double x = 50; x < p.width(); x += r.Range(140.0f, 220.0f))
        Pine(cr, x, h * 0.93, r.Range(150.0f, 190.0f), Color::Hex(0x1d5a22), Color::Hex(0x2f7d32));
    // Flowers are scattered over the lowest fifth of the picture, alternating between two colours.
    for (int i = 0; i < 26; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, r.Range(0.0f, float(p.width())), r.Range(float(h * 0.8), float(h)), 4, 0, 2 * kPi);
        Source(cr, i % 2 ? Color::Hex(0xffe066) : Color::Hex(0xff8fb0));
        cairo_fill(cr);
    }
}

void Jungle(ImagePainter& p) {
    // The ground and palms come before the vines and leaves, so the canopy hangs in front of them.
    Sky(p, {{0, Color::Hex(0x0f4a3a)}, {0.5, Color::Hex(0x1f7a4d)}, {1, Color::Hex(0x0d3324)}});
    cairo_t* cr = p.cairo();
    const double h = p.height();
    engine::Random r(202);
    // Light shafts through the canopy.
    for (double x = 40; x < p.width(); x += 180) {
        Polygon(cr, {{float(x), 0}, {float(x + 60), 0}, {float(x + 140), float(h)}, {float(x + 40), float(h)}},
                Color::Hex(0xd8ffb0, 0.12f));
    }
    Hills(p, h * 0.78, 20, 260, 0.2, Color::Hex(0x145c36));
    for (double x = 10; x < p.width(); x += r.Range(120.0f, 170.0f))
        Palm(cr, x, h * 0.98, r.Range(170.0f, 230.0f), Color::Hex(0x3d2a14), Color::Hex(0x2c9a48));
    // Vines hanging from the canopy, and broad leaves along the top.
    for (double x = 0; x < p.width(); x += r.Range(40.0f, 80.0f)) {
        const double len = r.Range(60.0f, 170.0f);
        cairo_move_to(cr, x, 0);
        cairo_curve_to(cr, x + 12, len * 0.3, x - 12, len * 0.7, x + 4, len);
        cairo_set_line_width(cr, 5);
        Source(cr, Color::Hex(0x2e7d32));
        cairo_stroke(cr);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + 4, len, 9, 0, 2 * kPi);
        Source(cr, Color::Hex(0x66bb6a));
        cairo_fill(cr);
    }
    for (double x = -20; x < p.width(); x += 70) {
        // The unit circle is traced under a stretched scale, then the scale is undone before
        // filling. Cairo keeps the path as already transformed points, so the ellipse stays 60 by
        // 26 in its half axes.
        cairo_save(cr);
        cairo_translate(cr, x, 8);
        cairo_scale(cr, 60, 26);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        Source(cr, Color::Hex(0x0b3d22));
        cairo_fill(cr);
    }
    // Small pale dots float between 0.3 and 0.8 of the height, over everything painted so far.
    for (int i = 0; i < 14; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, r.Range(0.0f, float(p.width())), r.Range(float(h * 0.3), float(h * 0.8)), 3, 0, 2 * kPi);
        Source(cr, Color::Hex(0xfff59d, 0.8f));
        cairo_fill(cr);
    }
}

void Island(cairo_t* cr, double x, double y, double w, Color grass) {
    // The dark rock goes down first, the lighter upper rock over it, and the grass last to cover
    // their straight top edge. For a width of 100 the rock reaches 70 down, the lighter part 25,
    // and the grass bulges 8 above and below the line.
    Polygon(cr, {{float(x - w / 2), float(y)}, {float(x + w / 2), float(y)}, {float(x + w * 0.15), float(y + w * 0.7)},
                 {float(x - w * 0.1), float(y + w * 0.55)}},
            Color::Hex(0x7a5a3a));
    Polygon(cr, {{float(x - w / 2), float(y)}, {float(x + w / 2), float(y)}, {float(x + w * 0.3), float(y + w * 0.25)},
                 {float(x - w * 0.35), float(y + w * 0.2)}},
            Color::Hex(0x9c7650));
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, w / 2, w * 0.08);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    Source(cr, grass);
    cairo_fill(cr);
}

void SkyIsland(ImagePainter& p) {
    // Far clouds are painted before the islands and the bottom clouds after them, which puts the
    // islands in between.
    Sky(p, {{0, Color::Hex(0x3a7bd5)}, {0.6, Color::Hex(0x8ec5ff)}, {1, Color::Hex(0xd6ecff)}});
    cairo_t* cr = p.cairo();
    const double h = p.height();
    engine::Random r(303);
    for (double x = 0; x < p.width(); x += r.Range(150.0f, 230.0f))
        Cloud(cr, x, r.Range(float(h * 0.15), float(h * 0.5)), r.Range(60.0f, 90.0f), Color::Hex(0xffffff, 0.75f));
    for (double x = 80; x < p.width(); x += r.Range(200.0f, 280.0f))
        Island(cr, x, r.Range(float(h * 0.25), float(h * 0.7)), r.Range(90.0f, 150.0f), Color::Hex(0x7ed957));
    // A cloud of size 90 is about 148 wide and the next one starts 120 further on, so the row
    // merges into an unbroken bank.
    for (double x = 0; x < p.width(); x += 120)
        Cloud(cr, x, h * 0.98, 90, Color::Hex(0xffffff, 0.95f));
}

void Desert(ImagePainter& p) {
    Sky(p, {{0, Color::Hex(0xff9a3c)}, {0.5, Color::Hex(0xffd27a)}, {1, Color::Hex(0xffe9b0)}});
    cairo_t* cr = p.cairo();
    const double h = p.height();
    engine::Random r(404);
    // Repeats the sun every 700 pixels starting at 160, so a picture wider than 860 shows a second
    // one.
    for (double x = 160; x < p.width(); x += 700) {
        // The glow fades to an alpha of 0 at radius 110 and lies under the solid disc of radius
        // 55.
        p.FillRadialGradient({float(x), float(h * 0.28)}, 110, Color::Hex(0xfff6c0, 0.9f), Color::Hex(0xffb347, 0.0f));
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, h * 0.28, 55, 0, 2 * kPi);
        Source(cr, Color::Hex(0xfff2a8));
        cairo_fill(cr);
    }
    Hills(p, h * 0.62, 30, 520, 0.9, Color::Hex(0xf0b35a));
    Hills(p, h * 0.78, 26, 380, 2.2, Color::Hex(0xe39a3e));
    for (double x = 90; x < p.width(); x += r.Range(180.0f, 260.0f)) {
        const double g = h * 0.86, s = r.Range(60.0f, 90.0f);
        Source(cr, Color::Hex(0x3f8f3a));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, s * 0.22);
        // The trunk and the two bent arms form one path, so a single stroke gives them the same
        // width and colour. The arms join the trunk at different heights, 0.45 and 0.55 of its
        // length.
        cairo_move_to(cr, x, g);
        cairo_line_to(cr, x, g - s);
        cairo_move_to(cr, x - s * 0.3, g - s * 0.7);
        cairo_line_to(cr, x - s * 0.3, g - s * 0.45);
        cairo_line_to(cr, x, g - s * 0.45);
        cairo_move_to(cr, x + s * 0.3, g - s * 0.85);
        cairo_line_to(cr, x + s * 0.3, g - s * 0.55);
        cairo_line_to(cr, x, g - s * 0.55);
        cairo_stroke(cr);
    }
    Hills(p, h * 0.93, 12, 300, 0.3, Color::Hex(0xc9802e));
}

void Ice(ImagePainter& p) {
    Sky(p, {{0, Color::Hex(0x1b3a6b)}, {0.55, Color::Hex(0x6fb7e0)}, {1, Color::Hex(0xdff6ff)}});
    cairo_t* cr = p.cairo();
    const double h = p.height();
    engine::Random r(505);
    // An aurora ribbon.
    cairo_move_to(cr, 0, h * 0.2);
    // The sine is 0 at x = 0, so the ribbon continues from the starting point above without a
    // step.
    for (double x = 0; x <= p.width(); x += 20) cairo_line_to(cr, x, h * 0.2 + 24 * std::sin(x / 90.0));
    cairo_set_line_width(cr, 26);
    Source(cr, Color::Hex(0x7dffc8, 0.35f));
    cairo_stroke(cr);
    for (double x = -40; x < p.width(); x += r.Range(150.0f, 220.0f)) {
        // Summits fall between 0.3 and 0.45 of the height, while the feet share the line at 0.8.
        const double peak = r.Range(float(h * 0.3), float(h * 0.45)), half = r.Range(90.0f, 140.0f);
        Polygon(cr, {{float(x), float(peak)}, {float(x + half), float(h * 0.8)}, {float(x - half), float(h * 0.8)}},
                Color::Hex(0x8fb8d8));
        // The snow cap shares the summit point, and its raised middle point gives the lower edge a
        // notch.
        Polygon(cr, {{float(x), float(peak)}, {float(x + half * 0.35), float(peak + half * 0.45)},
                     {float(x + half * 0.05), float(peak + half * 0.32)}, {float(x - half * 0.3), float(peak + half * 0.42)}},
                Color::Hex(0xffffff));
    }
    Hills(p, h * 0.82, 10, 340, 0.7, Color::Hex(0xeaf8ff));
    // The flakes are painted last, so they fall in front of the mountains and the snow field.
    for (int i = 0; i < 60; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, r.Range(0.0f, float(p.width())), r.Range(0.0f, float(h)), r.Range(1.5f, 4.0f), 0, 2 * kPi);
        Source(cr, Color::Hex(0xffffff, 0.85f));
        cairo_fill(cr);
    }
}

void DesertIsland(ImagePainter& p) {
    // The stops at 0.55 and 0.56 nearly coincide, which turns the gradient into a sharp horizon
    // between the sunset and the sea.
    Sky(p, {{0, Color::Hex(0x5b2a86)}, {0.35, Color::Hex(0xff6f61)}, {0.55, Color::Hex(0xffc371)},
            {0.56, Color::Hex(0x1f7fb8)}, {1, Color::Hex(0x0b3d6b)}});
    cairo_t* cr = p.cairo();
    const double h = p.height();
    engine::Random r(606);
    for (double x = 300; x < p.width(); x += 600) {
        cairo_new_sub_path(cr);
        // With y pointing down, the arc from pi to 2 pi is the upper half, so the sun sits half
        // sunk on the horizon at 0.55.
        cairo_arc(cr, x, h * 0.55, 60, kPi, 2 * kPi);
        Source(cr, Color::Hex(0xfff0b0));
        cairo_fill(cr);
    }
    // Twelve rows of short glints lie 15 pixels apart; the random first x keeps them from lining
    // up in columns.
    for (int i = 0; i < 12; ++i) {
        const double y = h * 0.6 + i * 15;
        for (double x = r.Range(0.0f, 60.0f); x < p.width(); x += r.Range(60.0f, 120.0f)) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 30, y);
            cairo_set_line_width(cr, 3);
            Source(cr, Color::Hex(0xbfe8ff, 0.5f));
            cairo_stroke(cr);
        }
    }
    for (double x = 120; x < p.width(); x += r.Range(320.0f, 420.0f)) {
        cairo_save(cr);
        cairo_translate(cr, x, h * 0.9);
        cairo_scale(cr, 150, 40);
        // Only the upper half of the stretched circle is traced, giving a mound 300 wide and 40
        // high for the palm.
        cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
        cairo_restore(cr);
        Source(cr, Color::Hex(0xf4d08a));
        cairo_fill(cr);
        Palm(cr, x - 30, h * 0.86, 170, Color::Hex(0x4a2f18), Color::Hex(0x1f6b3a));
    }
}

using WorldPainter = void (*)(ImagePainter&);
// Painters stand in order of world id, with world 1 at index 0. DrawWorld indexes this table
// directly, so it needs an entry for each world up to kWorldCount.
constexpr WorldPainter kWorldPainters[] = {Forest, Jungle, SkyIsland, Desert, Ice, DesertIsland};

// Takes an id counted from 1, and subtracts 1 to index both the world records and the painters.
void DrawWorld(engine::UiTextureLibrary& textures, int idMap) {
    const SelectLevel::World& world = SelectLevel::kWorlds[idMap - 1];
    // Both ends count: levels 1 to 10 give 10 levels and a picture 240 + 9 * 66 = 834 wide.
    const int levels = world.lastLevel - world.firstLevel + 1;
    const int width = static_cast<int>(MenuArt::WorldWidth(levels));
    const int height = static_cast<int>(MenuArt::kStripHeight);
    textures.Paint(MenuArt::WorldSprite(idMap), width, height, [idMap, levels](ImagePainter& p) {
        // Scenery first, then the shades, the trail and the sockets, each covering the one before.
        kWorldPainters[idMap - 1](p);
        // A soft shade at the top and bottom so the badges and labels read on any world.
        p.FillLinearGradient(0, 0, p.width(), 60, Color::Hex(0x000000, 0.35f), Color::Hex(0x000000, 0.0f));
        p.FillLinearGradient(0, p.height() - 50, p.width(), 50, Color::Hex(0x000000, 0.0f), Color::Hex(0x000000, 0.3f));
        Trail(p, levels);
        // A dark socket under every badge: a locked badge is drawn dimmed, and over the socket it
        // still reads as a solid disc rather than a window onto the scenery.
        for (int k = 0; k < levels; ++k) {
            // The socket uses the same LevelPlace as the trail, with y flipped for drawing. It is
            // 3 smaller in radius than the badge and sits 4 lower.
            const Vector2 at = MenuArt::LevelPlace(k);
            p.FillCircle({at.x, p.height() / 2.0f - at.y + 4}, MenuArt::kLevelSize / 2.0f - 3, Color::Hex(0x140a2e, 0.9f));
        }
    });
}

// --- the title ---

void TextPath(cairo_t* cr, const char* text, double size, double centreX, double baseline) {
    // Leaves the text's outline as the current path and paints nothing; the caller decides whether
    // to fill or stroke it.
    cairo_select_font_face(cr, "League Spartan", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    // The ink starts x_bearing away from the pen, so that is taken off too. For ink 200 wide with
    // a bearing of 10, centred on 320, the pen starts at 210 and the ink runs from 220 to 420.
    cairo_move_to(cr, centreX - e.width / 2 - e.x_bearing, baseline);
    cairo_text_path(cr, text);
}

void Lettering(cairo_t* cr, const char* text, double size, double cx, double baseline, Color top, Color bottom,
               Color edge) {
    // The shadow is the same text 8 pixels lower, painted first so the letters cover most of it.
    TextPath(cr, text, size, cx, baseline + 8);
    Source(cr, Color::Hex(0x0b0620, 0.6f));
    cairo_fill(cr);
    TextPath(cr, text, size, cx, baseline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, size * 0.14);
    Source(cr, edge);
    // Keeps the path for the fill that follows. That fill hides the inner half of the outline, so
    // at size 100 a stroke of 14 leaves an edge of 7 outside the letters.
    cairo_stroke_preserve(cr);
    // The gradient covers roughly the height of capitals: for size 112 on baseline 150 it runs
    // from y = 66 to 150.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, baseline - size * 0.75, 0, baseline);
    Stop(g, 0, top);
    Stop(g, 1, bottom);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void DrawLogo(engine::UiTextureLibrary& textures) {
    textures.Paint(MenuArt::kLogo, 640, 340, [](ImagePainter& p) {
        cairo_t* cr = p.cairo();
        // Swept wings behind the lettering.
        for (int side : {-1, 1}) {
            cairo_save(cr);
            cairo_translate(cr, 320, 150);
            // A side of -1 mirrors x, so one set of feather curves serves both wings.
            cairo_scale(cr, side, 1);
            for (int f = 0; f < 4; ++f) {
                // The four feathers shorten from 300 to 180 as they go down. Measured from the
                // centre at 320, the longest tips reach x = 20 and 620, inside the picture's 640.
                const double y = -70 + f * 34, len = 300 - f * 40;
                cairo_move_to(cr, 40, y + 30);
                cairo_curve_to(cr, 120, y - 10, 220, y - 40, len, y - 70 + f * 10);
                cairo_curve_to(cr, len - 40, y - 20, 160, y + 30, 40, y + 60);
                cairo_close_path(cr);
                Source(cr, f % 2 ? Color::Hex(0x6fd6ff, 0.9f) : Color::Hex(0xe9f7ff, 0.95f));
                cairo_fill_preserve(cr);
                cairo_set_line_width(cr, 4);
                Source(cr, Color::Hex(0x123f8a));
                cairo_stroke(cr);
            }
            cairo_restore(cr);
        }
        // The words come after the wings so they stay readable, and the bolt is drawn last across
        // both.
        Lettering(cr, "WING", 112, 320, 150, Color::Hex(0xfff3a0), Color::Hex(0xffa600), Color::Hex(0x5a1d00));
        Lettering(cr, "STORM", 138, 320, 290, Color::Hex(0xffffff), Color::Hex(0x59b8ff), Color::Hex(0x0d1f5c));
        // A bolt striking through.
        Polygon(cr, {{338, 168}, {300, 232}, {326, 232}, {304, 300}, {362, 214}, {334, 214}, {356, 168}},
                Color::Hex(0xffe14d));
    });
}

// A storm rotor: a hub with swirling blades; it spins on the title.
void DrawRotor(engine::UiTextureLibrary& textures) {
    textures.Paint(MenuArt::kRotor, 140, 140, [](ImagePainter& p) {
        cairo_t* cr = p.cairo();
        p.FillRadialGradient({70, 70}, 70, Color::Hex(0x9fe4ff, 0.6f), Color::Hex(0x2f86e8, 0.0f));
        // With the origin moved to the centre, blades and hub can be given around (0, 0), and the
        // picture turns evenly when a widget rotates it about its middle.
        cairo_translate(cr, 70, 70);
        for (int i = 0; i < 5; ++i) {
            cairo_save(cr);
            // Five blades stand 72 degrees apart. The rotation is undone after each, so the angles
            // do not add up.
            cairo_rotate(cr, i * 2 * kPi / 5);
            cairo_move_to(cr, 0, -8);
            cairo_curve_to(cr, 26, -20, 50, -8, 58, 18);
            cairo_curve_to(cr, 38, 6, 20, 4, 0, 8);
            cairo_close_path(cr);
            Source(cr, i % 2 ? Color::Hex(0xffffff) : Color::Hex(0xbfe9ff));
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 3);
            Source(cr, Color::Hex(0x123f8a));
            cairo_stroke(cr);
            cairo_restore(cr);
        }
        // The hub is painted last and covers the inner ends of the blades.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 16, 0, 2 * kPi);
        Source(cr, Color::Hex(0xffc928));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 4);
        Source(cr, Color::Hex(0x5a1d00));
        cairo_stroke(cr);
    });
}

void DrawHomeSky(engine::UiTextureLibrary& textures) {
    textures.Paint(MenuArt::kHomeSky, 720, 1280, [](ImagePainter& p) {
        Sky(p, {{0, Color::Hex(0x0a0f3a)}, {0.45, Color::Hex(0x3a1c6e)}, {0.75, Color::Hex(0x7a2f7a)}, {1, Color::Hex(0x16082e)}});
        cairo_t* cr = p.cairo();
        engine::Random r(77);
        // Stars keep to the top 800 of 1280 rows, as the cloud layers below are centred at 1000,
        // 1110 and 1220.
        for (int i = 0; i < 160; ++i) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, r.Range(0.0f, 720.0f), r.Range(0.0f, 800.0f), r.Range(0.8f, 2.6f), 0, 2 * kPi);
            Source(cr, Color::White().WithAlpha(r.Range(0.3f, 0.95f)));
            cairo_fill(cr);
        }
        // Storm clouds rolling in at the bottom, lit from below.
        for (int layer = 0; layer < 3; ++layer)
            for (double x = -40; x < 780; x += 110)
                Cloud(cr, x + layer * 40, 1000 + layer * 110, 120 - layer * 10,
                      layer == 0 ? Color::Hex(0x4a2a7a, 0.9f) : layer == 1 ? Color::Hex(0x2c1656) : Color::Hex(0x180a34));
    });
}

// --- buttons, badges and small parts ---

void RoundIcon(engine::UiTextureLibrary& textures, const char* id, Color face,
               std::function<void(cairo_t*)> glyph) {
    const int s = static_cast<int>(MenuArt::kIconSize);
    // The glyph is moved into the painting lambda, which then owns it and does not depend on this
    // function's arguments.
    textures.Paint(id, s, s, [s, face, glyph = std::move(glyph)](ImagePainter& p) {
        p.FillCircle({s / 2.0f, s / 2.0f + 4}, s / 2.0f - 2, Color::Hex(0x0b0620, 0.7f));
        p.FillCircle({s / 2.0f, s / 2.0f}, s / 2.0f - 4, face);
        p.FillCircle({s / 2.0f, s / 2.0f - 8}, s / 2.0f - 18, Color::White().WithAlpha(0.18f));
        cairo_t* cr = p.cairo();
        cairo_save(cr);
        // Glyphs draw around (0, 0), whatever the icon's size. The round caps and joins set here
        // apply to their strokes, and the save and restore keep these settings from leaking out.
        cairo_translate(cr, s / 2.0, s / 2.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        glyph(cr);
        cairo_restore(cr);
    });
}

// A dir of 1 puts the tip on the left, at x = -12; a dir of -1 mirrors it to the right.
void Chevron(cairo_t* cr, double dir) {
    cairo_move_to(cr, 8 * dir, -22);
    cairo_line_to(cr, -12 * dir, 0);
    cairo_line_to(cr, 8 * dir, 22);
    cairo_set_line_width(cr, 12);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_stroke(cr);
}

void Speaker(cairo_t* cr) {
    cairo_move_to(cr, -26, -10);
    cairo_line_to(cr, -14, -10);
    cairo_line_to(cr, 2, -24);
    cairo_line_to(cr, 2, 24);
    cairo_line_to(cr, -14, 10);
    cairo_line_to(cr, -26, 10);
    cairo_close_path(cr);
    // The white source stays set after the fill, and the sound waves of the "on" icon rely on it.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

void Note(cairo_t* cr) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_save(cr);
    cairo_translate(cr, -12, 16);
    cairo_scale(cr, 11, 8);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    // The scale is undone before the fill, but the head's outline was stored while it was active
    // and stays an ellipse.
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 16, 10);
    cairo_scale(cr, 11, 8);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_fill(cr);
    // One open path makes the left stem, the slanted beam and the right stem, so the corners are
    // joined in one stroke.
    cairo_move_to(cr, -3, 16);
    cairo_line_to(cr, -3, -22);
    cairo_line_to(cr, 25, -28);
    cairo_line_to(cr, 25, 10);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

void Slash(cairo_t* cr) {
    cairo_move_to(cr, -28, -28);
    cairo_line_to(cr, 28, 28);
    cairo_set_line_width(cr, 12);
    cairo_set_source_rgb(cr, 0.55, 0.05, 0.08);
    // The path is kept, so the narrower light line runs along the middle of the dark one and
    // leaves 3 pixels of edge on each side.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 6);
    cairo_set_source_rgb(cr, 1, 0.4, 0.4);
    cairo_stroke(cr);
}

std::vector<Vector2> Star(Vector2 c, float outer, float inner) {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        // Ten points stand 36 degrees apart, alternating between the outer and the inner radius.
        // Index 0 points straight up: centre (0, 2) with an outer radius of 30 gives (0, -28).
        const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back({c.x + r * std::sin(a), c.y - r * std::cos(a)});
    }
    return points;
}

void DrawIcons(engine::UiTextureLibrary& textures) {
    const Color blue = Color::Hex(0x2f86e8), orange = Color::Hex(0xff7a18), green = Color::Hex(0x45c21f),
                red = Color::Hex(0xe23a3a), grey = Color::Hex(0x6b6480), violet = Color::Hex(0x7a5ae0);
    RoundIcon(textures, MenuArt::kIconBack, orange, [](cairo_t* cr) {
        cairo_move_to(cr, 22, 0);
        cairo_line_to(cr, -20, 0);
        cairo_move_to(cr, -4, -18);
        cairo_line_to(cr, -22, 0);
        cairo_line_to(cr, -4, 18);
        cairo_set_line_width(cr, 11);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_stroke(cr);
    });
    RoundIcon(textures, MenuArt::kIconHome, orange, [](cairo_t* cr) {
        cairo_move_to(cr, 0, -26);
        cairo_line_to(cr, 28, 0);
        cairo_line_to(cr, 18, 0);
        cairo_line_to(cr, 18, 24);
        cairo_line_to(cr, -18, 24);
        cairo_line_to(cr, -18, 0);
        cairo_line_to(cr, -28, 0);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    });
    RoundIcon(textures, MenuArt::kIconSettings, violet, [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        // Eight teeth, 45 degrees apart, are drawn first; the disc then covers their inner ends.
        for (int i = 0; i < 8; ++i) {
            cairo_save(cr);
            cairo_rotate(cr, i * kPi / 4);
            cairo_rectangle(cr, -7, -32, 14, 16);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        cairo_arc(cr, 0, 0, 22, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_arc(cr, 0, 0, 9, 0, 2 * kPi);
        // The hole is not cut out but painted in the icon's own violet, so it must change along
        // with the face colour.
        cairo_set_source_rgb(cr, 0.48, 0.35, 0.88);
        cairo_fill(cr);
    });
    RoundIcon(textures, MenuArt::kIconRate, Color::Hex(0xe8a200), [](cairo_t* cr) {
        std::vector<Vector2> star = Star({0, 2}, 30, 13);
        cairo_move_to(cr, star[0].x, star[0].y);
        // The loop visits the starting point again, which adds a segment of zero length and does
        // not change the fill.
        for (const Vector2& v : star) cairo_line_to(cr, v.x, v.y);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    });
    RoundIcon(textures, MenuArt::kIconMore, green, [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        for (int i = 0; i < 4; ++i) {
            cairo_new_sub_path(cr);
            // Columns and rows start at -24 and 4; with squares of 20 that leaves a gap of 8
            // around the centre.
            const double x = i % 2 ? 4 : -24, y = i / 2 ? 4 : -24;
            cairo_rectangle(cr, x, y, 20, 20);
        }
        cairo_fill(cr);
    });
    RoundIcon(textures, MenuArt::kIconClose, red, [](cairo_t* cr) {
        cairo_move_to(cr, -18, -18);
        cairo_line_to(cr, 18, 18);
        cairo_move_to(cr, 18, -18);
        cairo_line_to(cr, -18, 18);
        cairo_set_line_width(cr, 12);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_stroke(cr);
    });
    RoundIcon(textures, MenuArt::kIconPrev, blue, [](cairo_t* cr) { Chevron(cr, 1); });
    RoundIcon(textures, MenuArt::kIconNext, blue, [](cairo_t* cr) { Chevron(cr, -1); });
    // The switches of the settings panel and the level-select screen (GameManager::Settings).
    RoundIcon(textures, "ui/sound_on", blue, [](cairo_t* cr) {
        Speaker(cr);
        // An arc is joined by a line to the current point if there is one. Speaker's fill has
        // emptied the path, so the first wave needs no new sub-path, but the second one does.
        cairo_arc(cr, 4, 0, 14, -0.9, 0.9);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 4, 0, 26, -0.9, 0.9);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    });
    // The off pictures repeat the glyph of their on pictures on a grey face, with the slash
    // painted over it.
    RoundIcon(textures, "ui/sound_off", grey, [](cairo_t* cr) {
        Speaker(cr);
        Slash(cr);
    });
    RoundIcon(textures, "ui/music_on", blue, [](cairo_t* cr) { Note(cr); });
    RoundIcon(textures, "ui/music_off", grey, [](cairo_t* cr) {
        Note(cr);
        Slash(cr);
    });
}

void DrawBadges(engine::UiTextureLibrary& textures) {
    const int s = static_cast<int>(MenuArt::kLevelSize);
    const float c = s / 2.0f;
    ImagePainter open(s, s);
    // Shadow, rim, face and gloss are stacked from large to small, so what shows of each disc is a
    // ring.
    open.FillCircle({c, c + 5}, c - 2, Color::Hex(0x0b0620, 0.75f));
    open.FillCircle({c, c}, c - 4, Color::Hex(0xff9b1a));
    open.FillCircle({c, c}, c - 12, Color::Hex(0xffc928));
    open.FillCircle({c, c - 10}, c - 26, Color::Hex(0xfff0a0, 0.5f));
    Put(textures, MenuArt::kLevelOpen, open);

    ImagePainter locked(s, s);
    locked.FillCircle({c, c + 5}, c - 2, Color::Hex(0x0b0620, 0.75f));
    locked.FillCircle({c, c}, c - 4, Color::Hex(0x55506a));
    locked.FillCircle({c, c}, c - 12, Color::Hex(0x7b7592));
    cairo_t* cr = locked.cairo();
    cairo_new_sub_path(cr);
    // The shackle is the upper half circle; its ends come down exactly to the top of the lock's
    // body, at c - 6, which is painted afterwards.
    cairo_arc(cr, c, c - 6, 14, kPi, 2 * kPi);
    cairo_set_line_width(cr, 7);
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.97);
    cairo_stroke(cr);
    locked.FillRoundedRect(c - 20, c - 6, 40, 32, 6, Color::Hex(0xeeeef6));
    locked.FillCircle({c, c + 8}, 5, Color::Hex(0x55506a));
    Put(textures, MenuArt::kLevelLocked, locked);

    ImagePainter ring(170, 170);
    ring.FillRadialGradient({85, 85}, 85, Color::Hex(0xffffff, 0.0f), Color::Hex(0xffe14d, 0.0f));
    cairo_t* rc = ring.cairo();
    // The gradient runs between radius 50 and radius 85. The brightest stop at 0.35 falls at about
    // radius 62, and both ends are fully transparent, so a soft ring glows around an empty middle.
    cairo_pattern_t* g = cairo_pattern_create_radial(85, 85, 50, 85, 85, 85);
    Stop(g, 0, Color::Hex(0xfff7c0, 0.0f));
    Stop(g, 0.35, Color::Hex(0xfff7c0, 0.95f));
    Stop(g, 1, Color::Hex(0xffb000, 0.0f));
    cairo_arc(rc, 85, 85, 85, 0, 2 * kPi);
    cairo_set_source(rc, g);
    cairo_fill(rc);
    cairo_pattern_destroy(g);
    Put(textures, MenuArt::kSelectRing, ring);

    ImagePainter gate(48, static_cast<int>(MenuArt::kStripHeight));
    gate.FillLinearGradient(8, 0, 32, gate.height(), Color::Hex(0xffffff, 0.0f), Color::Hex(0xffffff, 0.0f));
    // A dark post 8 wide with a light core of 4, both centred on x = 24, the middle of the
    // picture.
    gate.FillRect(20, 0, 8, gate.height(), Color::Hex(0x140a2e, 0.8f));
    gate.FillRect(22, 0, 4, gate.height(), Color::Hex(0xfff4d0, 0.9f));
    // Diamonds sit on the post every 90 pixels, starting at 30, for as long as their centre is
    // inside the picture.
    for (float y = 30; y < gate.height(); y += 90) {
        std::vector<Vector2> diamond{{24, y - 14}, {38, y}, {24, y + 14}, {10, y}};
        gate.FillPolygon(diamond, Color::Hex(0xffd23f));
    }
    Put(textures, MenuArt::kGate, gate);
}

void DrawPickerParts(engine::UiTextureLibrary& textures) {
    // Both dots use the same picture size although the discs differ, so swapping one for the other
    // does not shift its place.
    ImagePainter on(30, 30), off(30, 30);
    on.FillCircle({15, 15}, 14, Color::Hex(0xffd23f));
    on.FillCircle({15, 13}, 8, Color::Hex(0xfff6c0));
    off.FillCircle({15, 15}, 11, Color::Hex(0x0b0620, 0.6f));
    off.FillCircle({15, 15}, 9, Color::Hex(0x8a80b0));
    Put(textures, MenuArt::kDotOn, on);
    Put(textures, MenuArt::kDotOff, off);

    ImagePainter bar(44, 26);
    bar.FillRoundedRect(0, 2, 44, 24, 8, Color::Hex(0x0b0620, 0.6f));
    bar.FillRoundedRect(2, 0, 40, 22, 7, Color::White());
    Put(textures, MenuArt::kBar, bar);

    ImagePainter pill(300, 80);
    // The radius is half the height, 37 of 74 here and 36 of 72 below, which makes the ends fully
    // round.
    pill.FillRoundedRect(0, 6, 300, 74, 37, Color::Hex(0x0b0620, 0.7f));
    pill.FillRoundedRect(0, 0, 300, 72, 36, Color::Hex(0x24174f, 0.92f));
    cairo_t* pc = pill.cairo();
    cairo_new_sub_path(pc);
    cairo_arc(pc, 36, 36, 33, kPi / 2, 1.5 * kPi);
    // When the end angle is smaller, cairo adds a full turn to it, so this arc sweeps the right
    // half. The straight edges come from the line joining it to the first arc and from closing the
    // path.
    cairo_arc(pc, 264, 36, 33, 1.5 * kPi, kPi / 2);
    cairo_close_path(pc);
    cairo_set_line_width(pc, 4);
    cairo_set_source_rgba(pc, 0.48, 0.35, 0.88, 1);
    cairo_stroke(pc);
    Put(textures, MenuArt::kPill, pill);

    ImagePainter tag(240, 76);
    // A five-cornered tag pointing left; the inset face over it leaves a dark border, thicker at
    // the bottom.
    std::vector<Vector2> shape{{30, 4}, {236, 4}, {236, 72}, {30, 72}, {4, 38}};
    tag.FillPolygon(shape, Color::Hex(0x9a3a00));
    std::vector<Vector2> face{{32, 8}, {230, 8}, {230, 66}, {32, 66}, {10, 37}};
    tag.FillPolygon(face, Color::Hex(0xffb020));
    tag.FillCircle({30, 37}, 7, Color::Hex(0x9a3a00));
    Put(textures, MenuArt::kTag, tag);

    ImagePainter pedestal(360, 120);
    pedestal.FillEllipse({180, 60}, 176, 56, Color::Hex(0x6fd6ff, 0.18f));
    pedestal.FillEllipse({180, 60}, 120, 36, Color::Hex(0x9fe4ff, 0.35f));
    cairo_t* ec = pedestal.cairo();
    cairo_save(ec);
    cairo_translate(ec, 180, 60);
    cairo_scale(ec, 150, 46);
    cairo_arc(ec, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(ec);
    cairo_set_line_width(ec, 3);
    cairo_set_source_rgba(ec, 0.8, 0.95, 1, 0.8);
    cairo_stroke(ec);
    Put(textures, MenuArt::kPedestal, pedestal);

    ImagePainter tile(300, 190);
    tile.FillRoundedRect(0, 8, 300, 182, 30, Color::Hex(0x0b0620, 0.7f));
    tile.FillRoundedRect(0, 0, 300, 180, 30, Color::Hex(0x7a5ae0));
    // Insetting the dark face by 8 leaves the violet below it visible as a frame.
    tile.FillRoundedRect(8, 8, 284, 164, 24, Color::Hex(0x24174f, 0.95f));
    Put(textures, MenuArt::kTile, tile);

    ImagePainter inf(220, 120);
    cairo_t* ic = inf.cairo();
    // Four curves start and end at the centre (110, 60). The control points on either side of the
    // crossing lie on one line, so the stroke passes through it without a kink.
    cairo_move_to(ic, 110, 60);
    cairo_curve_to(ic, 150, 10, 205, 10, 205, 60);
    cairo_curve_to(ic, 205, 110, 150, 110, 110, 60);
    cairo_curve_to(ic, 70, 10, 15, 10, 15, 60);
    cairo_curve_to(ic, 15, 110, 70, 110, 110, 60);
    cairo_set_line_width(ic, 26);
    cairo_set_source_rgba(ic, 0.04, 0.02, 0.12, 0.7);
    // The same path is stroked twice: 26 wide in dark, then 16 wide with the gradient, leaving an
    // edge of 5 on each side.
    cairo_stroke_preserve(ic);
    cairo_set_line_width(ic, 16);
    cairo_pattern_t* ig = cairo_pattern_create_linear(0, 0, 220, 0);
    Stop(ig, 0, Color::Hex(0xffd23f));
    Stop(ig, 0.5, Color::Hex(0xff7a18));
    Stop(ig, 1, Color::Hex(0xffd23f));
    cairo_set_source(ic, ig);
    cairo_stroke(ic);
    cairo_pattern_destroy(ig);
    Put(textures, MenuArt::kInfinity, inf);

    ImagePainter swords(200, 110);
    cairo_t* sc = swords.cairo();
    cairo_set_line_cap(sc, CAIRO_LINE_CAP_ROUND);
    for (int side : {-1, 1}) {
        cairo_save(sc);
        cairo_translate(sc, 100, 58);
        // Turning by 56.25 degrees to either side makes two crossed swords out of one upright
        // drawing; the second lies over the first.
        cairo_rotate(sc, side * kPi / 3.2);
        cairo_scale(sc, 0.95, 0.95);
        cairo_move_to(sc, 0, -70);
        cairo_line_to(sc, 0, 40);
        cairo_set_line_width(sc, 18);
        cairo_set_source_rgba(sc, 0.04, 0.02, 0.12, 0.7);
        cairo_stroke_preserve(sc);
        cairo_set_line_width(sc, 12);
        cairo_set_source_rgb(sc, 0.85, 0.92, 1);
        cairo_stroke(sc);
        // The guard and grip follow the blade downwards and cover its lower end.
        cairo_rectangle(sc, -24, 36, 48, 12);
        cairo_set_source_rgb(sc, 1, 0.79, 0.16);
        cairo_fill(sc);
        cairo_rectangle(sc, -6, 48, 12, 26);
        cairo_set_source_rgb(sc, 0.55, 0.3, 0.1);
        cairo_fill(sc);
        cairo_restore(sc);
    }
    Put(textures, MenuArt::kSwords, swords);
}

// The other games' icons: a rounded square each in its own colours with its own emblem.
void DrawOtherGames(engine::UiTextureLibrary& textures) {
    const Color faces[][2] = {{Color::Hex(0x1d6b12), Color::Hex(0x7ee05a)},
                              {Color::Hex(0x123f8a), Color::Hex(0x62c8ff)},
                              {Color::Hex(0x7a0f16), Color::Hex(0xff8a5a)},
                              {Color::Hex(0x4a1a7a), Color::Hex(0xd08aff)}};
    const auto& games = MenuArt::OtherGames();
    for (size_t i = 0; i < games.size(); ++i) {
        // Colours repeat after four games, as the emblems do. The pair is copied so the lambda can
        // hold it by value.
        const Color face[2] = {faces[i % 4][0], faces[i % 4][1]};
        textures.Paint(games[i].id, 160, 160, [i, face](ImagePainter& p) {
            p.FillRoundedRect(0, 8, 160, 152, 36, Color::Hex(0x0b0620, 0.7f));
            p.FillLinearGradient(0, 0, 160, 152, face[1], face[0]);
            cairo_t* cr = p.cairo();
            // Cut the gradient into the rounded square by painting the corners away.
            cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
            // This operator keeps existing pixels where the new shape is opaque and, unlike the
            // usual one, also clears those outside the shape. The shape must therefore be filled
            // in one go, as a second fill would erase what the first one kept.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 36, 36, 36, kPi, 1.5 * kPi);
            cairo_arc(cr, 124, 36, 36, 1.5 * kPi, 2 * kPi);
            cairo_arc(cr, 124, 124, 36, 0, kPi / 2);
            cairo_arc(cr, 36, 124, 36, kPi / 2, kPi);
            cairo_close_path(cr);
            cairo_rectangle(cr, 0, 150, 160, 10);
            cairo_set_source_rgba(cr, 0, 0, 0, 1);
            cairo_fill(cr);
            // Back to normal painting; otherwise the emblem would erase the icon around itself.
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            cairo_translate(cr, 80, 76);
            cairo_set_source_rgb(cr, 1, 1, 1);
            switch (i % 4) {
                case 0:  // a leaf
                    cairo_move_to(cr, 0, 44);
                    cairo_curve_to(cr, -60, 0, -20, -50, 30, -44);
                    cairo_curve_to(cr, 40, 0, 20, 30, 0, 44);
                    cairo_fill(cr);
                    break;
                case 1:  // a wave
                    cairo_move_to(cr, -50, 10);
                    cairo_curve_to(cr, -30, -40, 10, -40, 20, -10);
                    cairo_curve_to(cr, 0, -20, -10, 0, 10, 10);
                    cairo_line_to(cr, 50, 10);
                    cairo_line_to(cr, 50, 40);
                    cairo_line_to(cr, -50, 40);
                    cairo_fill(cr);
                    break;
                case 2: {  // a flame
                    cairo_move_to(cr, 0, -50);
                    cairo_curve_to(cr, 40, -10, 40, 40, 0, 44);
                    cairo_curve_to(cr, -40, 40, -40, -10, 0, -50);
                    cairo_fill(cr);
                    break;
                }
                default: {  // a star
                    std::vector<Vector2> star = Star({0, 0}, 46, 20);
                    cairo_move_to(cr, star[0].x, star[0].y);
                    for (const Vector2& v : star) cairo_line_to(cr, v.x, v.y);
                    cairo_close_path(cr);
                    cairo_fill(cr);
                }
            }
        });
    }
}

}  // namespace

// The id is the sprite name a widget uses: world 1 becomes "menu/world1".
std::string MenuArt::WorldSprite(int idMap) { return "menu/world" + std::to_string(idMap); }

// Leaves 120 at each end and 66 between neighbouring badges: 1 level gives 240, 10 levels give
// 834. The figures must match those in LevelPlace.
float MenuArt::WorldWidth(int levels) { return 240.0f + static_cast<float>(levels - 1) * 66.0f; }

Vector2 MenuArt::LevelPlace(int k) {
    // Badges zigzag above and below the middle line, with y counted upwards: k = 0 is at (120,
    // 70), k = 1 at (186, -100). With 10 levels the last one stands at x = 714, 120 short of the
    // picture's right edge.
    return {120.0f + static_cast<float>(k) * 66.0f, k % 2 == 0 ? 70.0f : -100.0f};
}

const std::vector<MenuArt::OtherGame>& MenuArt::OtherGames() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. The order decides each game's colours and emblem here and its grid place on the home
    // screen.
    static const std::vector<OtherGame> games = {
        {"com.wingstorm.gardenrush", "Garden Rush"},
        {"com.wingstorm.tidebreaker", "Tide Breaker"},
        {"com.wingstorm.emberknight", "Ember Knight"},
        {"com.wingstorm.starlane", "Star Lane"},
    };
    return games;
}

void MenuArt::RegisterMark(engine::UiTextureLibrary& textures) {
    // The logo stands for the three pictures of this group, so they have to be drawn together.
    if (textures.Has(kLogo)) return;
    DrawLogo(textures);
    DrawRotor(textures);
    DrawHomeSky(textures);
}

void MenuArt::Register(engine::UiTextureLibrary& textures) {
    PanelArt::Register(textures);
    RegisterMark(textures);
    RegisterIcons(textures);
    // The open badge stands for the badges, the picker parts and the game icons. The groups above
    // have their own tests, since they can be registered separately.
    if (textures.Has(kLevelOpen)) return;
    DrawBadges(textures);
    DrawPickerParts(textures);
    DrawOtherGames(textures);
}

void MenuArt::RegisterIcons(engine::UiTextureLibrary& textures) {
    // Can be called without Register, so it brings in the panel pictures itself.
    PanelArt::Register(textures);
    if (!textures.Has(kIconBack)) DrawIcons(textures);
}

void MenuArt::RegisterWorlds(engine::UiTextureLibrary& textures) {
    // Register does not paint the worlds, so a screen that shows them has to call this as well.
    // World 1 stands for the whole set, and ids run from 1 to kWorldCount inclusive.
    if (textures.Has(WorldSprite(1))) return;
    for (int world = 1; world <= SelectLevel::kWorldCount; ++world) DrawWorld(textures, world);
}
