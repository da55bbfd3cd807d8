/*
 * Paints six ground pictures with cairo and hands them to a texture library under fixed ids. Each
 * world has one painter function that lays its scene from the ground colour upward, drawing
 * positions, sizes and colours from a generator with a constant seed. Shapes near the top or
 * bottom edge go through the wrapping helpers, so the pictures repeat vertically; the left and
 * right edges simply clip. The painters keep their state in locals, which lets them run on other
 * threads. Ids, Names and kPainters share one order, and that shared index ties a world to its id,
 * label and drawing.
 */
#include "level/Backgrounds.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/render/ImagePainter.h"
#include "engine/render/TextureLibrary.h"

namespace Backgrounds {

namespace {

// Held as doubles so that expressions such as d * H / 9 divide without truncation.
constexpr double W = kWidth;
constexpr double H = kHeight;
constexpr double kTau = 6.283185307179586;

// Its own generator, so painting never moves the game's random sequence and every run paints
// the same ground.
struct Rng {
    uint32_t s;
    // The added 1 gives seed 0 a state of 1; a state of zero would stay zero through the shifts
    // below. The multiplier is odd, so different seeds get different states, even neighbours such
    // as 100 and 101.
    explicit Rng(uint32_t seed) : s(seed * 2654435761u + 1u) {}
    uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    // The fraction is below 1, so the result runs from a up to, but not including, b. b may lie
    // below a, in which case the result runs downward from a.
    double Range(double a, double b) { return a + (b - a) * (Next() / 4294967296.0); }
};

struct Rgb {
    double r, g, b;
};

// Splits 0xRRGGBB into fractions: 0x2c4f27 gives 44/255, 79/255 and 39/255, about 0.17, 0.31 and
// 0.15.
Rgb Hex(unsigned v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

// Blends linearly: t = 0 gives a, t = 1 gives b, and 0.5 the midpoint of each channel.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void Source(cairo_t* cr, Rgb c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Anything drawn through this appears again one picture height above and below, so a shape
// that crosses the top or bottom edge continues on the other side and the picture tiles.
void Wrapped(cairo_t* cr, const std::function<void()>& draw) {
    // The callback runs three times, so it must draw the same thing each time: random values are
    // taken before the call, or from a generator seeded inside it. It must also fill or stroke its
    // path, since cairo_save does not set the current path aside.
    for (double dy : {-H, 0.0, H}) {
        cairo_save(cr);
        cairo_translate(cr, 0.0, dy);
        draw();
        cairo_restore(cr);
    }
}

// Only shapes that reach an edge need their copies.
void WrappedNear(cairo_t* cr, double y, double reach, const std::function<void()>& draw) {
    // The reach must cover the shape's full vertical extent from y, or the shape is cut at the
    // seam. With y = 20 and a reach of 34, the top lies at -14, so the copies are drawn.
    if (y - reach < 0.0 || y + reach > H)
        Wrapped(cr, draw);
    else
        draw();
}

void Disc(cairo_t* cr, double x, double y, double r) {
    // Without a new sub-path cairo would join the current point to the start of the arc with a
    // line. Only the path is added here; the caller fills it.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0.0, kTau);
}

// A closed, smooth, irregular outline around (x, y): radius r varied by `rough`.
void BlobPath(cairo_t* cr, Rng& rng, double x, double y, double rx, double ry, double rough,
              int points = 12) {
    std::vector<double> px(static_cast<size_t>(points)), py(static_cast<size_t>(points));
    for (int i = 0; i < points; ++i) {
        double a = kTau * i / points;
        // One factor serves both axes, so each point slides along its own ray from the centre and
        // the outline keeps its order around it.
        double k = 1.0 + rng.Range(-rough, rough);
        px[static_cast<size_t>(i)] = x + std::cos(a) * rx * k;
        py[static_cast<size_t>(i)] = y + std::sin(a) * ry * k;
    }
    auto mid = [&](int i, int j, double& mx, double& my) {
        mx = (px[static_cast<size_t>(i)] + px[static_cast<size_t>(j)]) / 2.0;
        my = (py[static_cast<size_t>(i)] + py[static_cast<size_t>(j)]) / 2.0;
    };
    double sx, sy;
    mid(points - 1, 0, sx, sy);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, sx, sy);
    // Each irregular point acts as a control point, and the curves meet at the midpoints between
    // neighbours. Both curves at a joint run along the same edge there, so no corner shows. The
    // last curve ends at the midpoint where the first began.
    for (int i = 0; i < points; ++i) {
        int j = (i + 1) % points;
        double mx, my;
        mid(i, j, mx, my);
        double cx = px[static_cast<size_t>(i)], cy = py[static_cast<size_t>(i)];
        double x0, y0;
        cairo_get_current_point(cr, &x0, &y0);
        // Cairo takes cubic curves only, so the quadratic one is raised by placing each control
        // two thirds of the way from an end to the point. From an end at 0 towards a point at 9,
        // the control lies at 6.
        cairo_curve_to(cr, x0 + (cx - x0) * 2.0 / 3.0, y0 + (cy - y0) * 2.0 / 3.0,
                       mx + (cx - mx) * 2.0 / 3.0, my + (cy - my) * 2.0 / 3.0, mx, my);
    }
    cairo_close_path(cr);
}

// A blob drawn at one seed everywhere it wraps to, so its copies match.
void Blob(cairo_t* cr, uint32_t seed, double x, double y, double rx, double ry, double rough,
          Rgb c, double alpha = 1.0, int points = 12) {
    // The curve stays within its control points, so it reaches at most ry * (1 + rough) from y,
    // plus a 2 pixel margin. For ry = 85 and rough = 0.22 that is 105.7.
    WrappedNear(cr, y, ry * (1.0 + rough) + 2.0, [&] {
        // Seeded inside the callback, so each wrapped copy starts the sequence afresh and gets the
        // same outline.
        Rng rng(seed);
        BlobPath(cr, rng, x, y, rx, ry, rough, points);
        Source(cr, c, alpha);
        cairo_fill(cr);
    });
}

// A soft speckle over the whole picture that breaks up flat colour without adding shapes.
void Speckle(cairo_t* cr, Rng& rng, int count, double rmin, double rmax, Rgb c, double alpha) {
    for (int i = 0; i < count; ++i) {
        // The values are drawn before wrapping so the copies agree. Each spot takes three values
        // from the caller's generator, so changing the count shifts everything the caller draws
        // afterwards.
        double x = rng.Range(0, W), y = rng.Range(0, H), r = rng.Range(rmin, rmax);
        WrappedNear(cr, y, r, [&] {
            Disc(cr, x, y, r);
            Source(cr, c, alpha);
            cairo_fill(cr);
        });
    }
}

// A horizontal curve that wanders with whole cycles over the picture height, so it tiles.
struct Meander {
    // The centre line is base plus three sines with one, two and three cycles per height. It
    // strays from base by at most a1 + a2 + a3: {380, 150, 55, 20} stays between 155 and 605.
    double base, a1, a2, a3, p1, p2;
    double X(double y) const {
        return base + a1 * std::sin(kTau * y / H + p1) + a2 * std::sin(2.0 * kTau * y / H + p2) +
               a3 * std::sin(3.0 * kTau * y / H);
    }
};

void Band(cairo_t* cr, const Meander& m, double halfWidth, Rgb c, double alpha = 1.0) {
    cairo_new_path(cr);
    // The outline goes down the left side and back up the right. It spans -2 to H - 2, which
    // leaves the last two rows to the short strip further down. The half width is measured
    // horizontally, not across the direction of the curve.
    for (int i = 0; i <= 128; ++i) {
        double y = H * i / 128.0 - 2.0;
        cairo_line_to(cr, m.X(y) - halfWidth, y);
    }
    for (int i = 128; i >= 0; --i) {
        double y = H * i / 128.0 - 2.0;
        cairo_line_to(cr, m.X(y) + halfWidth, y);
    }
    cairo_close_path(cr);
    Source(cr, c, alpha);
    cairo_fill(cr);
    // The strip is drawn a little past both edges so no seam shows where it wraps.
    cairo_new_path(cr);
    // Covers H - 4 to H + 4, still with the colour and alpha set above, as filling clears the path
    // but not the source.
    for (int i = 0; i <= 16; ++i) {
        double y = H - 4.0 + 8.0 * i / 16.0;
        cairo_line_to(cr, m.X(y) - halfWidth, y);
    }
    for (int i = 16; i >= 0; --i) {
        double y = H - 4.0 + 8.0 * i / 16.0;
        cairo_line_to(cr, m.X(y) + halfWidth, y);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Measured horizontally, like the half width in Band, so a point lies inside a band exactly when
// this is below that half width.
double DistanceToBand(const Meander& m, double x, double y) { return std::fabs(x - m.X(y)); }

// A tree crown from above: shadow to the lower right, body, lit upper left.
void Crown(cairo_t* cr, uint32_t seed, double x, double y, double r, Rgb body, double roughness = 0.18) {
    // The shadow and the body share a seed, roughness and size, so the shadow is the same outline
    // moved aside. The highlight takes another seed to get a shape of its own.
    Blob(cr, seed, x + r * 0.22, y + r * 0.28, r, r, roughness, Hex(0x0b1a0c), 0.45);
    Blob(cr, seed, x, y, r, r, roughness, body);
    Blob(cr, seed + 7, x - r * 0.25, y - r * 0.28, r * 0.55, r * 0.5, 0.2, Mix(body, Hex(0xe8ffb0), 0.2), 0.6);
}

void Fill(cairo_t* cr, Rgb c) {
    Source(cr, c);
    cairo_paint(cr);
}

// ---------------------------------------------------------------------------------------------

void Forest(cairo_t* cr) {
    // The constant seed fixes the whole picture. The draws are taken in sequence, so adding or
    // removing one changes what is placed after it.
    Rng rng(11);
    Fill(cr, Hex(0x2c4f27));
    Speckle(cr, rng, 500, 8, 26, Hex(0x1d3a1b), 0.35);

    // Two grassy clearings with a few rocks.
    struct Clearing {
        double x, y, rx, ry;
    };
    const Clearing clearings[] = {{150, 300, 95, 70}, {560, 930, 85, 110}};
    // Blob seeds are counted separately from the generator. Each clearing uses 12 (two for the
    // ground, two for each of five rocks), ending at 123, well below the canopy's seeds from 1000.
    uint32_t seed = 100;
    for (const auto& c : clearings) {
        Blob(cr, seed++, c.x, c.y, c.rx + 10, c.ry + 10, 0.18, Hex(0x3e6a30));
        Blob(cr, seed++, c.x, c.y, c.rx, c.ry, 0.2, Hex(0x5f8a3f));
        for (int i = 0; i < 5; ++i) {
            double a = rng.Range(0, kTau), d = rng.Range(0, 0.6);
            double x = c.x + std::cos(a) * c.rx * d, y = c.y + std::sin(a) * c.ry * d;
            Blob(cr, seed++, x + 2, y + 3, 7, 6, 0.3, Hex(0x223018), 0.5, 7);
            Blob(cr, seed++, x, y, 7, 6, 0.3, Hex(0x8d8f80), 1.0, 7);
        }
    }

    // The river with sandy banks.
    const Meander river{380, 150, 55, 20, 0.6, 2.1};
    // Widest first, since each band covers the middle of the one before: 62 under 52 leaves 10
    // pixels of bank on each side.
    Band(cr, river, 62, Hex(0x6f6a3e));
    Band(cr, river, 52, Hex(0x1f5c78));
    Band(cr, river, 36, Hex(0x2a7393));
    // The same curve moved 14 pixels left, so the pale streak follows the bends of the water.
    Band(cr, Meander{river.base - 14, river.a1, river.a2, river.a3, river.p1, river.p2}, 6,
         Hex(0x6fb6c8), 0.25);

    // Canopy, skipping the river and the clearings.
    const Rgb greens[] = {Hex(0x2a5f28), Hex(0x33692e), Hex(0x234f25), Hex(0x3c6e30), Hex(0x2e6234)};
    for (int i = 0; i < 900; ++i) {
        double x = rng.Range(-20, W + 20), y = rng.Range(0, H), r = rng.Range(16, 34);
        // Crowns may overhang the bank but not stand on the river. With r = 20 the centre must be
        // at least 74 away, so the crown's nominal edge reaches 54, about 8 pixels over the bank.
        if (DistanceToBand(river, x, y) < 62 + r * 0.6) continue;
        bool inClearing = false;
        for (const auto& c : clearings) {
            // Tests against the clearing's ellipse grown by half the crown radius. For the
            // clearing at (150, 300) and r = 20, a crown at x = 200 on the same row gives 50/105
            // and is dropped; one at x = 260 gives 110/105 and stays.
            double dx = (x - c.x) / (c.rx + r * 0.5), dy = (y - c.y) / (c.ry + r * 0.5);
            if (dx * dx + dy * dy < 1.0) inClearing = true;
        }
        if (inClearing) continue;
        // The colour is drawn only for crowns that are kept, so moving the river or a clearing
        // also shifts the random sequence for the crowns that follow.
        Crown(cr, 1000u + static_cast<uint32_t>(i), x, y, r, greens[rng.Next() % 5]);
    }
}

void Jungle(cairo_t* cr) {
    Rng rng(23);
    Fill(cr, Hex(0x1b3b1f));
    Speckle(cr, rng, 400, 10, 30, Hex(0x0f2613), 0.4);

    // Temples: stepped stone pyramids seen from above, with a stair down each face.
    struct Temple {
        double x, y, size;
    };
    // The stonework is drawn without wrapping, so a temple has to lie wholly between the top and
    // bottom edges.
    const Temple temples[] = {{200, 260, 150}, {520, 860, 120}};
    for (const auto& t : temples) {
        // Mossy plaza around the base.
        Blob(cr, static_cast<uint32_t>(t.x), t.x, t.y, t.size * 0.85, t.size * 0.85, 0.12, Hex(0x4a5a35));
        for (int step = 0; step < 5; ++step) {
            // Each slab is 17% of the base smaller than the last: 150, 124.5, 99, 73.5 and 48 for
            // a size of 150. A slab's shadow is painted just before it and so falls on the step
            // below.
            double s = t.size * (1.0 - step * 0.17);
            Rgb stone = Mix(Hex(0x75684a), Hex(0xb8a77a), step / 4.0);
            cairo_rectangle(cr, t.x - s / 2 + 5, t.y - s / 2 + 6, s, s);
            Source(cr, Hex(0x141208), 0.45);
            cairo_fill(cr);
            cairo_rectangle(cr, t.x - s / 2, t.y - s / 2, s, s);
            Source(cr, stone);
            cairo_fill(cr);
        }
        // Stairs on the four faces.
        for (int k = 0; k < 4; ++k) {
            cairo_save(cr);
            cairo_translate(cr, t.x, t.y);
            // The flight is laid out once, pointing down, and turned by a quarter for each face.
            // Its treads run from 0.16 of the size, the edge of the top slab, to 0.49, just inside
            // the base edge at 0.5.
            cairo_rotate(cr, k * kTau / 4);
            for (int s = 0; s < 7; ++s) {
                cairo_rectangle(cr, -t.size * 0.09, t.size * 0.16 + s * t.size * 0.05, t.size * 0.18,
                                t.size * 0.03);
                Source(cr, Hex(0x5e5238));
                cairo_fill(cr);
            }
            cairo_restore(cr);
        }
        cairo_rectangle(cr, t.x - t.size * 0.1, t.y - t.size * 0.1, t.size * 0.2, t.size * 0.2);
        Source(cr, Hex(0x3a2f1c));
        cairo_fill(cr);
        // Moss on the stone.
        for (int i = 0; i < 14; ++i) {
            double x = t.x + rng.Range(-0.45, 0.45) * t.size, y = t.y + rng.Range(-0.45, 0.45) * t.size;
            Blob(cr, rng.Next(), x, y, rng.Range(6, 14), rng.Range(5, 10), 0.3, Hex(0x3f6a2a), 0.75, 8);
        }
    }

    // A muddy stream.
    const Meander stream{560, 120, 60, 0, 2.4, 0.3};
    Band(cr, stream, 34, Hex(0x3a3a1e));
    Band(cr, stream, 26, Hex(0x3f5a3e));
    Band(cr, stream, 14, Hex(0x4f6f4a));

    // Big broad-leaved crowns and palms.
    const Rgb greens[] = {Hex(0x23602a), Hex(0x2e7030), Hex(0x1f5226), Hex(0x3a7d2c), Hex(0x2a6a3e)};
    for (int i = 0; i < 520; ++i) {
        double x = rng.Range(-30, W + 30), y = rng.Range(0, H), r = rng.Range(22, 44);
        if (DistanceToBand(stream, x, y) < 34 + r * 0.5) continue;
        bool inTemple = false;
        // Uses a square around each temple, widened by part of the crown radius, to keep the stone
        // in view.
        for (const auto& t : temples)
            if (std::fabs(x - t.x) < t.size * 0.85 + r * 0.3 && std::fabs(y - t.y) < t.size * 0.85 + r * 0.3)
                inTemple = true;
        if (inTemple) continue;
        // Counts candidates, including those skipped above, so palms are not exactly one in six of
        // the trees that get drawn.
        if (i % 6 == 0) {
            // A palm: a star of leaves.
            Rgb leaf = Mix(greens[rng.Next() % 5], Hex(0xb8e070), 0.15);
            WrappedNear(cr, y, r + 10, [&] {
                for (int k = 0; k < 7; ++k) {
                    // Seven leaves spaced evenly, with the whole star turned by i radians. That
                    // varies the palms without a random draw, which would differ between wrapped
                    // copies.
                    double a = k * kTau / 7 + i;
                    cairo_save(cr);
                    cairo_translate(cr, x, y);
                    cairo_rotate(cr, a);
                    cairo_move_to(cr, 0, 0);
                    cairo_curve_to(cr, r * 0.4, -r * 0.25, r * 0.9, -r * 0.15, r * 1.05, 0);
                    cairo_curve_to(cr, r * 0.9, r * 0.15, r * 0.4, r * 0.25, 0, 0);
                    Source(cr, Hex(0x0a1a0b), 0.35);
                    cairo_save(cr);
                    cairo_translate(cr, 4, 5);
                    cairo_fill_preserve(cr);
                    cairo_restore(cr);
                    cairo_new_path(cr);
                    cairo_move_to(cr, 0, 0);
                    cairo_curve_to(cr, r * 0.4, -r * 0.25, r * 0.9, -r * 0.15, r * 1.05, 0);
                    cairo_curve_to(cr, r * 0.9, r * 0.15, r * 0.4, r * 0.25, 0, 0);
                    Source(cr, leaf);
                    cairo_fill(cr);
                    cairo_move_to(cr, 0, 0);
                    cairo_line_to(cr, r, 0);
                    Source(cr, Hex(0x16401a), 0.6);
                    cairo_set_line_width(cr, 1.5);
                    cairo_stroke(cr);
                    cairo_restore(cr);
                }
                Disc(cr, x, y, 4);
                Source(cr, Hex(0x5a4020));
                cairo_fill(cr);
            });
        } else {
            Crown(cr, 3000u + static_cast<uint32_t>(i), x, y, r, greens[rng.Next() % 5], 0.26);
        }
    }

    // Vines: dark ropes draped across the canopy, with leaves.
    for (int v = 0; v < 7; ++v) {
        double x0 = rng.Range(0, W), y0 = rng.Range(0, H), x1 = x0 + rng.Range(-260, 260),
               y1 = y0 + rng.Range(150, 320);
        double sag = rng.Range(40, 90);
        // The reach is generous: the ends lie at most 160 from the middle and the leaves add about
        // 13.
        WrappedNear(cr, (y0 + y1) / 2, 400, [&] {
            cairo_move_to(cr, x0, y0);
            // Both control points move right by the same sag, so the rope bows by three quarters
            // of it halfway along: 30 pixels for a sag of 40.
            cairo_curve_to(cr, x0 + (x1 - x0) * 0.3 + sag, y0 + (y1 - y0) * 0.3, x0 + (x1 - x0) * 0.7 + sag,
                           y0 + (y1 - y0) * 0.7, x1, y1);
            Source(cr, Hex(0x0e2410), 0.8);
            cairo_set_line_width(cr, 4.0);
            cairo_stroke(cr);
            // Places nine leaves by evaluating the rope's own cubic at t = 0.1 to 0.9. The control
            // points here repeat those of the curve above and must change with them, or the leaves
            // leave the rope.
            for (int k = 1; k < 10; ++k) {
                double t = k / 10.0;
                double u = 1 - t;
                double bx = u * u * u * x0 + 3 * u * u * t * (x0 + (x1 - x0) * 0.3 + sag) +
                            3 * u * t * t * (x0 + (x1 - x0) * 0.7 + sag) + t * t * t * x1;
                double by = u * u * u * y0 + 3 * u * u * t * (y0 + (y1 - y0) * 0.3) +
                            3 * u * t * t * (y0 + (y1 - y0) * 0.7) + t * t * t * y1;
                cairo_save(cr);
                cairo_translate(cr, bx, by);
                cairo_rotate(cr, k * 1.3);
                cairo_scale(cr, 1.0, 0.5);
                Disc(cr, 7, 0, 6);
                // The path keeps the coordinates it had when it was built, so restoring before the
                // fill leaves the disc flattened and turned.
                cairo_restore(cr);
                Source(cr, Hex(0x4f9a3a), 0.9);
                cairo_fill(cr);
            }
        });
    }
}

void SkyIsland(cairo_t* cr) {
    Rng rng(37);
    Fill(cr, Hex(0x4f8fc7));
    // Far cloud deck: soft pale blobs.
    for (int i = 0; i < 60; ++i) {
        double x = rng.Range(-60, W + 60), y = rng.Range(0, H), r = rng.Range(40, 90);
        Blob(cr, rng.Next(), x, y, r * 1.4, r, 0.25, Hex(0x9cc6e8), 0.35);
    }
    // Islands: rocky underside below the grassy top, trees and a small pond.
    struct Isle {
        double x, y, rx, ry;
    };
    const Isle isles[] = {{170, 220, 120, 85}, {560, 560, 105, 80}, {230, 960, 130, 90}, {640, 1180, 70, 55}};
    uint32_t seed = 500;
    for (const auto& is : isles) {
        // The layers share a seed, so they are nearly the same outline at different heights. Each
        // covers most of the one before, leaving two strips of rock showing below the grass; the
        // shadow lies lowest and must come first.
        Blob(cr, seed, is.x + 14, is.y + 48, is.rx * 0.9, is.ry * 0.9, 0.2, Hex(0x1e3550), 0.35);
        Blob(cr, seed, is.x, is.y + 26, is.rx * 0.92, is.ry, 0.22, Hex(0x6a4a30));
        Blob(cr, seed, is.x, is.y + 14, is.rx * 0.96, is.ry * 0.98, 0.22, Hex(0x8a6440));
        Blob(cr, seed, is.x, is.y, is.rx, is.ry, 0.22, Hex(0x4f8a36));
        Blob(cr, seed + 1, is.x - is.rx * 0.2, is.y - is.ry * 0.2, is.rx * 0.6, is.ry * 0.5, 0.3,
             Hex(0x67a344), 0.8);
        // Only islands wide enough get a pond; the one with rx = 70 goes without.
        if (is.rx > 100) {
            Blob(cr, seed + 2, is.x + is.rx * 0.3, is.y + is.ry * 0.15, 22, 15, 0.25, Hex(0x2a6a8a));
            Blob(cr, seed + 3, is.x + is.rx * 0.28, is.y + is.ry * 0.12, 14, 8, 0.25, Hex(0x5aa5c2), 0.8);
        }
        // The count grows with the width and is cut to a whole number: 120 gives 10 trees, 70
        // gives 5.
        int trees = static_cast<int>(is.rx / 12);
        for (int i = 0; i < trees; ++i) {
            double a = rng.Range(0, kTau), d = rng.Range(0.2, 0.75);
            double x = is.x + std::cos(a) * is.rx * d, y = is.y + std::sin(a) * is.ry * d;
            Crown(cr, seed + 10 + static_cast<uint32_t>(i), x, y, rng.Range(9, 15), Hex(0x2f6a2a));
        }
        // The widest island has 10 trees, whose crowns use seeds up to seed + 26, so a step of 40
        // keeps the islands' seeds apart.
        seed += 40;
    }
    // Near clouds drifting over everything, thin enough to see through.
    for (int i = 0; i < 14; ++i) {
        double x = rng.Range(-40, W + 40), y = rng.Range(0, H);
        for (int k = 0; k < 5; ++k)
            Blob(cr, rng.Next(), x + rng.Range(-60, 60), y + rng.Range(-20, 20), rng.Range(40, 70),
                 rng.Range(24, 40), 0.2, Hex(0xf4f8ff), 0.22);
    }
}

void Desert(cairo_t* cr) {
    Rng rng(41);
    Fill(cr, Hex(0xb48c55));
    Speckle(cr, rng, 900, 2, 7, Hex(0x9f7a45), 0.25);
    // Dune ridges: each a lit face and a shaded face across the picture.
    for (int d = 0; d < 9; ++d) {
        double y0 = d * H / 9 + rng.Range(-20, 20);
        double amp = rng.Range(20, 45), ph = rng.Range(0, kTau);
        // One or two whole cycles, so a ridge leaves the right edge at the height where it entered
        // on the left.
        int cycles = 1 + static_cast<int>(rng.Next() % 2);
        // The lowest point of the shape is at most 45 + 70 = 115 from y0, within the reach of 140.
        WrappedNear(cr, y0, 140, [&] {
            auto ridge = [&](double x) { return y0 + amp * std::sin(kTau * cycles * x / W + ph); };
            cairo_new_path(cr);
            for (int i = 0; i <= 72; ++i) cairo_line_to(cr, W * i / 72, ridge(W * i / 72));
            for (int i = 72; i >= 0; --i) cairo_line_to(cr, W * i / 72, ridge(W * i / 72) + 70);
            cairo_close_path(cr);
            // The gradient is made inside the callback and set under the shifted transform, so it
            // moves with each wrapped copy. Crest parts above y0 take the full 0.55, since cairo
            // extends the end colours by default.
            cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y0 + 90);
            cairo_pattern_add_color_stop_rgba(g, 0, 0.50, 0.34, 0.18, 0.55);
            cairo_pattern_add_color_stop_rgba(g, 1, 0.50, 0.34, 0.18, 0.0);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            // Drops only this reference; the context holds its own while the pattern is its
            // source.
            cairo_pattern_destroy(g);
            cairo_new_path(cr);
            for (int i = 0; i <= 72; ++i) cairo_line_to(cr, W * i / 72, ridge(W * i / 72));
            for (int i = 72; i >= 0; --i) cairo_line_to(cr, W * i / 72, ridge(W * i / 72) - 50);
            cairo_close_path(cr);
            // The lit side mirrors the shaded one: clear at y0 - 60 and strongest at y0, next to
            // the crest.
            cairo_pattern_t* l = cairo_pattern_create_linear(0, y0 - 60, 0, y0);
            cairo_pattern_add_color_stop_rgba(l, 0, 0.86, 0.72, 0.48, 0.0);
            cairo_pattern_add_color_stop_rgba(l, 1, 0.86, 0.72, 0.48, 0.5);
            cairo_set_source(cr, l);
            cairo_fill(cr);
            cairo_pattern_destroy(l);
            cairo_new_path(cr);
            for (int i = 0; i <= 72; ++i) cairo_line_to(cr, W * i / 72, ridge(W * i / 72));
            Source(cr, Hex(0xe3c48a), 0.6);
            cairo_set_line_width(cr, 2.0);
            cairo_stroke(cr);
        });
    }
    // Rock outcrops with their shadows, and dry shrubs.
    for (int i = 0; i < 22; ++i) {
        double x = rng.Range(20, W - 20), y = rng.Range(0, H), r = rng.Range(10, 34);
        // Drawn once so the shadow and the rock get matching outlines; the lit patch and the
        // rubble count on from it.
        uint32_t s = rng.Next();
        Blob(cr, s, x + r * 0.35, y + r * 0.4, r * 1.1, r * 0.8, 0.3, Hex(0x5a3f22), 0.45, 9);
        Blob(cr, s, x, y, r, r * 0.8, 0.3, Hex(0x7d6650), 1.0, 9);
        Blob(cr, s + 1, x - r * 0.2, y - r * 0.2, r * 0.6, r * 0.45, 0.3, Hex(0xa08a70), 0.9, 8);
        if (r > 26)
            for (int k = 0; k < 4; ++k)
                Blob(cr, s + 2 + static_cast<uint32_t>(k), x + rng.Range(-2.0, 2.0) * r, y + rng.Range(-1.5, 1.5) * r,
                     r * 0.3, r * 0.25, 0.3, Hex(0x7d6650), 1.0, 7);
    }
    for (int i = 0; i < 30; ++i) {
        double x = rng.Range(0, W), y = rng.Range(0, H);
        Blob(cr, rng.Next(), x, y, 6, 5, 0.4, Hex(0x6e7a3a), 0.9, 8);
    }
}

void IceWorld(cairo_t* cr) {
    Rng rng(53);
    Fill(cr, Hex(0x173c5c));
    Speckle(cr, rng, 200, 20, 50, Hex(0x1f4d72), 0.4);
    // Snowy shelves along both sides.
    const Meander left{0, 35, 20, 10, 0.4, 1.7}, right{W, 30, 25, 12, 2.2, 0.8};
    Band(cr, left, 95, Hex(0x7fa6c2));
    Band(cr, left, 80, Hex(0xb9d0e0));
    Band(cr, right, 85, Hex(0x7fa6c2));
    Band(cr, right, 70, Hex(0xb9d0e0));
    // Floes: flat slabs with a submerged rim, a lit top and a few cracks.
    for (int i = 0; i < 34; ++i) {
        double x = rng.Range(110, W - 110), y = rng.Range(0, H), r = rng.Range(18, 60);
        uint32_t s = rng.Next();
        Blob(cr, s, x, y + 4, r * 1.15, r * 0.9, 0.35, Hex(0x4f8ab0), 0.7, 7);
        Blob(cr, s, x, y, r, r * 0.8, 0.35, Hex(0xaecbdd), 1.0, 7);
        Blob(cr, s + 1, x - r * 0.15, y - r * 0.15, r * 0.7, r * 0.5, 0.3, Hex(0xcfe2ee), 0.9, 7);
        if (r > 35) {
            WrappedNear(cr, y, r, [&] {
                // A separate generator seeded inside the callback gives every copy the same crack
                // and leaves the picture's own sequence untouched.
                Rng c(s + 5);
                cairo_move_to(cr, x - r * 0.5, y + c.Range(-r * 0.3, r * 0.3));
                cairo_line_to(cr, x + c.Range(-r * 0.2, r * 0.2), y + c.Range(-r * 0.2, r * 0.2));
                cairo_line_to(cr, x + r * 0.5, y + c.Range(-r * 0.3, r * 0.3));
                Source(cr, Hex(0x8fb6d0), 0.9);
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
            });
        }
    }
    // Snow drifts on the shelves and a fine snowfall.
    for (int i = 0; i < 40; ++i) {
        bool onLeft = i % 2 == 0;
        double y = rng.Range(0, H);
        // The limits of 50 and 40 beyond the centre lines lie inside the 80 and 70 half widths, so
        // drift centres stay on the snow. Where the left line falls below -50 the range runs
        // downward from 0, past the edge of the picture.
        double x = onLeft ? rng.Range(0, left.X(y) + 50) : rng.Range(right.X(y) - 40, W);
        Blob(cr, rng.Next(), x, y, rng.Range(10, 24), rng.Range(6, 12), 0.3, Hex(0x96b6cc), 0.6, 8);
    }
    Speckle(cr, rng, 200, 1, 2.2, Hex(0xffffff), 0.4);
}

void DesertIsland(cairo_t* cr) {
    Rng rng(67);
    Fill(cr, Hex(0x11648f));
    Speckle(cr, rng, 160, 30, 70, Hex(0x0d577e), 0.22);
    struct Isle {
        double x, y, rx, ry;
    };
    const Isle isles[] = {{180, 250, 110, 80}, {570, 640, 90, 120}, {210, 1030, 120, 75}};
    uint32_t seed = 900;
    for (const auto& is : isles) {
        // Reef shallows, foam, sand, inland grass, palms.
        Blob(cr, seed, is.x, is.y, is.rx * 1.55, is.ry * 1.55, 0.15, Hex(0x1f90a8), 0.85);
        // The shore layers share a seed and roughness and differ only in scale, so each ring
        // follows the coastline. For rx = 110 they are 170.5, 137.5, 116.6 and 110 wide from the
        // centre, painted from the outside in.
        Blob(cr, seed, is.x, is.y, is.rx * 1.25, is.ry * 1.25, 0.15, Hex(0x3fb8b8), 0.9);
        Blob(cr, seed, is.x, is.y, is.rx * 1.06, is.ry * 1.06, 0.15, Hex(0xdff4ee), 0.8);
        Blob(cr, seed, is.x, is.y, is.rx, is.ry, 0.15, Hex(0xd8c088));
        Blob(cr, seed + 1, is.x - is.rx * 0.05, is.y - is.ry * 0.05, is.rx * 0.6, is.ry * 0.55, 0.3,
             Hex(0x5f8f3a));
        for (int i = 0; i < 7; ++i) {
            double a = rng.Range(0, kTau), d = rng.Range(0.0, 0.55);
            double x = is.x + std::cos(a) * is.rx * d, y = is.y + std::sin(a) * is.ry * d;
            double r = rng.Range(12, 18);
            // A leaf tip lies about 1.1 r from the trunk, at most 20 pixels for r = 18, within the
            // reach of 24.
            WrappedNear(cr, y, r + 6, [&] {
                for (int k = 0; k < 6; ++k) {
                    cairo_save(cr);
                    cairo_translate(cr, x, y);
                    cairo_rotate(cr, k * kTau / 6 + i);
                    cairo_move_to(cr, 0, 0);
                    cairo_curve_to(cr, r * 0.4, -r * 0.3, r * 0.9, -r * 0.2, r * 1.1, r * 0.1);
                    cairo_curve_to(cr, r * 0.8, r * 0.1, r * 0.4, r * 0.2, 0, 0);
                    Source(cr, Hex(0x2f7a2a));
                    cairo_fill(cr);
                    cairo_restore(cr);
                }
                Disc(cr, x, y, 3);
                Source(cr, Hex(0x6a4a22));
                cairo_fill(cr);
            });
        }
        seed += 10;
    }
    // Little rocks and a boat wake of foam lines.
    for (int i = 0; i < 12; ++i) {
        double x = rng.Range(0, W), y = rng.Range(0, H);
        Blob(cr, rng.Next(), x, y, rng.Range(5, 10), rng.Range(4, 8), 0.3, Hex(0x5e6a6a), 1.0, 7);
    }
    for (int i = 0; i < 40; ++i) {
        double x = rng.Range(0, W), y = rng.Range(0, H), len = rng.Range(14, 36);
        WrappedNear(cr, y, 6, [&] {
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + len * 0.3, y - 4, x + len * 0.7, y - 4, x + len, y);
            Source(cr, Hex(0xcfeef6), 0.35);
            cairo_set_line_width(cr, 2.0);
            cairo_stroke(cr);
        });
    }
}

using Painter = void (*)(cairo_t*);
// The order must match Ids() and Names(), since all three are looked up with the same index.
const Painter kPainters[] = {Forest, Jungle, SkyIsland, Desert, IceWorld, DesertIsland};

// The drawing of world `index`'s ground, as the texture library paints it on its painters.
engine::TextureLibrary::Painter GroundPainter(size_t index) {
    // Copies the function pointer into the closure, so the job depends on nothing that could go
    // away before it runs. The index must be a valid position in kPainters.
    return [paint = kPainters[index]](engine::ImagePainter& p) { paint(p.cairo()); };
}

}  // namespace

const std::vector<std::string>& Ids() {
    // Built on the first call and kept until the program ends, so the returned reference may be
    // held.
    static const std::vector<std::string> ids = {"background/forest", "background/jungle",
                                                 "background/sky_island", "background/desert",
                                                 "background/ice_world", "background/desert_island"};
    return ids;
}

const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = {"FOREST", "JUNGLE", "SKY ISLAND",
                                                   "DESERT", "ICE WORLD", "DESERT ISLAND"};
    return names;
}

// Paints at once on the calling thread, without a texture library. The index counts from 0 and
// must be below 6, as it goes straight into the table.
engine::Bitmap Paint(int index) {
    engine::ImagePainter painter(kWidth, kHeight);
    kPainters[static_cast<size_t>(index)](painter.cairo());
    return painter.ToBitmap();
}

void Ensure(engine::TextureLibrary& textures, const std::string& id) {
    // An id the library already has is left alone, so repeated calls do not paint again. An id
    // that is not one of Ids() falls through the loop and nothing is registered.
    if (textures.Find(id) != engine::kNoSprite) return;
    const auto& ids = Ids();
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] != id) continue;
        textures.Paint(id, kWidth, kHeight, GroundPainter(i), static_cast<float>(kHeight) / 15.0f);
        return;
    }
}

void PaintAhead(engine::TextureLibrary& textures, int world) {
    const auto& ids = Ids();
    // Worlds count from 1 here, unlike the index of Paint: 1 is the forest and 6 the desert
    // island. Other numbers, such as 0 or the 7 after the last world, do nothing.
    if (world < 1 || world > static_cast<int>(ids.size())) return;
    const size_t i = static_cast<size_t>(world - 1);
    textures.PaintAhead(ids[i], kWidth, kHeight, GroundPainter(i));
}

void RegisterAll(engine::TextureLibrary& textures) {
    for (const std::string& id : Ids()) Ensure(textures, id);
}

}  // namespace Backgrounds
