/*
 * Paints the enemy sprites as cairo vector drawings and hands them to the texture library under
 * ids built from kind and part. Register walks the table from AllParts and, for each id not yet
 * held, passes a lambda that sets up design space and then runs the part's painter. The painters
 * share a small toolkit: Emit and the mirroring helpers append sub-paths, Hull strokes and fills
 * their union, and Fill and Line use up the current path. Call order matters, because a cairo
 * context has one current path and one source, and later paint covers earlier paint.
 */
#include "enemies/EnemyArt.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/scene/Transform.h"
#include "engine/render/ImagePainter.h"
#include "engine/render/TextureLibrary.h"

namespace {

constexpr double kPi = 3.14159265358979;

// Channels run from 0 to 1, the range cairo takes.
struct Rgb {
    double r, g, b;
};

// Splits 0xRRGGBB into channels: 0xff8a6a gives 255/255 = 1.0 red, 138/255, about 0.54, green and
// 106/255, about 0.42, blue.
constexpr Rgb Hex(unsigned v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

// Blends each channel in a straight line: t = 0 gives a, t = 1 gives b. t is not clamped, so a
// value outside 0 to 1 overshoots the two colours.
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Replaces the context's source, including a gradient set earlier, and leaves the current path
// alone.
void Source(cairo_t* cr, Rgb c, double a = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// Offsets run from 0 to 1 along the gradient. Cairo blends alpha as well as colour between
// neighbouring stops, so a last stop with alpha 0 makes a fade.
void Stop(cairo_pattern_t* p, double at, Rgb c, double a = 1.0) {
    cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, a);
}

struct Pt {
    double x, y;
};

// Every closed shape turns the same way, so overlapping parts fill as one union.
void Emit(cairo_t* cr, std::vector<Pt> pts) {
    // Sums twice the signed area, whose sign tells which way the outline turns. The points (0,0),
    // (1,0), (0,1) give 1 and are kept; listed backwards they give -1 and are reversed.
    double area = 0.0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Pt& a = pts[i];
        // The remainder joins the last point back to the first, since the closing edge counts in
        // the sum too.
        const Pt& b = pts[(i + 1) % pts.size()];
        area += a.x * b.y - b.x * a.y;
    }
    // Under cairo's default winding rule, sub-paths that turn opposite ways cancel where they
    // overlap and would leave a hole there. The list must not be empty, because front() is read
    // below.
    if (area < 0.0) std::reverse(pts.begin(), pts.end());
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts.front().x, pts.front().y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
}

// A closed outline symmetric about x = 0, given by its right half from the top down.
void Mirrored(cairo_t* cr, const std::vector<Pt>& half) {
    std::vector<Pt> all = half;
    // Climbs the left side from the last point, so both halves form one ring. Testing before the
    // decrement lets the unsigned index reach 0 without wrapping inside the body. Points at x = 0
    // come twice, which adds edges of no length and no area.
    for (size_t i = half.size(); i-- > 0;) all.push_back({-half[i].x, half[i].y});
    Emit(cr, std::move(all));
}

// Mirroring flips the turning direction of the left copy, and Emit turns it back, so both copies
// wind alike. The result is two separate sub-paths, where Mirrored makes one.
void BothSides(cairo_t* cr, const std::vector<Pt>& right) {
    Emit(cr, right);
    std::vector<Pt> left;
    for (const Pt& p : right) left.push_back({-p.x, p.y});
    Emit(cr, std::move(left));
}

// Cairo stores path points already transformed and keeps the path across a restore. The stretched
// matrix therefore shapes the circle but is gone before any stroke, so the line width stays even
// all round. The angle increases, which is the same turn Emit enforces, so ellipses and outlines
// join as one union. Neither radius may be 0, since that scale cannot be inverted.
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    // Without this, cairo would draw a line from the previous shape's current point to the start
    // of the arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
    cairo_restore(cr);
}

void Circle(cairo_t* cr, double x, double y, double r) { Ellipse(cr, x, y, r, r); }

// A regular polygon of n corners, the first straight down when `turn` is 0.
void Star(cairo_t* cr, double x, double y, int n, double outer, double inner, double turn = 0.0) {
    std::vector<Pt> pts;
    for (int i = 0; i < 2 * n; ++i) {
        // The starting angle of pi/2 points down because y grows downwards. Points come half a
        // corner apart, even ones on the outer radius and odd ones on the inner: n = 4 gives eight
        // points, 45 degrees apart.
        const double a = turn + kPi / 2 + i * kPi / n;
        const double r = i % 2 == 0 ? outer : inner;
        pts.push_back({x + r * std::cos(a), y + r * std::sin(a)});
    }
    Emit(cr, std::move(pts));
}

// Design units: origin in the middle of the picture, one unit half its width, +y down: the
// enemy's nose is at the bottom, facing the ship.
void DesignSpace(engine::ImagePainter& p) {
    cairo_t* cr = p.cairo();
    // The shift is in pixels, so it must come before the scale. Both axes then use half the width,
    // which keeps circles round: in a picture 128 pixels wide one unit is 64 pixels, and x = 0.5
    // lands on pixel 96.
    cairo_translate(cr, p.width() / 2.0, p.height() / 2.0);
    cairo_scale(cr, p.width() / 2.0, p.width() / 2.0);
    // Joins and caps are set once here and hold for the strokes of the painter that follows.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

// A kind's colours: hull from lit to shaded, the outline, the rim that keeps it readable on dark
// ground, and the glow of its eyes and vents.
struct Palette {
    Rgb light, mid, dark, outline, glow;
};

// The outline colour is derived: dark moved 65% of the way to black, which keeps 35% of each
// channel. A dark red of 138 becomes about 48.
Palette Pal(unsigned light, unsigned mid, unsigned dark, unsigned glow) {
    return {Hex(light), Hex(mid), Hex(dark), Mix(Hex(dark), Hex(0x000000), 0.65), Hex(glow)};
}

// One shape built from overlapping sub-paths: a dark halo, one outline round the union, a lit
// left flank and a shaded right one, the top lit and the bottom in shade. Light comes from the
// upper left, as on the ship.
void Hull(cairo_t* cr, const std::function<void()>& parts, const Palette& c, double outline = 0.05) {
    // The callback should only append sub-paths. Nothing clears the path first, so anything left
    // over from earlier drawing would be painted as part of this hull.
    parts();
    // Three strokes go from wide to narrow, each covering the middle of the one before, so the
    // wider ones remain as rims. The default 0.05 gives widths of 0.13, 0.075 and 0.05, of which
    // half lies outside the edge: 0.065, 0.0375 and 0.025.
    cairo_set_line_width(cr, outline * 2.6);
    Source(cr, Hex(0x000000), 0.3);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, outline * 1.5);
    Source(cr, c.glow, 0.35);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, outline);
    Source(cr, c.outline);
    cairo_stroke_preserve(cr);
    // The opaque fill must follow the strokes: it hides their inner halves and the seams between
    // overlapping parts, leaving one outline round the union. The gradient is fixed to design
    // space, not to the shape, so offset 0.4 is x = -0.18 and 0.5 is x = 0 for any hull.
    cairo_pattern_t* metal = cairo_pattern_create_linear(-0.9, 0.0, 0.9, 0.0);
    Stop(metal, 0.0, c.light);
    Stop(metal, 0.4, c.light);
    Stop(metal, 0.5, c.mid);
    Stop(metal, 0.64, c.mid);
    Stop(metal, 1.0, c.dark);
    cairo_set_source(cr, metal);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the source pattern, so the local one can be released
    // here.
    cairo_pattern_destroy(metal);
    // A translucent layer over the same path: white fades from 0.2 at y = -1 to nothing at y =
    // -0.1, then black grows to 0.3 at y = 1.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0.0, -1.0, 0.0, 1.0);
    Stop(shade, 0.0, Hex(0xffffff), 0.2);
    Stop(shade, 0.45, Hex(0xffffff), 0.0);
    Stop(shade, 1.0, Hex(0x000000), 0.3);
    cairo_set_source(cr, shade);
    // This call does not preserve the path, so the caller goes on with an empty one.
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
}

// Filling clears the path, so a shape that is to be filled and then stroked has to be appended
// again, as EyeBody does with its eyeball.
void Fill(cairo_t* cr, Rgb c, double a = 1.0) {
    Source(cr, c, a);
    cairo_fill(cr);
}

// Expects an empty current path, since whatever is there would be stroked too, and at least one
// point, since front() is read at once.
void Line(cairo_t* cr, std::vector<Pt> pts, double width, Rgb c, double a = 1.0) {
    cairo_move_to(cr, pts.front().x, pts.front().y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_set_line_width(cr, width);
    Source(cr, c, a);
    cairo_stroke(cr);
}

// The two sides are stroked one after the other, so where they meet on the axis a translucent
// colour is laid down twice and looks denser.
void MirroredLine(cairo_t* cr, const std::vector<Pt>& right, double width, Rgb c, double a = 1.0) {
    Line(cr, right, width, c, a);
    std::vector<Pt> left;
    for (const Pt& p : right) left.push_back({-p.x, p.y});
    Line(cr, left, width, c, a);
}

// A glowing eye or vent: dark socket, hot centre, a glint towards the light.
void Glowing(cairo_t* cr, double x, double y, double rx, double ry, Rgb glow) {
    // The socket is a quarter larger than the eye, and the difference shows as a dark rim: an eye
    // of 0.4 by 0.32 gets a socket of 0.5 by 0.4.
    Ellipse(cr, x, y, rx * 1.25, ry * 1.25);
    Fill(cr, Hex(0x0c0810));
    // The gradient is a circle with the larger radius, so the short side of a flat eye stops
    // before the darkest stop. At 0.4 by 0.3, the edge above the centre is at offset 0.75.
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0.0, x, y, std::max(rx, ry));
    Stop(g, 0.0, Hex(0xffffff));
    Stop(g, 0.35, glow);
    Stop(g, 1.0, Mix(glow, Hex(0x000000), 0.5));
    Ellipse(cr, x, y, rx, ry);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Ellipse(cr, x - rx * 0.35, y - ry * 0.4, rx * 0.25, ry * 0.25);
    Fill(cr, Hex(0xffffff), 0.8);
}

// A soft halo behind a core, so the part reads as light.
void Halo(cairo_t* cr, double r, Rgb glow, double a = 0.55) {
    // Alpha reaches 0 exactly at the circle's edge, so no rim shows. The painters that use the
    // halo call it first, so the core covers its bright middle. With r = 1.0 it just reaches the
    // picture's sides.
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
    Stop(g, 0.0, glow, a);
    Stop(g, 1.0, glow, 0.0);
    Circle(cr, 0, 0, r);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// A translucent membrane wing: veined, lit by its own colour.
void Membrane(cairo_t* cr, const std::vector<Pt>& outline, const Palette& c, double alpha) {
    // The outline is stroked before the fill, so the translucent fill also tints the inner half of
    // the line.
    Emit(cr, outline);
    cairo_set_line_width(cr, 0.05);
    Source(cr, c.outline, 0.9);
    cairo_stroke_preserve(cr);
    Source(cr, c.light, alpha);
    cairo_fill(cr);
    // Veins fan out from the first point, so an outline must start at the wing's root. The first
    // and last points get none: five points make three veins, four points make two.
    for (size_t i = 1; i + 1 < outline.size(); ++i)
        Line(cr, {outline.front(), outline[i]}, 0.02, c.outline, 0.6);
}

using PartPainter = void (*)(cairo_t*);

// The name ends up as the last piece of the sprite id, so it must match the part that callers pass
// to SpriteId.
struct Part {
    const char* name;
    int size;  // pixels across (and high)
    std::function<void(cairo_t*)> paint;
};

// ------------------------------------------------------------------------------------------
// Kind 1, the diver: a red dart with swept blades and an angry yellow eye.
const Palette kDiver = Pal(0xff8a6a, 0xe0402a, 0x8a1a12, 0xffe14a);

void DiverBody(cairo_t* cr) {
    Hull(cr, [cr] {
        // Six points for the right half become a ring of twelve, from the tail at y = -0.8 to the
        // nose at y = 0.94.
        Mirrored(cr, {{0.0, -0.8}, {0.14, -0.62}, {0.24, -0.1}, {0.2, 0.3}, {0.1, 0.62}, {0.0, 0.94}});
        BothSides(cr, {{0.16, -0.5}, {0.42, -0.78}, {0.3, -0.36}});
    }, kDiver);
    MirroredLine(cr, {{0.08, -0.5}, {0.12, 0.2}}, 0.025, kDiver.outline, 0.6);
    Glowing(cr, 0.0, 0.16, 0.11, 0.15, kDiver.glow);
}

// Only the right-hand wing is drawn, with its root at x = 0. The root thus sits at the picture's
// centre, and turning the picture about that point swings the wing from its root.
void DiverWing(cairo_t* cr) {
    Hull(cr, [cr] { Emit(cr, {{0.0, -0.12}, {0.72, -0.62}, {0.9, -0.56}, {0.4, 0.05}, {0.0, 0.18}}); }, kDiver);
    Line(cr, {{0.05, 0.0}, {0.7, -0.52}}, 0.04, kDiver.glow, 0.7);
}

void DiverCore(cairo_t* cr) {
    Halo(cr, 0.95, kDiver.glow);
    Glowing(cr, 0, 0, 0.5, 0.5, Hex(0xff6a2a));
}

// Kind 2, the scout: a violet saucer with an antenna and a glass dome.
const Palette kScout = Pal(0xc08cff, 0x8b4be0, 0x3e1680, 0x7dffea);

void ScoutBody(cairo_t* cr) {
    Hull(cr, [cr] {
        Ellipse(cr, 0, 0.05, 0.62, 0.34);
        // The antenna reaches down to y = -0.2, while the saucer's top is at 0.05 - 0.34 = -0.29.
        // The overlap of 0.09 lets Hull treat both as one shape.
        Mirrored(cr, {{0.0, -0.72}, {0.05, -0.7}, {0.05, -0.2}, {0.0, -0.2}});
    }, kScout);
    Circle(cr, 0.0, -0.74, 0.07);
    Fill(cr, kScout.glow);
    for (int i = -2; i <= 2; ++i) {
        // Five lights follow the curve of the rim: i = 0 sits at (0, 0.22) and i = 2 at (0.44,
        // 0.14), each step outwards rising by 0.04.
        Circle(cr, i * 0.22, 0.22 - std::abs(i) * 0.04, 0.05);
        Fill(cr, kScout.glow, 0.9);
    }
    Line(cr, {{-0.55, 0.06}, {0.55, 0.06}}, 0.03, kScout.outline, 0.7);
}

void ScoutWing(cairo_t* cr) {
    Hull(cr, [cr] { Ellipse(cr, 0.36, 0.0, 0.3, 0.14); }, kScout);
    Circle(cr, 0.5, 0.0, 0.06);
    Fill(cr, kScout.glow);
}

void ScoutCore(cairo_t* cr) {
    Halo(cr, 0.95, kScout.glow, 0.4);
    Ellipse(cr, 0, 0, 0.62, 0.5);
    Fill(cr, Hex(0x1a0c30));
    // The inner point is moved up and to the left while the outer circle stays centred, which
    // shifts the highlight towards the light. The point is about 0.28 from the centre, well inside
    // the radius of 0.6, so the gradient covers the whole dome.
    cairo_pattern_t* g = cairo_pattern_create_radial(-0.2, -0.2, 0.0, 0, 0, 0.6);
    Stop(g, 0.0, Hex(0xffffff));
    Stop(g, 0.3, kScout.glow);
    Stop(g, 1.0, Hex(0x20406a));
    Ellipse(cr, 0, 0, 0.55, 0.44);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Kind 3, the wisp: a teal crescent trailing two long tails.
const Palette kWisp = Pal(0x8ff0e0, 0x2fb8b0, 0x0e5a5a, 0xfff07a);

void WispBody(cairo_t* cr) {
    Hull(cr, [cr] {
        cairo_new_sub_path(cr);
        // The crescent's lower edge follows the large circle from 27 to 153 degrees. The upper
        // edge comes back along a smaller circle centred 0.22 higher, from 144 to 36 degrees.
        // Cairo bridges the two arcs with a straight line, and closing the path bridges the other
        // end.
        cairo_arc(cr, 0.0, -0.1, 0.6, 0.15 * kPi, 0.85 * kPi);
        cairo_arc_negative(cr, 0.0, -0.32, 0.5, 0.8 * kPi, 0.2 * kPi);
        cairo_close_path(cr);
        Circle(cr, 0.0, 0.2, 0.26);
    }, kWisp);
    MirroredLine(cr, {{0.2, 0.36}, {0.4, 0.26}}, 0.03, kWisp.outline, 0.5);
}

void WispWing(cairo_t* cr) {
    Hull(cr, [cr] {
        Emit(cr, {{0.0, -0.06}, {0.3, -0.3}, {0.62, -0.62}, {0.7, -0.58}, {0.4, -0.16}, {0.0, 0.08}});
    }, kWisp, 0.04);
    Line(cr, {{0.05, 0.0}, {0.62, -0.56}}, 0.05, kWisp.glow, 0.6);
}

void WispCore(cairo_t* cr) {
    Halo(cr, 0.95, kWisp.glow);
    Glowing(cr, 0, 0, 0.48, 0.48, kWisp.glow);
}

// Kind 4, the trident: a blue arrowhead whose three prongs are its guns.
const Palette kTrident = Pal(0x7ab8ff, 0x2f7fd6, 0x103a74, 0xffb23a);

void TridentBody(cairo_t* cr) {
    Hull(cr, [cr] {
        Mirrored(cr, {{0.0, -0.7}, {0.3, -0.55}, {0.44, -0.1}, {0.36, 0.3}, {0.22, 0.42}, {0.08, 0.44}, {0.0, 0.46}});
        // The middle prong starts at y = 0.3, inside the body that ends at 0.46, so no gap opens
        // between them.
        Mirrored(cr, {{0.0, 0.3}, {0.06, 0.34}, {0.06, 0.92}, {0.0, 0.96}});
        BothSides(cr, {{0.22, 0.3}, {0.3, 0.32}, {0.34, 0.78}, {0.27, 0.8}, {0.2, 0.4}});
    }, kTrident);
    for (double x : {-0.3, 0.0, 0.3}) {
        // The exact comparison holds because x comes straight from the literal 0.0. The middle
        // light sits lower, at 0.92, because its prong reaches 0.96 while the outer ones end near
        // 0.8.
        Circle(cr, x, x == 0.0 ? 0.92 : 0.78, 0.05);
        Fill(cr, kTrident.glow);
    }
    MirroredLine(cr, {{0.12, -0.5}, {0.3, -0.05}}, 0.025, kTrident.outline, 0.6);
}

void TridentWing(cairo_t* cr) {
    Hull(cr, [cr] { Emit(cr, {{0.0, -0.3}, {0.5, -0.4}, {0.6, -0.1}, {0.45, 0.12}, {0.0, 0.1}}); }, kTrident);
    Line(cr, {{0.08, -0.1}, {0.5, -0.16}}, 0.03, kTrident.glow, 0.6);
}

void TridentCore(cairo_t* cr) {
    Ellipse(cr, 0, 0, 0.7, 0.3);
    Fill(cr, Hex(0x0a1424));
    cairo_pattern_t* g = cairo_pattern_create_linear(-0.6, 0, 0.6, 0);
    // The ends are only 0.3 opaque, so the dark ellipse beneath shows through and the slit seems
    // to fade at both sides.
    Stop(g, 0.0, kTrident.glow, 0.3);
    Stop(g, 0.5, Hex(0xffffff));
    Stop(g, 1.0, kTrident.glow, 0.3);
    Ellipse(cr, 0, 0, 0.6, 0.18);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Kind 5, the bat: a small crimson body under two great scalloped wings.
const Palette kBat = Pal(0xe06a8a, 0xb02a4a, 0x4e0c20, 0xffe04a);

void BatBody(cairo_t* cr) {
    Hull(cr, [cr] {
        Ellipse(cr, 0, 0.05, 0.26, 0.42);
        BothSides(cr, {{0.08, -0.3}, {0.2, -0.6}, {0.22, -0.28}});
        Mirrored(cr, {{0.0, 0.3}, {0.1, 0.4}, {0.04, 0.62}, {0.0, 0.66}});
    }, kBat);
    for (double x : {-0.1, 0.1}) {
        Ellipse(cr, x, -0.06, 0.06, 0.045);
        Fill(cr, kBat.glow);
    }
}

void BatWing(cairo_t* cr) {
    const std::vector<Pt> edge = {{0.0, -0.22}, {0.35, -0.5}, {0.7, -0.56}, {0.95, -0.34}, {0.84, -0.18},
                                  {0.74, 0.0},  {0.6, -0.08}, {0.5, 0.12},  {0.36, 0.02}, {0.22, 0.2},
                                  {0.0, 0.16}};
    Hull(cr, [&] { Emit(cr, edge); }, kBat, 0.04);
    // The ribs end on three of the outline's own points, repeated here as numbers; if those points
    // in edge move, these must move with them.
    for (const Pt& tip : {Pt{0.95, -0.34}, Pt{0.74, 0.0}, Pt{0.5, 0.12}})
        Line(cr, {{0.02, -0.1}, tip}, 0.03, kBat.outline, 0.8);
}

void BatCore(cairo_t* cr) {
    Halo(cr, 0.95, kBat.glow, 0.45);
    Glowing(cr, 0, 0, 0.42, 0.42, Hex(0xff5a5a));
}

// Kind 6, the crab: a wide green shell, a gun in each claw.
const Palette kCrab = Pal(0x9be070, 0x5dbb3a, 0x1e5a14, 0xff4ad2);

void CrabBody(cairo_t* cr) {
    Hull(cr, [cr] {
        Mirrored(cr, {{0.0, -0.52}, {0.38, -0.46}, {0.58, -0.2}, {0.56, 0.16}, {0.34, 0.42}, {0.0, 0.5}});
        BothSides(cr, {{0.3, 0.3}, {0.44, 0.56}, {0.36, 0.6}, {0.22, 0.4}});
        BothSides(cr, {{0.5, -0.1}, {0.68, 0.0}, {0.7, 0.2}, {0.52, 0.1}});
    }, kCrab);
    MirroredLine(cr, {{0.1, -0.4}, {0.3, -0.1}, {0.3, 0.2}}, 0.03, kCrab.outline, 0.5);
    for (double x : {-0.16, 0.16}) {
        // The stalks lean outwards: from x = 0.16 at the shell to 0.16 * 1.3 = 0.208 at the eye.
        // The eye is drawn after its stalk and hides the end.
        Line(cr, {{x, 0.2}, {x * 1.3, 0.52}}, 0.06, kCrab.outline);
        Glowing(cr, x * 1.3, 0.56, 0.07, 0.07, kCrab.glow);
    }
}

void CrabWing(cairo_t* cr) {
    Hull(cr, [cr] {
        // An arm and two pincers overlap near x = 0.4 to 0.5 and so get one shared outline. The
        // light below them sits between the two pincer tips.
        Emit(cr, {{0.0, -0.1}, {0.4, -0.14}, {0.52, 0.1}, {0.44, 0.2}, {0.0, 0.12}});
        Emit(cr, {{0.4, 0.0}, {0.62, 0.0}, {0.72, 0.3}, {0.66, 0.62}, {0.56, 0.64}, {0.6, 0.34}, {0.5, 0.18}});
        Emit(cr, {{0.46, 0.12}, {0.5, 0.44}, {0.44, 0.64}, {0.38, 0.6}, {0.4, 0.3}});
    }, kCrab);
    Circle(cr, 0.52, 0.68, 0.06);
    Fill(cr, kCrab.glow);
}

void CrabCore(cairo_t* cr) {
    Halo(cr, 0.9, kCrab.glow, 0.35);
    Glowing(cr, 0, 0, 0.4, 0.32, kCrab.glow);
}

// Kind 7, the lancer: a steel lance pointing at the ship, stub fins, a red visor.
const Palette kLancer = Pal(0xd8dee8, 0x9aa4b8, 0x3a4152, 0xff3a3a);

void LancerBody(cairo_t* cr) {
    Hull(cr, [cr] {
        Mirrored(cr, {{0.0, -0.72}, {0.24, -0.6}, {0.3, -0.2}, {0.2, 0.2}, {0.08, 0.5}, {0.0, 0.98}});
        BothSides(cr, {{0.24, -0.5}, {0.4, -0.76}, {0.46, -0.7}, {0.32, -0.3}});
    }, kLancer);
    MirroredLine(cr, {{0.04, 0.3}, {0.0, 0.9}}, 0.02, Hex(0xffffff), 0.7);
    // The visor is a thin bright line over a thick dark one. Round caps add half the width at each
    // end, so the dark line reaches 0.23 and the bright one 0.175, which leaves a dark border all
    // round.
    Line(cr, {{-0.18, -0.16}, {0.18, -0.16}}, 0.1, Hex(0x20080a));
    Line(cr, {{-0.15, -0.16}, {0.15, -0.16}}, 0.05, kLancer.glow);
}

void LancerWing(cairo_t* cr) {
    Hull(cr, [cr] { Emit(cr, {{0.0, -0.2}, {0.36, -0.34}, {0.5, -0.2}, {0.44, 0.0}, {0.0, 0.14}}); }, kLancer);
}

void LancerCore(cairo_t* cr) {
    Halo(cr, 0.95, kLancer.glow, 0.5);
    Glowing(cr, 0, 0, 0.36, 0.36, kLancer.glow);
}

// Kind 8, the beetle: an ochre shell split down the middle, wing cases that open to drop.
const Palette kBeetle = Pal(0xf0d070, 0xd6a83a, 0x6a4a10, 0x5a9bff);

void BeetleBody(cairo_t* cr) {
    Hull(cr, [cr] {
        Ellipse(cr, 0, 0.0, 0.44, 0.56);
        Mirrored(cr, {{0.0, 0.4}, {0.16, 0.5}, {0.2, 0.7}, {0.06, 0.62}, {0.0, 0.56}});
        BothSides(cr, {{0.1, -0.5}, {0.22, -0.78}, {0.26, -0.74}, {0.2, -0.46}});
    }, kBeetle);
    Line(cr, {{0.0, -0.5}, {0.0, 0.5}}, 0.035, kBeetle.outline);
    for (double y : {-0.2, 0.1}) MirroredLine(cr, {{0.12, y}, {0.32, y + 0.08}}, 0.025, kBeetle.outline, 0.5);
}

void BeetleWing(cairo_t* cr) {
    Hull(cr, [cr] {
        cairo_new_sub_path(cr);
        // The arc covers the right half of a circle, from straight up to straight down. Closing it
        // draws the straight edge along x = 0, the side on which the case hinges.
        cairo_arc(cr, 0.0, 0.0, 0.46, -0.5 * kPi, 0.5 * kPi);
        cairo_close_path(cr);
    }, kBeetle);
    for (double y : {-0.2, 0.0, 0.2}) {
        Circle(cr, 0.24, y, 0.04);
        Fill(cr, kBeetle.outline, 0.6);
    }
}

void BeetleCore(cairo_t* cr) {
    Halo(cr, 0.9, kBeetle.glow, 0.45);
    Glowing(cr, 0, 0, 0.38, 0.3, kBeetle.glow);
}

// Kind 9, the ring: an azure torus with satellites round a bright core.
const Palette kRing = Pal(0x9ad8ff, 0x3a9ae0, 0x103a6a, 0xfff07a);

void RingBody(cairo_t* cr) {
    Hull(cr, [cr] {
        cairo_new_sub_path(cr);
        // The hole depends on direction: the outer circle runs forwards and the inner one
        // backwards, so their windings cancel inside radius 0.36. These circles must not go
        // through Ellipse or Emit, which would make both turn the same way and fill the hole.
        cairo_arc(cr, 0, 0, 0.6, 0, 2 * kPi);
        cairo_close_path(cr);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, 0, 0, 0.36, 2 * kPi, 0);
        cairo_close_path(cr);
    }, kRing);
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4;
        // Eight lights stand 45 degrees apart on radius 0.48, midway between the edges at 0.36 and
        // 0.6.
        Circle(cr, 0.48 * std::cos(a), 0.48 * std::sin(a), 0.04);
        Fill(cr, kRing.glow, 0.9);
    }
}

void RingWing(cairo_t* cr) {
    Hull(cr, [cr] { Emit(cr, {{0.0, -0.06}, {0.2, -0.1}, {0.3, 0.0}, {0.2, 0.1}, {0.0, 0.06}}); }, kRing);
    Circle(cr, 0.3, 0.0, 0.09);
    Fill(cr, kRing.glow);
}

void RingCore(cairo_t* cr) {
    Halo(cr, 1.0, kRing.glow, 0.6);
    Glowing(cr, 0, 0, 0.46, 0.46, kRing.glow);
}

// Kind 10, the jelly: a pink bell over swaying tentacles.
const Palette kJelly = Pal(0xffb0e0, 0xe060b0, 0x6a1a5a, 0xb6ff5a);

void JellyBody(cairo_t* cr) {
    Hull(cr, [cr] {
        cairo_new_sub_path(cr);
        // From pi to 2 pi is the upper half of the circle, because y grows downwards. It ends at x
        // = 0.56, which is where the hem begins.
        cairo_arc(cr, 0, 0.05, 0.56, kPi, 2 * kPi);
        for (int i = 0; i <= 6; ++i) {
            // The hem runs back from right to left in seven points, with the odd ones hanging
            // lower: i = 0 is (0.56, 0.05), i = 3 is (0, 0.2) and i = 6 is (-0.56, 0.05).
            const double x = 0.56 - i * (1.12 / 6.0);
            cairo_line_to(cr, x, i % 2 == 0 ? 0.05 : 0.2);
        }
        cairo_close_path(cr);
    }, kJelly);
    for (double x : {-0.3, 0.0, 0.3}) {
        Ellipse(cr, x, -0.24 + std::abs(x) * 0.2, 0.08, 0.12);
        Fill(cr, Hex(0xffffff), 0.35);
    }
}

void JellyWing(cairo_t* cr) {
    cairo_move_to(cr, 0.0, 0.0);
    cairo_curve_to(cr, 0.2, 0.3, -0.1, 0.6, 0.12, 0.92);
    cairo_set_line_width(cr, 0.13);
    Source(cr, kJelly.outline);
    // One curve is stroked twice, dark at 0.13 and then light at 0.07, which leaves a dark border
    // of 0.03 on each side. The first stroke must preserve the path for the second.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 0.07);
    Source(cr, kJelly.light);
    cairo_stroke(cr);
    Circle(cr, 0.12, 0.92, 0.06);
    Fill(cr, kJelly.glow);
}

void JellyCore(cairo_t* cr) {
    Halo(cr, 1.0, kJelly.glow, 0.5);
    Glowing(cr, 0, 0, 0.4, 0.4, kJelly.glow);
}

// Kind 11, the mine: a spiked brown rock with a blinking red heart.
const Palette kMine = Pal(0xb8987a, 0x8a6a4a, 0x3a2a1a, 0xff3a2a);

void MineBody(cairo_t* cr) {
    Hull(cr, [cr] {
        Star(cr, 0, 0, 8, 0.7, 0.42, 0.2);
        // The disc of 0.46 is wider than the star's inner radius of 0.42, so it rounds off the
        // valleys and only the spikes stand out.
        Circle(cr, 0, 0, 0.46);
    }, kMine);
    for (const Pt& p : {Pt{-0.2, -0.18}, Pt{0.22, -0.1}, Pt{-0.1, 0.24}, Pt{0.18, 0.22}}) {
        Circle(cr, p.x, p.y, 0.06);
        Fill(cr, kMine.outline, 0.5);
    }
}

void MineCore(cairo_t* cr) {
    Halo(cr, 1.0, kMine.glow, 0.7);
    Glowing(cr, 0, 0, 0.4, 0.4, kMine.glow);
}

// Kind 12, the mantis: a lime thorax with two scythe arms, each a gun.
const Palette kMantis = Pal(0xcfff7a, 0x9acd32, 0x3a5a10, 0xff4a8a);

void MantisBody(cairo_t* cr) {
    Hull(cr, [cr] {
        // The segments overlap in a chain: the first ends at y = -0.06 and the second starts at
        // -0.14, reaching 0.26, past the third's start at 0.16.
        Ellipse(cr, 0, -0.36, 0.2, 0.3);
        Ellipse(cr, 0, 0.06, 0.24, 0.2);
        Mirrored(cr, {{0.0, 0.16}, {0.2, 0.24}, {0.26, 0.42}, {0.12, 0.5}, {0.0, 0.52}});
    }, kMantis);
    for (double x : {-0.15, 0.15}) Glowing(cr, x, 0.34, 0.09, 0.11, kMantis.glow);
    Line(cr, {{0.0, -0.6}, {0.0, -0.1}}, 0.03, kMantis.outline, 0.6);
}

void MantisWing(cairo_t* cr) {
    Hull(cr, [cr] {
        Emit(cr, {{0.0, -0.06}, {0.5, -0.18}, {0.56, -0.08}, {0.1, 0.08}});
        Emit(cr, {{0.46, -0.16}, {0.7, -0.1}, {0.84, 0.2}, {0.8, 0.62}, {0.72, 0.64}, {0.72, 0.24}, {0.56, 0.0}});
    }, kMantis, 0.04);
    Line(cr, {{0.72, 0.1}, {0.78, 0.58}}, 0.025, Hex(0xffffff), 0.7);
}

void MantisCore(cairo_t* cr) {
    Halo(cr, 1.0, kMantis.glow, 0.5);
    Glowing(cr, 0, 0, 0.36, 0.36, kMantis.glow);
}

// Kind 13, the squid: an orange mantle with side fins, tentacles trailing to the ship.
const Palette kSquid = Pal(0xffc08a, 0xff8a3a, 0x7a3010, 0x7dd8ff);

void SquidBody(cairo_t* cr) {
    Hull(cr, [cr] {
        Mirrored(cr, {{0.0, -0.8}, {0.18, -0.6}, {0.3, -0.2}, {0.3, 0.16}, {0.2, 0.3}, {0.0, 0.32}});
        // Five tentacles start inside the mantle and spread out. For i = 2 the root is at x = 0.2,
        // the tip at 0.2 * 1.6 = 0.32, and its y is 0.82 - 0.2 = 0.62; the middle one reaches
        // 0.82.
        for (int i = -2; i <= 2; ++i) {
            const double x = i * 0.1;
            Emit(cr, {{x - 0.05, 0.2}, {x + 0.05, 0.2}, {x * 1.6 + 0.02, 0.82 - std::abs(i) * 0.1}, {x * 1.6 - 0.02, 0.82 - std::abs(i) * 0.1}});
        }
    }, kSquid, 0.045);
    for (double y : {-0.5, -0.3}) MirroredLine(cr, {{0.06, y}, {0.2, y + 0.1}}, 0.025, kSquid.outline, 0.5);
}

void SquidWing(cairo_t* cr) {
    Hull(cr, [cr] { Emit(cr, {{0.0, -0.3}, {0.36, -0.4}, {0.3, -0.06}, {0.0, 0.06}}); }, kSquid);
}

void SquidCore(cairo_t* cr) {
    Halo(cr, 0.9, kSquid.glow, 0.45);
    Glowing(cr, 0, 0, 0.4, 0.46, kSquid.glow);
}

// Kind 14, the carrier: a wide slate hull with two launch bays and engine nacelles.
const Palette kCarrier = Pal(0xb0a8e0, 0x6b5fa8, 0x241c48, 0x7dff9a);

void CarrierBody(cairo_t* cr) {
    Hull(cr, [cr] {
        Mirrored(cr, {{0.0, -0.62}, {0.3, -0.58}, {0.52, -0.34}, {0.56, 0.2}, {0.42, 0.46}, {0.2, 0.52}, {0.0, 0.6}});
    }, kCarrier);
    for (double x : {-0.3, 0.3}) {
        // Each bay is a lit rectangle over a larger dark one, which leaves a frame of 0.03 at the
        // sides and 0.04 above and below.
        cairo_rectangle(cr, x - 0.12, 0.22, 0.24, 0.2);
        Fill(cr, Hex(0x0c0a18));
        cairo_rectangle(cr, x - 0.09, 0.26, 0.18, 0.12);
        Fill(cr, kCarrier.glow, 0.8);
    }
    MirroredLine(cr, {{0.12, -0.5}, {0.4, -0.3}, {0.44, 0.1}}, 0.025, kCarrier.outline, 0.6);
    Line(cr, {{0.0, -0.5}, {0.0, 0.1}}, 0.03, kCarrier.outline, 0.6);
}

void CarrierWing(cairo_t* cr) {
    Hull(cr, [cr] {
        Emit(cr, {{0.0, -0.12}, {0.3, -0.16}, {0.34, 0.1}, {0.0, 0.14}});
        // The pod spans x = 0.28 to 0.56 and the strut ends at 0.34, so they overlap and share one
        // outline.
        Ellipse(cr, 0.42, 0.0, 0.14, 0.34);
    }, kCarrier);
    Ellipse(cr, 0.42, -0.32, 0.08, 0.04);
    Fill(cr, kCarrier.glow);
}

void CarrierCore(cairo_t* cr) {
    Halo(cr, 0.9, kCarrier.glow, 0.4);
    cairo_rectangle(cr, -0.5, -0.22, 1.0, 0.44);
    Fill(cr, Hex(0x0c0a18));
    cairo_rectangle(cr, -0.42, -0.12, 0.84, 0.24);
    Fill(cr, kCarrier.glow);
}

// Kind 15, the fang: a heavy red fighter, two fangs either side of its gun.
const Palette kFang = Pal(0xff7a6a, 0xc8302a, 0x501010, 0xffd24a);

void FangBody(cairo_t* cr) {
    Hull(cr, [cr] {
        Mirrored(cr, {{0.0, -0.66}, {0.26, -0.6}, {0.4, -0.2}, {0.36, 0.24}, {0.2, 0.46}, {0.0, 0.5}});
        BothSides(cr, {{0.1, 0.36}, {0.22, 0.4}, {0.16, 0.82}});
    }, kFang);
    // The muzzle is drawn after the hull so that it lies on top. Centred at y = 0.48 against a
    // hull that ends at 0.5, it juts out past the edge.
    Circle(cr, 0.0, 0.48, 0.08);
    Fill(cr, Hex(0x1a0606));
    Circle(cr, 0.0, 0.48, 0.05);
    Fill(cr, kFang.glow);
    MirroredLine(cr, {{0.1, -0.5}, {0.26, 0.1}}, 0.03, kFang.outline, 0.6);
}

void FangWing(cairo_t* cr) {
    Hull(cr, [cr] { Emit(cr, {{0.0, -0.3}, {0.5, 0.1}, {0.66, 0.44}, {0.56, 0.5}, {0.3, 0.3}, {0.0, 0.2}}); }, kFang);
    Line(cr, {{0.1, -0.1}, {0.56, 0.38}}, 0.035, kFang.glow, 0.6);
}

void FangCore(cairo_t* cr) {
    Halo(cr, 0.95, kFang.glow, 0.5);
    Glowing(cr, 0, 0, 0.42, 0.3, kFang.glow);
}

// Kind 16, the spreader: a broad blue hull with four gun ports in a row and side pods.
const Palette kSpreader = Pal(0x8aa8ff, 0x2f5fd0, 0x0c2060, 0xff7ad2);

void SpreaderBody(cairo_t* cr) {
    Hull(cr, [cr] {
        Mirrored(cr, {{0.0, -0.5}, {0.4, -0.44}, {0.54, -0.1}, {0.5, 0.28}, {0.3, 0.44}, {0.0, 0.46}});
    }, kSpreader);
    for (double x : {-0.3, -0.1, 0.1, 0.3}) {
        // Each port takes two circles, because Fill clears the path after the first; the dark one
        // shows as a ring 0.025 wide round the light.
        Circle(cr, x, 0.32, 0.065);
        Fill(cr, Hex(0x080c20));
        Circle(cr, x, 0.32, 0.04);
        Fill(cr, kSpreader.glow);
    }
    MirroredLine(cr, {{0.0, -0.4}, {0.3, -0.3}, {0.44, 0.0}}, 0.025, kSpreader.outline, 0.6);
}

void SpreaderWing(cairo_t* cr) {
    Hull(cr, [cr] {
        Emit(cr, {{0.0, -0.1}, {0.3, -0.12}, {0.3, 0.12}, {0.0, 0.14}});
        Ellipse(cr, 0.44, 0.04, 0.16, 0.4);
    }, kSpreader);
    Circle(cr, 0.44, 0.38, 0.05);
    Fill(cr, kSpreader.glow);
}

void SpreaderCore(cairo_t* cr) {
    Halo(cr, 0.9, kSpreader.glow, 0.45);
    Glowing(cr, 0, 0, 0.44, 0.34, kSpreader.glow);
}

// Kind 17, the hive: an amber honeycomb on buzzing wings, a cluster of glowing eggs.
const Palette kHive = Pal(0xffd870, 0xe0a020, 0x6a4006, 0xff5a3a);

void HiveBody(cairo_t* cr) {
    // Three corners at 0.64 alternate with three at about 0.55, so the star comes out as a
    // six-sided body rather than a spiky one.
    Hull(cr, [cr] { Star(cr, 0, 0, 3, 0.64, 0.64 * std::cos(kPi / 6), kPi / 6); }, kHive);
    for (int ring = 0; ring < 2; ++ring)
        for (int i = 0; i < (ring == 0 ? 1 : 6); ++i) {
            // Seven cells: ring 0 is a single cell at the centre, where r is 0 and the angle has
            // no effect, and ring 1 puts six cells 60 degrees apart at a distance of 0.32.
            const double a = i * kPi / 3 + kPi / 6;
            const double r = ring * 0.32;
            Star(cr, r * std::cos(a), r * std::sin(a), 3, 0.15, 0.15 * std::cos(kPi / 6), kPi / 6);
            cairo_set_line_width(cr, 0.03);
            Source(cr, kHive.outline, 0.7);
            cairo_stroke_preserve(cr);
            Fill(cr, Hex(0x000000), 0.12);
        }
}

void HiveWing(cairo_t* cr) {
    Membrane(cr, {{0.0, 0.0}, {0.3, -0.5}, {0.62, -0.6}, {0.7, -0.4}, {0.4, -0.04}}, kHive, 0.45);
    Membrane(cr, {{0.0, 0.0}, {0.46, 0.16}, {0.58, 0.36}, {0.4, 0.4}}, kHive, 0.4);
}

void HiveCore(cairo_t* cr) {
    Halo(cr, 1.0, kHive.glow, 0.5);
    for (const Pt& p : {Pt{0, -0.2}, Pt{-0.2, 0.14}, Pt{0.2, 0.14}}) Glowing(cr, p.x, p.y, 0.2, 0.2, kHive.glow);
}

// Kind 18, the eye: a purple eyeball behind armoured lids, tendrils below.
const Palette kEye = Pal(0xd09aff, 0x9040c0, 0x3a1050, 0xff3a6a);

void EyeBody(cairo_t* cr) {
    Hull(cr, [cr] {
        Circle(cr, 0, 0, 0.54);
        BothSides(cr, {{0.3, -0.44}, {0.62, -0.6}, {0.5, -0.3}});
    }, kEye);
    Circle(cr, 0, 0.04, 0.38);
    Fill(cr, Hex(0xf4eaff));
    // The circle is appended again because Fill has just cleared it. The line straddles the edge,
    // covering radii 0.36 to 0.40.
    Circle(cr, 0, 0.04, 0.38);
    cairo_set_line_width(cr, 0.04);
    Source(cr, kEye.outline);
    cairo_stroke(cr);
    MirroredLine(cr, {{0.06, -0.3}, {0.2, -0.2}}, 0.02, Hex(0xff3a6a), 0.6);
}

void EyeWing(cairo_t* cr) {
    cairo_move_to(cr, 0.0, 0.0);
    cairo_curve_to(cr, 0.3, 0.1, 0.1, 0.5, 0.36, 0.8);
    cairo_set_line_width(cr, 0.12);
    Source(cr, kEye.outline);
    // The same curve is stroked again at half the width, so the path has to survive this stroke; a
    // border of 0.03 stays visible on each side.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 0.06);
    Source(cr, kEye.mid);
    cairo_stroke(cr);
}

void EyeCore(cairo_t* cr) {
    Halo(cr, 1.0, kEye.glow, 0.5);
    Circle(cr, 0, 0, 0.56);
    Fill(cr, Mix(kEye.glow, Hex(0x400010), 0.3));
    Circle(cr, 0, 0, 0.28);
    Fill(cr, Hex(0x0a0006));
    Circle(cr, -0.16, -0.18, 0.12);
    Fill(cr, Hex(0xffffff), 0.9);
}

// Kind 19, the hydra: a green body with three heads on their necks.
const Palette kHydra = Pal(0x7ae0a0, 0x30a060, 0x0c4020, 0xffe04a);

void HydraBody(cairo_t* cr) {
    Hull(cr, [cr] {
        Ellipse(cr, 0, -0.2, 0.46, 0.36);
        BothSides(cr, {{0.3, -0.4}, {0.56, -0.62}, {0.44, -0.24}});
    }, kHydra);
    for (double y : {-0.36, -0.16}) MirroredLine(cr, {{0.1, y}, {0.32, y + 0.06}}, 0.025, kHydra.outline, 0.5);
}

void HydraHead(cairo_t* cr) {
    Hull(cr, [cr] {
        // The neck runs from y = -0.9 to -0.2 and the head starts at -0.34, so they merge. The
        // picture's centre falls inside the head, not at the top of the neck.
        Emit(cr, {{-0.12, -0.9}, {0.12, -0.9}, {0.16, -0.2}, {-0.16, -0.2}});
        Mirrored(cr, {{0.0, -0.34}, {0.3, -0.2}, {0.34, 0.2}, {0.16, 0.56}, {0.0, 0.66}});
    }, kHydra);
    for (double x : {-0.14, 0.14}) Glowing(cr, x, 0.1, 0.08, 0.1, kHydra.glow);
    Circle(cr, 0, 0.5, 0.07);
    Fill(cr, Hex(0x1a0a04));
}

void HydraCore(cairo_t* cr) {
    Halo(cr, 0.95, kHydra.glow, 0.4);
    Glowing(cr, 0, 0, 0.36, 0.36, kHydra.glow);
}

// Kind 20, the arrowhead: a sharp silver delta with a red core.
const Palette kArrow = Pal(0xf4f6fa, 0xc0c8d8, 0x505a6c, 0xff2a3a);

void ArrowBody(cairo_t* cr) {
    Hull(cr, [cr] {
        Mirrored(cr, {{0.0, -0.5}, {0.16, -0.46}, {0.62, 0.3}, {0.56, 0.4}, {0.2, 0.26}, {0.0, 0.7}});
    }, kArrow);
    MirroredLine(cr, {{0.1, -0.3}, {0.46, 0.28}}, 0.025, kArrow.outline, 0.6);
    Line(cr, {{0.0, -0.4}, {0.0, 0.6}}, 0.02, kArrow.outline, 0.5);
}

void ArrowWing(cairo_t* cr) {
    Hull(cr, [cr] { Emit(cr, {{0.0, -0.1}, {0.2, -0.44}, {0.28, -0.4}, {0.14, 0.04}}); }, kArrow, 0.04);
    Line(cr, {{0.06, -0.06}, {0.22, -0.38}}, 0.03, kArrow.glow, 0.7);
}

void ArrowCore(cairo_t* cr) {
    Halo(cr, 1.0, kArrow.glow, 0.6);
    // The larger dark star is painted first and remains visible as a border round the glowing one.
    Star(cr, 0, 0, 4, 0.5, 0.2);
    Fill(cr, Hex(0x200408));
    Star(cr, 0, 0, 4, 0.38, 0.14);
    Fill(cr, kArrow.glow);
    Circle(cr, 0, 0, 0.12);
    Fill(cr, Hex(0xffffff));
}

// Kind 21, the comet: an ice-blue crystal with flames streaming back.
const Palette kComet = Pal(0xd8f4ff, 0x60b8ff, 0x10406e, 0xff5ad0);

void CometBody(cairo_t* cr) {
    Hull(cr, [cr] {
        Mirrored(cr, {{0.0, -0.56}, {0.22, -0.3}, {0.32, 0.1}, {0.16, 0.44}, {0.0, 0.62}});
        BothSides(cr, {{0.18, -0.1}, {0.46, -0.3}, {0.3, 0.16}});
    }, kComet);
    MirroredLine(cr, {{0.0, -0.5}, {0.2, 0.0}, {0.0, 0.56}}, 0.02, Hex(0xffffff), 0.7);
}

void CometWing(cairo_t* cr) {
    // The flame is filled without an outline and fades along its length. Its tip at (0.34, -0.92)
    // lies just beyond the gradient's end, so it is fully transparent there and shows no hard
    // edge.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0.3, -0.9);
    Stop(g, 0.0, kComet.glow, 0.9);
    Stop(g, 1.0, kComet.light, 0.0);
    cairo_move_to(cr, 0.0, 0.1);
    cairo_curve_to(cr, 0.3, -0.1, 0.1, -0.5, 0.34, -0.92);
    cairo_curve_to(cr, 0.0, -0.5, 0.1, -0.2, -0.06, -0.04);
    cairo_close_path(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void CometCore(cairo_t* cr) {
    Halo(cr, 1.0, Hex(0xffffff), 0.7);
    // The turn of 45 degrees puts the four points on the diagonals instead of straight up, down
    // and sideways.
    Star(cr, 0, 0, 4, 0.5, 0.16, kPi / 4);
    Fill(cr, Hex(0xffffff));
    Glowing(cr, 0, 0, 0.2, 0.2, kComet.glow);
}

// Kind 22, the bomber: a fat olive fuselage with a bomb bay and long engine wings.
const Palette kBomber = Pal(0xb8c878, 0x6a7a3a, 0x283014, 0xff8a1a);

void BomberBody(cairo_t* cr) {
    Hull(cr, [cr] {
        Ellipse(cr, 0, 0, 0.3, 0.64);
        Mirrored(cr, {{0.0, -0.6}, {0.24, -0.66}, {0.34, -0.8}, {0.0, -0.84}});
    }, kBomber);
    cairo_rectangle(cr, -0.14, -0.1, 0.28, 0.4);
    Fill(cr, Hex(0x100c04));
    for (double y : {-0.04, 0.08, 0.2}) {
        // Three bars of height 0.05 stand 0.12 apart, from y = -0.04 to 0.25, inside the bay that
        // spans -0.1 to 0.3.
        cairo_rectangle(cr, -0.1, y, 0.2, 0.05);
        Fill(cr, kBomber.glow, 0.8);
    }
    Glowing(cr, 0, 0.48, 0.1, 0.08, kBomber.glow);
}

void BomberWing(cairo_t* cr) {
    Hull(cr, [cr] {
        Emit(cr, {{0.0, -0.2}, {0.9, -0.12}, {0.92, 0.02}, {0.0, 0.14}});
        Ellipse(cr, 0.52, 0.0, 0.1, 0.24);
    }, kBomber);
    Ellipse(cr, 0.52, -0.22, 0.07, 0.04);
    Fill(cr, kBomber.glow);
}

void BomberCore(cairo_t* cr) {
    Halo(cr, 0.9, kBomber.glow, 0.5);
    Glowing(cr, 0, 0, 0.36, 0.28, kBomber.glow);
}

// Kind 23, the nest: a red-brown organic sack with pores and a maw that opens.
const Palette kNest = Pal(0xe08a6a, 0xa0402a, 0x401408, 0xffea6a);

void NestBody(cairo_t* cr) {
    Hull(cr, [cr] {
        cairo_new_sub_path(cr);
        for (int i = 0; i <= 24; ++i) {
            const double a = i * 2 * kPi / 24;
            // The radius swings five times round the outline, between 0.51 and 0.61. At i = 6 the
            // angle is 90 degrees and the sine term is 1, so the point is 0.61 * 1.05, about 0.64,
            // below the centre. The angle only increases, so the outline already turns the way
            // Emit would make it.
            const double r = 0.56 + 0.05 * std::sin(a * 5);
            if (i == 0)
                cairo_move_to(cr, r * std::cos(a), r * std::sin(a) * 1.05);
            else
                cairo_line_to(cr, r * std::cos(a), r * std::sin(a) * 1.05);
        }
        cairo_close_path(cr);
    }, kNest);
    for (const Pt& p : {Pt{-0.3, -0.3}, Pt{0.3, -0.26}, Pt{-0.36, 0.1}, Pt{0.34, 0.14}, Pt{0.0, -0.42}}) {
        Ellipse(cr, p.x, p.y, 0.08, 0.06);
        Fill(cr, Hex(0x1a0604));
        Ellipse(cr, p.x, p.y, 0.04, 0.03);
        Fill(cr, kNest.glow, 0.8);
    }
}

void NestWing(cairo_t* cr) {
    cairo_move_to(cr, 0.0, 0.0);
    cairo_curve_to(cr, 0.3, -0.2, 0.5, 0.2, 0.7, -0.1);
    cairo_set_line_width(cr, 0.14);
    Source(cr, kNest.outline);
    // Dark at 0.14 under brown at 0.08 leaves an edge of 0.03 on both sides of the feeler.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 0.08);
    Source(cr, kNest.mid);
    cairo_stroke(cr);
}

void NestCore(cairo_t* cr) {
    Halo(cr, 1.0, kNest.glow, 0.55);
    Star(cr, 0, 0, 5, 0.5, 0.3);
    Fill(cr, Hex(0x1a0604));
    Glowing(cr, 0, 0, 0.26, 0.26, kNest.glow);
}

// Kind 24, the whirl: a magenta hub under three spinning blades.
const Palette kWhirl = Pal(0xff8ad8, 0xd03090, 0x500c38, 0x7affea);

void WhirlBody(cairo_t* cr) {
    Hull(cr, [cr] {
        Circle(cr, 0, 0, 0.42);
        Mirrored(cr, {{0.0, 0.3}, {0.16, 0.36}, {0.1, 0.6}, {0.0, 0.66}});
    }, kWhirl);
    Circle(cr, 0, 0, 0.3);
    cairo_set_line_width(cr, 0.04);
    Source(cr, kWhirl.outline, 0.8);
    cairo_stroke(cr);
    Circle(cr, 0.0, 0.58, 0.06);
    Fill(cr, kWhirl.glow);
}

void WhirlBlade(cairo_t* cr) {
    Hull(cr, [cr] {
        // The blade reaches x = 0.94. With the outline at 0.04 the widest stroke adds 0.052 and
        // ends at 0.992, just inside the picture; the default 0.05 would add 0.065 and be cut off.
        Emit(cr, {{0.0, -0.08}, {0.5, -0.2}, {0.92, -0.08}, {0.94, 0.04}, {0.5, 0.1}, {0.0, 0.08}});
    }, kWhirl, 0.04);
    Line(cr, {{0.3, -0.06}, {0.86, -0.04}}, 0.03, kWhirl.glow, 0.7);
}

void WhirlCore(cairo_t* cr) {
    Halo(cr, 1.0, kWhirl.glow, 0.5);
    Glowing(cr, 0, 0, 0.4, 0.4, kWhirl.glow);
}

// Kind 25, the dragonfly: a long teal body, two pairs of glassy wings, a gun at each shoulder.
const Palette kDragonfly = Pal(0x8af0d0, 0x20b090, 0x084a3a, 0xffb23a);

void DragonflyBody(cairo_t* cr) {
    Hull(cr, [cr] {
        // Thorax, waist and tail overlap in turn, so Hull draws one continuous outline.
        Ellipse(cr, 0, 0.34, 0.2, 0.22);
        Ellipse(cr, 0, 0.0, 0.16, 0.2);
        Mirrored(cr, {{0.0, -0.16}, {0.09, -0.2}, {0.07, -0.9}, {0.0, -0.94}});
    }, kDragonfly);
    for (double y : {-0.4, -0.6, -0.8}) Line(cr, {{-0.08, y}, {0.08, y}}, 0.025, kDragonfly.outline, 0.7);
    for (double x : {-0.12, 0.12}) Glowing(cr, x, 0.42, 0.08, 0.08, kDragonfly.glow);
}

void DragonflyWing(cairo_t* cr) {
    Membrane(cr, {{0.0, 0.0}, {0.3, -0.16}, {0.86, -0.2}, {0.94, -0.08}, {0.5, 0.08}}, kDragonfly, 0.35);
}

void DragonflyWing2(cairo_t* cr) {
    Membrane(cr, {{0.0, 0.0}, {0.3, 0.14}, {0.8, 0.24}, {0.86, 0.12}, {0.46, -0.06}}, kDragonfly, 0.3);
}

void DragonflyCore(cairo_t* cr) {
    Halo(cr, 1.0, kDragonfly.glow, 0.45);
    Glowing(cr, 0, 0, 0.34, 0.34, kDragonfly.glow);
}

// Kind 26, the wasp: a yellow and black striped abdomen, a stinger, glassy wings.
const Palette kWasp = Pal(0xfff07a, 0xf0c020, 0x6a4a04, 0xff3a2a);

void WaspBody(cairo_t* cr) {
    // Kept apart from Hull because it only builds the path. The abdomen is its first ellipse, and
    // the clip below repeats the same numbers, so the two must change together.
    auto shape = [cr] {
        Ellipse(cr, 0, -0.32, 0.28, 0.42);
        Ellipse(cr, 0, 0.22, 0.2, 0.18);
        Mirrored(cr, {{0.0, -0.7}, {0.06, -0.72}, {0.02, -0.92}, {0.0, -0.96}});
    };
    Hull(cr, shape, kWasp);
    // A clip can only shrink until the saved state returns. Without this save and the restore
    // after the stripes, the eyes would be cut to the abdomen as well.
    cairo_save(cr);
    Ellipse(cr, 0, -0.32, 0.28, 0.42);
    cairo_clip(cr);
    for (double y : {-0.56, -0.36, -0.16}) {
        // The bands are 0.8 wide, more than the abdomen's 0.56, and the clip trims them to its
        // curve.
        cairo_rectangle(cr, -0.4, y, 0.8, 0.09);
        Fill(cr, Hex(0x1a1204), 0.9);
    }
    cairo_restore(cr);
    for (double x : {-0.1, 0.1}) Glowing(cr, x, 0.3, 0.07, 0.08, kWasp.glow);
}

void WaspWing(cairo_t* cr) {
    Membrane(cr, {{0.0, 0.0}, {0.2, -0.4}, {0.6, -0.62}, {0.74, -0.5}, {0.44, -0.06}}, kWasp, 0.4);
}

void WaspCore(cairo_t* cr) {
    Halo(cr, 1.0, kWasp.glow, 0.5);
    Glowing(cr, 0, 0, 0.38, 0.38, kWasp.glow);
}

// A part's picture: the painter draws in design space around the pivot at the centre.
struct KindParts {
    TypeEnemy kind;
    std::vector<Part> parts;
};

const std::vector<KindParts>& AllParts() {
    // A function's static is initialised once, on the first call, even if threads race to it;
    // later calls return the same table.
    static const std::vector<KindParts> all = [] {
        auto parts = [](std::initializer_list<std::pair<const char*, PartPainter>> list, int body = 128,
                        int core = 48) {
            std::vector<Part> out;
            for (const auto& [name, paint] : list) {
                // Viewing the name as a string_view makes the comparisons below test the text, not
                // the pointer.
                const std::string_view n = name;
                // Sizes go by name: core takes the core size, head is 72, and any other name takes
                // the body size. Kind 5 passes 128 and 32, so its body and wing are 128 pixels and
                // its core 32.
                const int size = n == "core" ? core : n == "head" ? 72 : body;
                out.push_back({name, size, paint});
            }
            return out;
        };
        using T = TypeEnemy;
        // Register needs no change for a new kind; a row here is enough. The number of parts is
        // free: kind 11 has two and kind 25 has four.
        return std::vector<KindParts>{
            {T::enemy1, parts({{"body", DiverBody}, {"wing", DiverWing}, {"core", DiverCore}})},
            {T::enemy2, parts({{"body", ScoutBody}, {"wing", ScoutWing}, {"core", ScoutCore}})},
            {T::enemy3, parts({{"body", WispBody}, {"wing", WispWing}, {"core", WispCore}})},
            {T::enemy4, parts({{"body", TridentBody}, {"wing", TridentWing}, {"core", TridentCore}})},
            {T::enemy5, parts({{"body", BatBody}, {"wing", BatWing}, {"core", BatCore}}, 128, 32)},
            {T::enemy6, parts({{"body", CrabBody}, {"wing", CrabWing}, {"core", CrabCore}})},
            {T::enemy7, parts({{"body", LancerBody}, {"wing", LancerWing}, {"core", LancerCore}}, 128, 36)},
            {T::enemy8, parts({{"body", BeetleBody}, {"wing", BeetleWing}, {"core", BeetleCore}})},
            {T::enemy9, parts({{"body", RingBody}, {"wing", RingWing}, {"core", RingCore}})},
            {T::enemy10, parts({{"body", JellyBody}, {"wing", JellyWing}, {"core", JellyCore}})},
            {T::enemy11, parts({{"body", MineBody}, {"core", MineCore}})},
            {T::enemy12, parts({{"body", MantisBody}, {"wing", MantisWing}, {"core", MantisCore}}, 128, 36)},
            {T::enemy13, parts({{"body", SquidBody}, {"wing", SquidWing}, {"core", SquidCore}}, 128, 40)},
            {T::enemy14, parts({{"body", CarrierBody}, {"wing", CarrierWing}, {"core", CarrierCore}})},
            {T::enemy15, parts({{"body", FangBody}, {"wing", FangWing}, {"core", FangCore}})},
            {T::enemy16, parts({{"body", SpreaderBody}, {"wing", SpreaderWing}, {"core", SpreaderCore}})},
            {T::enemy17, parts({{"body", HiveBody}, {"wing", HiveWing}, {"core", HiveCore}})},
            {T::enemy18, parts({{"body", EyeBody}, {"wing", EyeWing}, {"core", EyeCore}})},
            {T::enemy19, parts({{"body", HydraBody}, {"head", HydraHead}, {"core", HydraCore}})},
            {T::enemy20, parts({{"body", ArrowBody}, {"wing", ArrowWing}, {"core", ArrowCore}})},
            {T::enemy21, parts({{"body", CometBody}, {"wing", CometWing}, {"core", CometCore}})},
            {T::enemy22, parts({{"body", BomberBody}, {"wing", BomberWing}, {"core", BomberCore}})},
            {T::enemy23, parts({{"body", NestBody}, {"wing", NestWing}, {"core", NestCore}})},
            {T::enemy24, parts({{"body", WhirlBody}, {"blade", WhirlBlade}, {"core", WhirlCore}})},
            {T::enemy25, parts({{"body", DragonflyBody}, {"wing", DragonflyWing}, {"wing2", DragonflyWing2},
                                {"core", DragonflyCore}})},
            {T::enemy26, parts({{"body", WaspBody}, {"wing", WaspWing}, {"core", WaspCore}})},
        };
    }();
    return all;
}

}  // namespace

namespace EnemyArt {

// Register builds its ids here, so a caller that uses the same function with a part name from the
// table gets the id under which the picture was painted.
std::string SpriteId(TypeEnemy kind, std::string_view part) {
    std::string id = "enemy/";
    id += ToString(kind);
    id += "/";
    id += part;
    return id;
}

void Register(engine::TextureLibrary& textures) {
    for (const KindParts& kind : AllParts())
        for (const Part& part : kind.parts) {
            const std::string id = SpriteId(kind.kind, part.name);
            // An id the library already holds keeps its picture, so one registered earlier under
            // the same id takes precedence over the drawing here.
            if (textures.Find(id) != engine::kNoSprite) continue;
            // The painter is copied into the lambda, which therefore does not refer to the loop
            // variable. DesignSpace has to run first, because the painters' coordinates mean
            // nothing in raw pixels.
            textures.Paint(id, part.size, part.size, [paint = part.paint](engine::ImagePainter& p) {
                DesignSpace(p);
                paint(p.cairo());
            }, kPixelsPerUnit);
        }
}

}  // namespace EnemyArt
