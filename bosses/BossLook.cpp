/*
 * Draws the bosses' pictures in code with cairo and puts them in a texture library under ids such
 * as "boss1/hull". RegisterArt leads through one Register per boss to art::Register, which hands
 * the library a pixel size and a callback that sets up field units and runs the part's drawing
 * function. The drawing functions share one cairo context: shape helpers add outlines to its
 * current path, and a following fill, stroke or clip uses that path up. What is painted later
 * covers what came before, so the order of the calls is the order of the layers.
 */
#include "bosses/BossLook.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/ImagePainter.h"
#include "engine/render/TextureLibrary.h"

using engine::ImagePainter;

namespace {

// --- the bosses' own art: field units, origin at the picture's centre, +y up ---

namespace art {

constexpr double kPi = 3.14159265358979;

struct Rgb {
    double r, g, b;
};

// Splits 0xRRGGBB into channels of 0..1, the range cairo takes. 0xffd36a gives r = 255/255 = 1.0,
// g = 211/255 = 0.83 and b = 106/255 = 0.42. Bits above the lowest 24 are dropped.
constexpr Rgb Hex(unsigned v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

// Straight blend of each channel: t = 0 gives a, t = 1 gives b, and 0.5 lands halfway. t is not
// clamped, so a value outside 0..1 would leave the colour range.
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Replaces the context's source, including a gradient set before it. The colour stays in force
// until the next source is set, which is why a gradient has to be set right before its own fill.
void Src(cairo_t* cr, Rgb c, double a = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }
void Stop(cairo_pattern_t* p, double at, Rgb c, double a = 1.0) {
    cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, a);
}

struct Pt {
    double x, y;
};

// After this a drawing function works in field units, line widths included: a stroke of 0.04 is
// 0.04 * kPixelsPerUnit pixels wide. Round joins and caps become the default here, so open lines
// reach half their width past their end points.
void FieldSpace(ImagePainter& p) {
    cairo_t* cr = p.cairo();
    // The translation has to come before the scale, since its numbers are pixels. In the other
    // order they would be read as field units and throw the origin far off the picture.
    cairo_translate(cr, p.width() / 2.0, p.height() / 2.0);
    // The negative y factor turns cairo's downward axis up, so (0, 1) lands one unit above the
    // centre.
    cairo_scale(cr, BossLook::kPixelsPerUnit, -BossLook::kPixelsPerUnit);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

// Every closed shape turns the way cairo's arcs do, so overlapping parts fill as one union.
void Poly(cairo_t* cr, std::vector<Pt> pts) {
    // The shoelace sum gives twice the signed area, and its sign tells which way the outline
    // turns. With +y up, (0,0), (1,0), (0,1) sums to 1: counterclockwise, the way cairo_arc runs
    // here. pts must hold at least one point, because front() is read below.
    double area = 0.0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Pt& a = pts[i];
        const Pt& b = pts[(i + 1) % pts.size()];
        area += a.x * b.y - b.x * a.y;
    }
    // Cairo's default fill rule counts windings, so two overlapping shapes turning opposite ways
    // would cancel to zero and leave a hole. Turning the negative ones round lets callers list
    // points in either direction.
    if (area < 0.0) std::reverse(pts.begin(), pts.end());
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts.front().x, pts.front().y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
}

// A closed outline symmetric about x = 0, given by its right half from the top down.
void Mirror(cairo_t* cr, const std::vector<Pt>& half) {
    // Goes down the right side as given and back up the left. The half {0,1}, {1,0}, {0,-1} yields
    // a diamond whose sum in Poly is -4, so Poly reverses it. Points on x = 0 occur twice, which
    // adds edges of zero length and changes nothing.
    std::vector<Pt> all = half;
    // The index is tested and then lowered in one step, so the unsigned counter visits half.size()
    // - 1 down to 0 and the loop ends before a wrapped value is used.
    for (size_t i = half.size(); i-- > 0;) all.push_back({-half[i].x, half[i].y});
    Poly(cr, std::move(all));
}

// The same shape on the right (as given) and mirrored on the left.
void Both(cairo_t* cr, const std::vector<Pt>& right) {
    Poly(cr, right);
    // Negating x also flips the direction of the outline; Poly turns it back, so both copies wind
    // alike and can join other shapes in one path.
    std::vector<Pt> left;
    for (const Pt& p : right) left.push_back({-p.x, p.y});
    Poly(cr, std::move(left));
}

void Oval(cairo_t* cr, double x, double y, double rx, double ry) {
    // A unit circle is laid down under a stretched transform. Restoring the transform before
    // anything is stroked keeps the line width even all round, while the path survives because
    // cairo does not keep it in the saved state. rx and ry must not be zero, as a scale of zero
    // puts the context in an error state.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    // Without a fresh sub-path the arc would be joined by a straight line to the last point of
    // whatever shape is already in the path.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
    cairo_restore(cr);
}

// Paints what has been gathered in the current path and clears it, so the next shape starts from
// an empty one.
void Fill(cairo_t* cr, Rgb c, double a = 1.0) {
    Src(cr, c, a);
    cairo_fill(cr);
}

// Draws an open line through pts, which must not be empty. Outlines still waiting in the path
// would be stroked along with it, so the path has to be used up before this is called.
void Stroke(cairo_t* cr, std::vector<Pt> pts, double width, Rgb c, double a = 1.0) {
    cairo_move_to(cr, pts.front().x, pts.front().y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_set_line_width(cr, width);
    Src(cr, c, a);
    cairo_stroke(cr);
}

// Makes two separate strokes. When a < 1, a line that begins on x = 0 gets two coats where the
// round ends of its halves meet.
void StrokeBoth(cairo_t* cr, const std::vector<Pt>& right, double width, Rgb c, double a = 1.0) {
    Stroke(cr, right, width, c, a);
    std::vector<Pt> left;
    for (const Pt& p : right) left.push_back({-p.x, p.y});
    Stroke(cr, left, width, c, a);
}

// The tones Plate builds a body from. The drawing functions also pick single tones as flat colours
// for seams, ribs and sockets, so changing one here shifts those details too.
struct Metal {
    Rgb light;    // the lit upper left
    Rgb mid;
    Rgb dark;     // the shaded lower right
    Rgb outline;
    Rgb rim;      // a thin bright edge that keeps the body readable on dark ground
};

// A plate built from the path `parts` draws: outlined once as one silhouette, filled with a
// metal gradient lit from the upper left, and shaded toward its lower edge.
void Plate(cairo_t* cr, const std::function<void()>& parts, const Metal& m, double reach = 2.0) {
    // parts must only add outlines, not paint or clear them, because five coats are laid on the
    // same path. The strokes go widest first and the opaque fill then hides their inner halves,
    // along with the seams where shapes overlap. What stays visible outside the edge is the
    // outline to 0.02, the rim to 0.0325 and the shadow to 0.06, so a picture needs that much room
    // around its shape.
    parts();
    cairo_set_line_width(cr, 0.12);
    Src(cr, Hex(0x000000), 0.3);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 0.065);
    Src(cr, m.rim, 0.5);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 0.04);
    Src(cr, m.outline);
    cairo_stroke_preserve(cr);
    // reach should be about the half width of the shape. With 1.2 the light end sits at (-1.2,
    // 0.72) and the dark end at (1.2, -0.72); a small shape with a large reach would stay inside
    // the flat middle band between 0.4 and 0.62 and look unlit.
    cairo_pattern_t* metal = cairo_pattern_create_linear(-reach, reach * 0.6, reach, -reach * 0.6);
    Stop(metal, 0.0, m.light);
    Stop(metal, 0.4, m.mid);
    Stop(metal, 0.62, m.mid);
    Stop(metal, 1.0, m.dark);
    cairo_set_source(cr, metal);
    cairo_fill_preserve(cr);
    // The context holds its own reference to its source, so this gives up just the one made here;
    // leaving it out would leak a pattern per plate.
    cairo_pattern_destroy(metal);
    // A second, translucent coat over the metal. With reach = 2 it runs from y = 1.4 to y = -1.4:
    // white fades out by y = 1.4 - 0.45 * 2.8 = 0.14, and below that the black grows to 0.35.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0.0, reach * 0.7, 0.0, -reach * 0.7);
    Stop(shade, 0.0, Hex(0xffffff), 0.16);
    Stop(shade, 0.45, Hex(0xffffff), 0.0);
    Stop(shade, 1.0, Hex(0x000000), 0.35);
    cairo_set_source(cr, shade);
    // This fill does not preserve the path, so Plate leaves an empty one behind for the details
    // that follow.
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
}

// A clip can only shrink until the state is restored. Callers therefore save the context first and
// restore it after the details, or the later layers would be cut to this shape as well. The path
// is used up here.
void Clip(cairo_t* cr, const std::function<void()>& parts) {
    parts();
    cairo_clip(cr);
}

// A glowing disc: white hot at its heart, `color` toward its rim, fading out.
void Glow(cairo_t* cr, double x, double y, double r, Rgb color, double a = 1.0) {
    // The last stop keeps the hue and drops the opacity to zero, so the rim of the disc leaves no
    // visible edge. `a` scales the whole glow. The current path must be empty, since the disc is
    // added to it and everything in it gets filled.
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0.0, x, y, r);
    Stop(g, 0.0, Hex(0xffffff), a);
    Stop(g, 0.25, Mix(color, Hex(0xffffff), 0.5), a);
    Stop(g, 0.6, color, a * 0.7);
    Stop(g, 1.0, color, 0.0);
    Oval(cr, x, y, r, r);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// An eye or lens: a dark socket, a glowing iris, a slit and a glint.
void Eye(cairo_t* cr, double x, double y, double r, Rgb iris, bool slit) {
    Oval(cr, x, y, r, r);
    Fill(cr, Hex(0x0c0612));
    // The gradient starts a little below the centre, as +y is up, which puts the hottest spot low
    // in the iris. It runs to 0.9 r but the iris is cut at 0.82 r, so the darkest tone is
    // approached and not quite reached. For r = 0.4 the iris is 0.328 wide from its centre.
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y - r * 0.15, 0.0, x, y, r * 0.9);
    Stop(g, 0.0, Hex(0xffffff));
    Stop(g, 0.3, Mix(iris, Hex(0xffffff), 0.45));
    Stop(g, 0.75, iris);
    Stop(g, 1.0, Mix(iris, Hex(0x000000), 0.6));
    Oval(cr, x, y, r * 0.82, r * 0.82);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    if (slit) {
        Oval(cr, x, y, r * 0.14, r * 0.55);
        Fill(cr, Hex(0x12040a), 0.85);
    }
    Oval(cr, x - r * 0.32, y + r * 0.34, r * 0.17, r * 0.12);
    Fill(cr, Hex(0xffffff), 0.8);
}

void Rivets(cairo_t* cr, Pt from, Pt to, int count, double r, Rgb c) {
    for (int i = 0; i < count; ++i) {
        // Both ends get a rivet: four from x = 0.95 to 1.45 sit at 0.95, 1.12, 1.28 and 1.45. A
        // single one goes to the middle, which also avoids dividing by zero, and a count of zero
        // draws nothing.
        const double t = count > 1 ? static_cast<double>(i) / (count - 1) : 0.5;
        Oval(cr, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, r, r);
        Fill(cr, c, 0.8);
    }
}

// One picture to paint. Its size is the full extent centred on the origin, so a width of 3.9 shows
// x from -1.95 to 1.95 and anything drawn past that is cut off. draw gets a context that is
// already in field units.
struct Part {
    const char* id;
    float width, height;  // field units
    std::function<void(cairo_t*)> draw;
};

void Register(engine::TextureLibrary& textures, const Part& part) {
    // An id the library already knows is left as it is, so registering again neither repaints nor
    // replaces a picture.
    if (textures.Find(part.id) != engine::kNoSprite) return;
    // Rounding to the nearest pixel keeps a float product that falls just under a whole number
    // from losing one. The callback holds its own copy of draw, so it does not depend on the Part,
    // which callers pass as a temporary.
    textures.Paint(part.id, static_cast<int>(std::lround(part.width * BossLook::kPixelsPerUnit)),
                   static_cast<int>(std::lround(part.height * BossLook::kPixelsPerUnit)),
                   [draw = part.draw](ImagePainter& p) {
                       FieldSpace(p);
                       draw(p.cairo());
                   },
                   BossLook::kPixelsPerUnit);
}

// --- shared by every boss ---

void SoftGlow(cairo_t* cr) {
    // White throughout, with just the opacity falling off, so that the colour can come from the
    // sprite. The disc ends at 0.5, inside the 0.64 half width of "boss/glow".
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 0.5);
    Stop(g, 0.0, Hex(0xffffff), 1.0);
    Stop(g, 0.3, Hex(0xffffff), 0.55);
    Stop(g, 0.65, Hex(0xffffff), 0.15);
    Stop(g, 1.0, Hex(0xffffff), 0.0);
    Oval(cr, 0, 0, 0.5, 0.5);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// A bubble of hexagons, bright at its rim: tinted by whoever shows it.
void ShieldBubble(cairo_t* cr) {
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1.0);
    Stop(g, 0.0, Hex(0xffffff), 0.04);
    Stop(g, 0.7, Hex(0xffffff), 0.12);
    Stop(g, 0.92, Hex(0xffffff), 0.55);
    Stop(g, 1.0, Hex(0xffffff), 0.0);
    Oval(cr, 0, 0, 1.0, 1.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The cells are drawn as a full grid and cut to a circle just inside the bubble's edge. The
    // restore further down lifts the clip before the highlight is painted.
    cairo_save(cr);
    Oval(cr, 0, 0, 0.97, 0.97);
    cairo_clip(cr);
    const double r = 0.16;
    const double w = r * std::sqrt(3.0);
    // Rows are 1.5 * 0.16 = 0.24 apart and columns 0.277, which is how hexagons with a corner on
    // top pack. Seven steps each way reach past the bubble's radius on both axes.
    for (int row = -7; row <= 7; ++row)
        for (int col = -7; col <= 7; ++col) {
            // Odd rows shift by half a column. In C++ -3 % 2 is -1, which still counts as true, so
            // the rows below the centre shift just like those above.
            const double cx = col * w + (row % 2 ? w / 2 : 0.0);
            const double cy = row * r * 1.5;
            const double d = std::sqrt(cx * cx + cy * cy);
            if (d > 1.05) continue;
            std::vector<Pt> hex;
            for (int i = 0; i < 6; ++i) {
                // Starting at 30 degrees puts the second corner at 90, straight up. The factor
                // 0.92 shrinks each cell, leaving gaps of about 0.277 * 0.08 = 0.022 between
                // facing edges, slightly more than the 0.018 line, so neighbouring lines stay
                // apart.
                const double a = kPi / 6 + i * kPi / 3;
                hex.push_back({cx + r * 0.92 * std::cos(a), cy + r * 0.92 * std::sin(a)});
            }
            Poly(cr, hex);
            cairo_set_line_width(cr, 0.018);
            // The opacity grows with the square of the distance: 0.12 at the centre, 0.23 halfway
            // out and 0.57 at d = 1. This keeps whatever is behind the middle of the bubble
            // readable.
            Src(cr, Hex(0xffffff), 0.12 + 0.45 * d * d);
            cairo_stroke(cr);
        }
    cairo_restore(cr);
    Oval(cr, -0.35, 0.45, 0.28, 0.14);
    Fill(cr, Hex(0xffffff), 0.25);
}

void Spark(cairo_t* cr) {
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        // Steps of 45 degrees turn a star of four rays, so turns 0 and 2 nearly coincide, as do 1
        // and 3. The upright rays are opaque, and the diagonal ones get two coats of 0.5, about
        // 0.75 together.
        cairo_rotate(cr, i * kPi / 4);
        Mirror(cr, {{0, 0.5}, {0.04, 0.05}, {0.5, 0}, {0.04, -0.05}, {0, -0.5}});
        Fill(cr, Hex(0xffffff), i % 2 ? 0.5 : 1.0);
        cairo_restore(cr);
    }
    SoftGlow(cr);
}

// A ball of plasma: white heart, a tinted body, a darker skin (tinted by the sprite colour).
void PlasmaBall(cairo_t* cr, double r) {
    // The inner end of the gradient is moved up and left of the ball's centre, which sets the
    // white heart off-centre like a lit sphere. From 0.85 outward the skin fades to nothing, so
    // the ball has no hard edge.
    cairo_pattern_t* g = cairo_pattern_create_radial(-r * 0.2, r * 0.2, 0, 0, 0, r);
    Stop(g, 0.0, Hex(0xffffff));
    Stop(g, 0.45, Hex(0xf4f4f4));
    Stop(g, 0.85, Hex(0xb8b8b8));
    Stop(g, 1.0, Hex(0x808080), 0.0);
    Oval(cr, 0, 0, r, r);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

}  // namespace art

// --- Boss 1, the bastion: a violet armoured fortress with folding blade wings, a three-pronged
// crown that calls the rain, and one great magenta eye ---

namespace boss1 {

using namespace art;

// The values go by Metal's field order: light, mid, dark, outline, rim. All five have the same
// type, so a swapped pair would compile and just look wrong.
const Metal kArmour{Hex(0xb79cf0), Hex(0x6a44c4), Hex(0x2c1664), Hex(0x12062a), Hex(0xe8d4ff)};
const Metal kDark{Hex(0x6d5a9c), Hex(0x3b2a70), Hex(0x1a0e3a), Hex(0x0a0418), Hex(0xb49cff)};
const Rgb kGold = Hex(0xffd36a);
const Rgb kHot = Hex(0xff4fa0);

// The right half of the outline, starting and ending on x = 0 so that Mirror closes it cleanly.
// The widest point, 1.82, plus the 0.06 that Plate's shadow adds gives 1.88, inside the 1.95 half
// width that "boss1/hull" is registered with.
const std::vector<Pt> kHull = {{0.0, 1.22}, {0.85, 1.22}, {1.42, 0.92}, {1.82, 0.32}, {1.68, -0.36},
                               {1.08, -0.9}, {0.55, -1.12}, {0.0, -1.26}};

void Hull(cairo_t* cr) {
    auto hull = [cr] { Mirror(cr, kHull); };
    Plate(cr, hull, kArmour);
    // One outline serves as both plate and clip, so the details may overrun it freely: the keel
    // goes down to y = -1.3 while the hull ends at -1.26.
    cairo_save(cr);
    Clip(cr, hull);
    // A dark keel down the middle and the bays either side of it.
    Mirror(cr, {{0.0, 1.22}, {0.32, 1.22}, {0.5, 0.4}, {0.42, -0.6}, {0.0, -1.3}});
    Fill(cr, kDark.mid, 0.9);
    Both(cr, {{0.62, 0.86}, {1.28, 0.72}, {1.56, 0.28}, {1.12, 0.1}, {0.7, 0.3}});
    Fill(cr, kDark.dark, 0.55);
    Both(cr, {{0.7, -0.05}, {1.4, -0.2}, {1.05, -0.7}, {0.62, -0.75}});
    Fill(cr, kArmour.light, 0.22);
    // Gold trim along the shoulders and the keel.
    StrokeBoth(cr, {{0.32, 1.18}, {0.85, 1.18}, {1.4, 0.9}, {1.78, 0.32}}, 0.05, kGold, 0.9);
    StrokeBoth(cr, {{0.34, 1.0}, {0.5, 0.4}, {0.44, -0.58}, {0.1, -1.1}}, 0.03, kGold, 0.7);
    StrokeBoth(cr, {{0.6, -0.82}, {1.05, -0.62}, {1.5, -0.22}}, 0.025, kDark.outline, 0.6);
    Rivets(cr, {0.95, 0.62}, {1.45, 0.38}, 4, 0.03, kGold);
    Rivets(cr, {-0.95, 0.62}, {-1.45, 0.38}, 4, 0.03, kGold);
    // Vents that glow in the keel.
    for (int i = 0; i < 4; ++i) {
        // Four slots at y = 0.7, 0.5, 0.3 and 0.1, with opacity rising from 0.55 to 0.85, so they
        // burn brighter toward the eye.
        cairo_rectangle(cr, -0.16, 0.7 - i * 0.2, 0.32, 0.07);
        Fill(cr, kHot, 0.55 + 0.1 * i);
    }
    cairo_restore(cr);
    // The socket the eye sits in.
    Oval(cr, 0.0, -0.55, 0.56, 0.5);
    Fill(cr, kDark.outline);
    Oval(cr, 0.0, -0.55, 0.5, 0.44);
    Fill(cr, Hex(0x2a0c24));
    // The gold ring runs midway between the two ovals of the socket and is 0.05 wide, just under
    // the 0.06 step between them, so it covers their border.
    cairo_set_line_width(cr, 0.05);
    Oval(cr, 0.0, -0.55, 0.53, 0.47);
    Src(cr, kGold, 0.85);
    cairo_stroke(cr);
}

// The right wing; the left is the same picture mirrored. Its root is at the picture's left.
void Wing(cairo_t* cr) {
    // The root edge at x = -1.0 lies 0.1 inside the left border of the 2.2 wide picture. The
    // outline is not symmetric, so it goes to Poly directly.
    const std::vector<Pt> blade = {{-1.0, 0.42}, {0.25, 0.72}, {1.02, 0.4}, {0.98, -0.05},
                                   {0.68, 0.02}, {0.6, -0.62}, {0.3, -0.18}, {0.05, -0.8},
                                   {-0.22, -0.26}, {-0.5, -0.6}, {-0.72, -0.14}, {-1.0, -0.22}};
    auto wing = [&] { Poly(cr, blade); };
    Plate(cr, wing, kArmour, 1.2);
    cairo_save(cr);
    Clip(cr, wing);
    // The gold band repeats the blade's first three points as its upper edge; if the blade is
    // reshaped there, this has to follow. The clip trims the rest.
    Poly(cr, {{-1.0, 0.42}, {0.25, 0.72}, {1.02, 0.4}, {0.98, 0.22}, {0.2, 0.48}, {-1.0, 0.2}});
    Fill(cr, kGold, 0.9);
    Poly(cr, {{-0.9, 0.0}, {0.7, 0.16}, {0.66, 0.04}, {-0.9, -0.1}});
    Fill(cr, kDark.dark, 0.6);
    for (double x : {-0.5, -0.1, 0.3}) {
        Oval(cr, x, 0.22, 0.07, 0.07);
        Fill(cr, kHot, 0.85);
    }
    cairo_restore(cr);
}

// The crown on top: three prongs that burn when the rain is called.
void Crown(cairo_t* cr) {
    // The base and the three prongs overlap and go into one path, so Plate outlines them as a
    // single piece.
    auto crown = [cr] {
        Mirror(cr, {{0.0, 0.1}, {0.6, 0.05}, {0.78, -0.42}, {0.0, -0.46}});
        Mirror(cr, {{0.0, 0.5}, {0.12, 0.2}, {0.14, -0.1}, {0.0, -0.1}});
        Both(cr, {{0.5, 0.42}, {0.62, 0.42}, {0.66, 0.0}, {0.4, 0.0}});
    };
    Plate(cr, crown, kDark, 0.9);
    // The glows sit near the prong tips: 0.56 is the middle of the side prongs' top edge, which
    // runs from 0.5 to 0.62.
    Glow(cr, 0.0, 0.42, 0.14, kHot);
    Glow(cr, 0.56, 0.36, 0.11, kHot);
    Glow(cr, -0.56, 0.36, 0.11, kHot);
    Stroke(cr, {{-0.7, -0.3}, {0.7, -0.3}}, 0.04, kGold, 0.9);
}

void EyePart(cairo_t* cr) {
    Glow(cr, 0, 0, 0.55, kHot, 0.45);
    Eye(cr, 0, 0, 0.4, kHot, true);
}

void Engine(cairo_t* cr) { Glow(cr, 0, 0, 0.45, Hex(0xc070ff), 0.9); }

// A drop of plasma falling head first: its bright head at the bottom.
void Drop(cairo_t* cr) {
    // The tail is transparent at its upper end and densest at the bottom. The head's glow is
    // painted last, from y = 0.06 down to -0.38, and covers the blunt lower end of the tail.
    cairo_pattern_t* tail = cairo_pattern_create_linear(0, 0.45, 0, -0.2);
    Stop(tail, 0.0, kHot, 0.0);
    Stop(tail, 1.0, kHot, 0.9);
    Mirror(cr, {{0.0, 0.45}, {0.06, 0.2}, {0.16, -0.1}, {0.0, -0.12}});
    cairo_set_source(cr, tail);
    cairo_fill(cr);
    cairo_pattern_destroy(tail);
    Glow(cr, 0, -0.16, 0.22, kHot);
}

void Register(engine::TextureLibrary& textures) {
    // The art:: prefix is required: inside boss1 the name Register finds this one-argument
    // function first and hides the one from art. The other bosses' namespaces work the same way.
    art::Register(textures, {"boss1/hull", 3.9f, 2.7f, Hull});
    art::Register(textures, {"boss1/wing", 2.2f, 1.6f, Wing});
    art::Register(textures, {"boss1/crown", 1.7f, 1.1f, Crown});
    art::Register(textures, {"boss1/eye", 1.2f, 1.2f, EyePart});
    art::Register(textures, {"boss1/engine", 1.0f, 1.0f, Engine});
    art::Register(textures, {"boss1/drop", 0.5f, 1.0f, Drop});
}

}  // namespace boss1


// --- Boss 2, the forgemaster: a crimson armoured crab of a machine with two long arms that end in
// glowing claws, a visor of molten light and a bomb bay in its belly ---

namespace boss2 {

using namespace art;

const Metal kArmour{Hex(0xff9a7a), Hex(0xc2362f), Hex(0x5a1010), Hex(0x240404), Hex(0xffd0b0)};
const Metal kIron{Hex(0x9a8a88), Hex(0x5a4846), Hex(0x2a1e1e), Hex(0x100808), Hex(0xe0c8c0)};
const Rgb kMolten = Hex(0xffb020);
const Rgb kHot = Hex(0xffe14a);

void Shell(cairo_t* cr) {
    auto shell = [cr] {
        Mirror(cr, {{0.0, 1.15}, {0.55, 1.1}, {1.2, 0.8}, {1.62, 0.25}, {1.55, -0.3}, {1.15, -0.75},
                    {0.6, -1.05}, {0.0, -1.12}});
    };
    Plate(cr, shell, kArmour);
    cairo_save(cr);
    Clip(cr, shell);
    // Ribs of the carapace, lit along their upper edges.
    for (int i = 0; i < 4; ++i) {
        // Ribs at y = 0.75, 0.33, -0.09 and -0.51. Each is a broad dark line with a thin light one
        // 0.05 above it, which reads as a raised edge under light from above. Their outer ends may
        // run off the shell, as the clip is still on.
        const double y = 0.75 - i * 0.42;
        StrokeBoth(cr, {{0.15, y}, {0.8, y - 0.12}, {1.5, y - 0.42}}, 0.07, kArmour.dark, 0.55);
        StrokeBoth(cr, {{0.15, y + 0.05}, {0.8, y - 0.07}, {1.5, y - 0.37}}, 0.03, kArmour.light, 0.5);
    }
    Mirror(cr, {{0.0, 1.15}, {0.28, 1.12}, {0.34, -0.6}, {0.0, -1.12}});
    Fill(cr, kIron.mid, 0.85);
    Rivets(cr, {0.0, 0.95}, {0.0, -0.4}, 6, 0.04, kArmour.light);
    cairo_restore(cr);
    // Heat vents along the back.
    for (int i = -2; i <= 2; ++i) {
        // Five vents from x = -0.64 to 0.64 that drop 0.08 for each step from the middle (0.88,
        // 0.80, 0.72), following the curve of the back.
        Oval(cr, i * 0.32, 0.88 - std::abs(i) * 0.08, 0.09, 0.05);
        Fill(cr, kMolten, 0.9);
    }
}

void Pauldron(cairo_t* cr) {
    auto plate = [cr] { Poly(cr, {{-0.5, 0.35}, {0.1, 0.48}, {0.55, 0.2}, {0.5, -0.3}, {-0.1, -0.42}, {-0.55, -0.1}}); };
    Plate(cr, plate, kArmour, 0.8);
    Stroke(cr, {{-0.4, 0.25}, {0.1, 0.36}, {0.45, 0.14}}, 0.05, Hex(0xffd0b0), 0.8);
    // The spike is filled after the plate and outside its path, so it gets neither outline nor
    // shading.
    Poly(cr, {{0.25, 0.3}, {0.55, 0.62}, {0.45, 0.22}});
    Fill(cr, kIron.light);
}

// An arm hanging from its shoulder at the top of the picture.
void Arm(cairo_t* cr) {
    auto arm = [cr] {
        Mirror(cr, {{0.0, 0.7}, {0.2, 0.66}, {0.26, 0.2}, {0.16, -0.65}, {0.0, -0.7}});
    };
    Plate(cr, arm, kIron, 0.7);
    for (double y : {0.35, 0.0, -0.35}) {
        Stroke(cr, {{-0.2, y}, {0.2, y}}, 0.05, kIron.dark, 0.8);
        Stroke(cr, {{-0.18, y + 0.04}, {0.18, y + 0.04}}, 0.02, kIron.light, 0.5);
    }
    Stroke(cr, {{0.0, 0.6}, {0.0, -0.6}}, 0.06, kMolten, 0.7);
}

// A claw facing down: three fingers around a glowing palm that the shots leave from.
void Hand(cairo_t* cr) {
    // The palm, the two side claws and the middle one overlap in one path. They fill as one shape
    // because Poly makes them wind like the oval.
    auto claw = [cr] {
        Oval(cr, 0.0, 0.1, 0.32, 0.3);
        Both(cr, {{0.18, 0.05}, {0.42, -0.15}, {0.36, -0.46}, {0.26, -0.2}, {0.12, -0.08}});
        Mirror(cr, {{0.0, -0.1}, {0.08, -0.2}, {0.06, -0.48}, {0.0, -0.52}});
    };
    Plate(cr, claw, kArmour, 0.6);
    Glow(cr, 0.0, -0.05, 0.28, kHot);
    Oval(cr, 0.0, -0.05, 0.09, 0.09);
    Fill(cr, Hex(0xffffff));
}

void Visor(cairo_t* cr) {
    Mirror(cr, {{0.0, 0.2}, {0.55, 0.16}, {0.68, 0.0}, {0.5, -0.16}, {0.0, -0.2}});
    Fill(cr, Hex(0x1a0404));
    // Runs sideways, hottest in the middle. Its ends at 0.6 lie just beyond the slit's corners at
    // 0.58, so the whole fade is used.
    cairo_pattern_t* g = cairo_pattern_create_linear(-0.6, 0, 0.6, 0);
    Stop(g, 0.0, kMolten, 0.6);
    Stop(g, 0.5, kHot);
    Stop(g, 1.0, kMolten, 0.6);
    Mirror(cr, {{0.0, 0.1}, {0.5, 0.08}, {0.58, 0.0}, {0.45, -0.08}, {0.0, -0.1}});
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Stroke(cr, {{-0.4, 0.03}, {0.4, 0.03}}, 0.03, Hex(0xffffff), 0.8);
}

void Bay(cairo_t* cr) {
    auto bay = [cr] { Mirror(cr, {{0.0, 0.3}, {0.42, 0.28}, {0.5, -0.05}, {0.3, -0.3}, {0.0, -0.34}}); };
    Plate(cr, bay, kIron, 0.6);
    Oval(cr, 0.0, -0.05, 0.26, 0.18);
    Fill(cr, Hex(0x100404));
    Glow(cr, 0.0, -0.05, 0.2, kMolten, 0.8);
}

void Fireball(cairo_t* cr) {
    for (int i = 0; i < 8; ++i) {
        // Each turn starts from the saved transform; without the restore the angles would add up.
        // Eight spikes stand 45 degrees apart, and the glow painted after them has radius 0.18, so
        // their tips show out to 0.24.
        cairo_save(cr);
        cairo_rotate(cr, i * kPi / 4);
        Mirror(cr, {{0.0, 0.24}, {0.07, 0.08}, {0.0, 0.0}});
        Fill(cr, kMolten, 0.8);
        cairo_restore(cr);
    }
    Glow(cr, 0, 0, 0.18, Hex(0xff7020));
    Oval(cr, 0, 0, 0.07, 0.07);
    Fill(cr, Hex(0xffffff));
}

// A bolt flying head first down its own axis.
void Bolt(cairo_t* cr) {
    // Above y = 0.4 the gradient goes on with its first stop, so the tail's tip at 0.42 is fully
    // transparent.
    cairo_pattern_t* tail = cairo_pattern_create_linear(0, 0.4, 0, -0.2);
    Stop(tail, 0.0, kMolten, 0.0);
    Stop(tail, 1.0, kHot, 0.95);
    Mirror(cr, {{0.0, 0.42}, {0.08, 0.1}, {0.12, -0.18}, {0.0, -0.3}});
    cairo_set_source(cr, tail);
    cairo_fill(cr);
    cairo_pattern_destroy(tail);
    Glow(cr, 0, -0.15, 0.16, Hex(0xff6010));
}

void Bomb(cairo_t* cr) {
    auto bomb = [cr] {
        Oval(cr, 0, -0.02, 0.3, 0.32);
        Mirror(cr, {{0.0, 0.42}, {0.14, 0.4}, {0.14, 0.22}, {0.0, 0.22}});
    };
    Plate(cr, bomb, kIron, 0.4);
    // The angle is measured from straight up, since sin gives x and cos gives y: 0.6 starts a seam
    // at about (0.16, 0.21) and 0 starts it at (0, 0.26).
    for (double a : {-0.6, 0.0, 0.6}) {
        Stroke(cr, {{0.28 * std::sin(a), 0.28 * std::cos(a) - 0.02}, {0.3 * std::sin(a), -0.3}}, 0.03,
               kIron.dark, 0.7);
    }
    Glow(cr, 0.0, -0.05, 0.16, kHot, 0.9);
}

// The fragments: two kinds of molten shard.
void ShardA(cairo_t* cr) {
    Poly(cr, {{0.0, 0.28}, {0.16, 0.05}, {0.08, -0.26}, {-0.14, -0.12}, {-0.18, 0.12}});
    Fill(cr, kMolten);
    Poly(cr, {{0.0, 0.16}, {0.08, 0.02}, {0.02, -0.14}, {-0.08, -0.06}});
    Fill(cr, kHot);
}

void ShardB(cairo_t* cr) {
    Mirror(cr, {{0.0, 0.3}, {0.1, 0.1}, {0.26, 0.0}, {0.1, -0.1}, {0.0, -0.3}});
    Fill(cr, Hex(0xff6a20));
    Oval(cr, 0, 0, 0.08, 0.08);
    Fill(cr, kHot);
}

void Register(engine::TextureLibrary& textures) {
    art::Register(textures, {"boss2/shell", 3.5f, 2.5f, Shell});
    art::Register(textures, {"boss2/pauldron", 1.3f, 1.4f, Pauldron});
    art::Register(textures, {"boss2/arm", 0.7f, 1.5f, Arm});
    art::Register(textures, {"boss2/hand", 1.0f, 1.1f, Hand});
    art::Register(textures, {"boss2/visor", 1.5f, 0.5f, Visor});
    art::Register(textures, {"boss2/bay", 1.1f, 0.8f, Bay});
    art::Register(textures, {"boss2/fireball", 0.56f, 0.56f, Fireball});
    art::Register(textures, {"boss2/bolt", 0.34f, 0.9f, Bolt});
    art::Register(textures, {"boss2/bomb", 0.72f, 0.9f, Bomb});
    art::Register(textures, {"boss2/shardA", 0.44f, 0.6f, ShardA});
    art::Register(textures, {"boss2/shardB", 0.56f, 0.64f, ShardB});
}

}  // namespace boss2


// --- Boss 3, the seraph: a crystal angel of cold light, its great eye the ray, two floating hands
// that throw orbs, crystal fins and a halo that turns behind it ---

namespace boss3 {

using namespace art;

const Metal kCrystal{Hex(0xd8f4ff), Hex(0x5cb0e8), Hex(0x1a4a86), Hex(0x081c3a), Hex(0xe8ffff)};
const Metal kSilver{Hex(0xf0f4fa), Hex(0xa8b4c8), Hex(0x4c586c), Hex(0x141a26), Hex(0xffffff)};
const Rgb kMint = Hex(0x7dffb0);
const Rgb kIce = Hex(0x8ae8ff);

void Body(cairo_t* cr) {
    auto body = [cr] {
        Mirror(cr, {{0.0, 1.2}, {0.4, 1.0}, {0.85, 0.4}, {0.95, -0.2}, {0.6, -0.8}, {0.25, -1.15}, {0.0, -1.25}});
    };
    Plate(cr, body, kSilver, 1.3);
    cairo_save(cr);
    Clip(cr, body);
    // A crystal heart plate down the front.
    Mirror(cr, {{0.0, 0.95}, {0.35, 0.5}, {0.42, -0.3}, {0.0, -0.95}});
    Fill(cr, kCrystal.mid, 0.9);
    Mirror(cr, {{0.0, 0.95}, {0.18, 0.55}, {0.0, 0.2}});
    Fill(cr, kCrystal.light, 0.7);
    // Traces the edge of the crystal plate filled above, point for point; the two lists have to
    // change together.
    StrokeBoth(cr, {{0.0, 0.95}, {0.35, 0.5}, {0.42, -0.3}, {0.0, -0.95}}, 0.03, kIce, 0.9);
    StrokeBoth(cr, {{0.62, 0.6}, {0.8, -0.1}, {0.5, -0.7}}, 0.025, kSilver.dark, 0.6);
    cairo_restore(cr);
    // The eye socket.
    Oval(cr, 0.0, -0.5, 0.42, 0.42);
    Fill(cr, kSilver.outline);
    Oval(cr, 0.0, -0.5, 0.36, 0.36);
    Fill(cr, Hex(0x04101a));
}

void Fin(cairo_t* cr) {
    auto fin = [cr] {
        Poly(cr, {{-0.7, 0.2}, {-0.2, 0.75}, {0.75, 1.0}, {0.45, 0.35}, {0.8, 0.0}, {0.2, -0.25}, {0.55, -0.75}, {-0.4, -0.35}});
    };
    Plate(cr, fin, kCrystal, 1.0);
    // These veins are not clipped, so their end points have to stay inside the fin's outline.
    Stroke(cr, {{-0.55, 0.2}, {0.6, 0.85}}, 0.03, kIce, 0.9);
    Stroke(cr, {{-0.5, 0.0}, {0.6, -0.0}}, 0.025, kIce, 0.6);
    Stroke(cr, {{-0.4, -0.2}, {0.4, -0.6}}, 0.025, kIce, 0.6);
}

void Halo(cairo_t* cr) {
    // The wider ring is also the bolder and brighter one; the test against 0.8 tells the two radii
    // apart.
    for (double r : {0.92, 0.74}) {
        Oval(cr, 0, 0, r, r);
        cairo_set_line_width(cr, r > 0.8 ? 0.06 : 0.03);
        Src(cr, kMint, r > 0.8 ? 0.8 : 0.5);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        // The beads sit at 0.83, midway between the rings at 0.92 and 0.74. With twelve of them
        // the halo looks the same after each 30 degrees of turning.
        Oval(cr, 0.83 * std::cos(a), 0.83 * std::sin(a), 0.05, 0.05);
        Fill(cr, Hex(0xffffff), 0.9);
    }
}

void EyePart(cairo_t* cr) {
    Glow(cr, 0, 0, 0.45, kMint, 0.5);
    // An iris of 0.32 is a little smaller than the 0.36 hollow of the body's socket, so a dark
    // ring stays visible when this picture is centred on it.
    Eye(cr, 0, 0, 0.32, kMint, false);
}

// A floating hand, palm down: four long fingers around a glowing palm.
void Hand(cairo_t* cr) {
    auto hand = [cr] {
        Oval(cr, 0.0, 0.15, 0.3, 0.28);
        for (double x : {-0.24, -0.08, 0.08, 0.24}) {
            // Inner fingers come out longer: x = 0.08 gives a tip at -0.41 and x = 0.24 one at
            // -0.32, each with a point 0.07 lower. The roots at y = 0.05 overlap the palm, which
            // makes the hand one silhouette.
            const double tip = -0.46 + std::abs(x) * 0.6;
            Poly(cr, {{x - 0.06, 0.05}, {x + 0.06, 0.05}, {x + 0.05, tip}, {x, tip - 0.07}, {x - 0.05, tip}});
        }
    };
    Plate(cr, hand, kSilver, 0.6);
    Glow(cr, 0.0, 0.08, 0.24, kIce);
}

void Orb(cairo_t* cr) {
    Glow(cr, 0, 0, 0.3, kMint);
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        // Three ellipses 60 degrees apart cross like orbits. The line width is uniform because
        // Oval has already undone its own stretch when the stroke is made.
        cairo_rotate(cr, i * kPi / 3);
        Oval(cr, 0, 0, 0.26, 0.1);
        cairo_set_line_width(cr, 0.025);
        Src(cr, Hex(0xffffff), 0.85);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    Oval(cr, 0, 0, 0.08, 0.08);
    Fill(cr, Hex(0xffffff));
}

void Register(engine::TextureLibrary& textures) {
    art::Register(textures, {"boss3/body", 2.1f, 2.7f, Body});
    art::Register(textures, {"boss3/fin", 1.7f, 2.2f, Fin});
    art::Register(textures, {"boss3/halo", 2.0f, 2.0f, Halo});
    art::Register(textures, {"boss3/eye", 1.0f, 1.0f, EyePart});
    art::Register(textures, {"boss3/hand", 0.8f, 1.0f, Hand});
    art::Register(textures, {"boss3/orb", 0.64f, 0.64f, Orb});
}

}  // namespace boss3


// --- Boss 4, the bulwark: a green armoured war platform on two treads, a turret whose long cannon
// sprays fans, and two mortar pods that fling shells over its shoulders ---

namespace boss4 {

using namespace art;

const Metal kArmour{Hex(0xb8f08a), Hex(0x3f9c3a), Hex(0x17401a), Hex(0x071a0a), Hex(0xe0ffc0)};
const Metal kSteel{Hex(0xa8b0a0), Hex(0x5a6458), Hex(0x262c26), Hex(0x0c100c), Hex(0xdce8d8)};
const Rgb kHot = Hex(0xff7a1a);
const Rgb kWarn = Hex(0xffd23a);

void Deck(cairo_t* cr) {
    auto deck = [cr] {
        Mirror(cr, {{0.0, 1.2}, {1.25, 1.2}, {1.95, 0.5}, {1.95, -0.45}, {1.3, -1.1}, {0.0, -1.2}});
    };
    Plate(cr, deck, kArmour, 2.0);
    cairo_save(cr);
    Clip(cr, deck);
    // Hazard stripes along the front edge.
    for (int i = -8; i <= 8; ++i) {
        // Each stripe is 0.12 wide, repeats every 0.25 and leans right by 0.2: number 0 goes from
        // x = 0 at the bottom to 0.2 at the top. They run past the deck on three sides, so they
        // depend on the clip, and the dark bar that follows covers their upper ends.
        Poly(cr, {{i * 0.25, -1.25}, {i * 0.25 + 0.12, -1.25}, {i * 0.25 + 0.32, -0.95}, {i * 0.25 + 0.2, -0.95}});
        Fill(cr, kWarn, 0.8);
    }
    cairo_rectangle(cr, -2.0, -0.95, 4.0, 0.05);
    Fill(cr, kSteel.outline, 0.8);
    // Armour plates and their seams.
    Both(cr, {{0.95, 0.95}, {1.7, 0.4}, {1.7, -0.35}, {0.95, -0.2}});
    Fill(cr, kArmour.dark, 0.45);
    StrokeBoth(cr, {{0.9, 1.1}, {0.9, -0.9}}, 0.03, kArmour.outline, 0.6);
    StrokeBoth(cr, {{0.05, 0.95}, {0.75, 0.95}}, 0.03, kArmour.light, 0.6);
    Rivets(cr, {-0.7, 1.05}, {0.7, 1.05}, 8, 0.035, kArmour.light);
    Rivets(cr, {1.3, 0.7}, {1.3, -0.6}, 5, 0.035, kArmour.light);
    Rivets(cr, {-1.3, 0.7}, {-1.3, -0.6}, 5, 0.035, kArmour.light);
    cairo_restore(cr);
    // The turret ring.
    Oval(cr, 0.0, -0.15, 0.78, 0.78);
    Fill(cr, kSteel.outline);
    Oval(cr, 0.0, -0.15, 0.72, 0.72);
    Fill(cr, kSteel.dark);
}

void Tread(cairo_t* cr) {
    auto tread = [cr] { cairo_new_sub_path(cr); cairo_rectangle(cr, -0.32, -1.15, 0.64, 2.3); };
    Plate(cr, tread, kSteel, 1.2);
    for (int i = 0; i < 12; ++i) {
        // Twelve links 0.19 apart, from y = -1.1 to a last upper edge of 1.06, stay within the
        // tread's 1.15 at either end.
        cairo_rectangle(cr, -0.3, -1.1 + i * 0.19, 0.6, 0.07);
        Fill(cr, kSteel.outline, 0.7);
    }
}

// The turret, its cannon pointing down the field.
void Turret(cairo_t* cr) {
    auto turret = [cr] {
        // The round housing is centred at (0, 0.2), above the picture's own centre. Moving it
        // means moving the glow and ring painted at the same point below.
        Oval(cr, 0.0, 0.2, 0.62, 0.62);
        Mirror(cr, {{0.0, -0.2}, {0.16, -0.2}, {0.14, -1.25}, {0.0, -1.3}});
    };
    Plate(cr, turret, kArmour, 0.9);
    Mirror(cr, {{0.0, -1.05}, {0.19, -1.05}, {0.19, -1.3}, {0.0, -1.3}});
    Fill(cr, kSteel.mid);
    Oval(cr, 0.0, -1.3, 0.1, 0.05);
    Fill(cr, Hex(0x000000));
    Glow(cr, 0.0, 0.2, 0.25, kHot, 0.85);
    Oval(cr, 0.0, 0.2, 0.32, 0.32);
    cairo_set_line_width(cr, 0.04);
    Src(cr, kArmour.light, 0.7);
    cairo_stroke(cr);
}

// A mortar pod, its tube pointing up over the platform's shoulder.
void Pod(cairo_t* cr) {
    // The tube starts at y = -0.05, well inside the round base, so the two merge into one
    // silhouette. The mouth painted next is centred on the tube's upper edge at 0.55.
    auto pod = [cr] {
        Oval(cr, 0.0, -0.1, 0.48, 0.44);
        Mirror(cr, {{0.0, 0.55}, {0.2, 0.55}, {0.22, -0.05}, {0.0, -0.05}});
    };
    Plate(cr, pod, kSteel, 0.7);
    Oval(cr, 0.0, 0.55, 0.2, 0.07);
    Fill(cr, Hex(0x120a04));
    Glow(cr, 0.0, 0.52, 0.16, kHot, 0.8);
    for (double a : {0.6, 2.0, 3.4, 4.8}) {
        Oval(cr, 0.34 * std::cos(a), -0.1 + 0.3 * std::sin(a), 0.04, 0.04);
        Fill(cr, kWarn, 0.9);
    }
}

void Shot(cairo_t* cr) {
    for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * kPi / 3);
        Mirror(cr, {{0.0, 0.26}, {0.06, 0.1}, {0.0, 0.0}});
        Fill(cr, Hex(0xb8ff60), 0.85);
        cairo_restore(cr);
    }
    Glow(cr, 0, 0, 0.19, kHot);
    Oval(cr, 0, 0, 0.07, 0.07);
    Fill(cr, Hex(0xffffff));
}

// A shell flying head first down its own axis.
void Shell(cairo_t* cr) {
    auto shell = [cr] { Mirror(cr, {{0.0, 0.3}, {0.14, 0.26}, {0.16, -0.1}, {0.0, -0.36}}); };
    Plate(cr, shell, kSteel, 0.4);
    cairo_rectangle(cr, -0.16, 0.08, 0.32, 0.06);
    Fill(cr, kWarn);
    Glow(cr, 0.0, 0.32, 0.14, kHot, 0.9);
}

void Spore(cairo_t* cr) {
    Glow(cr, 0, 0, 0.22, Hex(0xc8ff40));
    Oval(cr, 0, 0, 0.1, 0.13);
    Fill(cr, Hex(0xffffe0));
    // 2.1 radians is close to a third of a turn. The outer end of each hair is turned 0.3 further
    // than its root, which makes the spore seem to spin.
    for (double a : {0.0, 2.1, 4.2}) {
        Stroke(cr, {{0.1 * std::cos(a), 0.1 * std::sin(a)}, {0.2 * std::cos(a + 0.3), 0.2 * std::sin(a + 0.3)}}, 0.03,
               Hex(0xffffff), 0.8);
    }
}

void Register(engine::TextureLibrary& textures) {
    art::Register(textures, {"boss4/deck", 4.1f, 2.6f, Deck});
    art::Register(textures, {"boss4/tread", 0.8f, 2.5f, Tread});
    art::Register(textures, {"boss4/turret", 1.4f, 2.8f, Turret});
    art::Register(textures, {"boss4/pod", 1.1f, 1.3f, Pod});
    art::Register(textures, {"boss4/shot", 0.6f, 0.6f, Shot});
    art::Register(textures, {"boss4/shell", 0.45f, 0.8f, Shell});
    art::Register(textures, {"boss4/spore", 0.5f, 0.5f, Spore});
}

}  // namespace boss4


// --- Boss 5, the broodmother: an amber carrier with a ram prow and two hangar bays that spit out
// its brood, a blue eye over the prow ---

namespace boss5 {

using namespace art;

const Metal kShell{Hex(0xffd890), Hex(0xd0841f), Hex(0x5e3208), Hex(0x221002), Hex(0xfff0c8)};
const Metal kDark{Hex(0x8a7058), Hex(0x4e3a24), Hex(0x241608), Hex(0x0e0804), Hex(0xe8d0b0)};
const Rgb kBlue = Hex(0x5ab8ff);

void Hull(cairo_t* cr) {
    auto hull = [cr] {
        Mirror(cr, {{0.0, 1.25}, {0.7, 1.15}, {1.3, 0.7}, {1.5, 0.0}, {1.25, -0.65}, {0.6, -1.0}, {0.0, -1.1}});
    };
    Plate(cr, hull, kShell, 1.6);
    cairo_save(cr);
    Clip(cr, hull);
    // Segments of the carapace, like an insect's back.
    for (int i = 0; i < 5; ++i) {
        // Rib lines at y = 0.95, 0.53, 0.11, -0.31 and -0.73 start on the centre line. The dark
        // spine is painted over them afterwards and mutes the stretch where their halves meet.
        const double y = 0.95 - i * 0.42;
        StrokeBoth(cr, {{0.0, y}, {0.6, y - 0.08}, {1.45, y - 0.35}}, 0.06, kShell.dark, 0.55);
        StrokeBoth(cr, {{0.0, y + 0.05}, {0.6, y - 0.03}, {1.45, y - 0.3}}, 0.025, kShell.light, 0.5);
    }
    Mirror(cr, {{0.0, 1.25}, {0.22, 1.2}, {0.26, -0.4}, {0.0, -0.6}});
    Fill(cr, kDark.mid, 0.8);
    cairo_restore(cr);
    // The eye is part of the hull picture here, unlike those of bosses 1 and 3, so it cannot move
    // or be hidden apart from the hull.
    Eye(cr, 0.0, -0.55, 0.3, kBlue, false);
    for (double x : {-0.45, 0.45}) {
        Oval(cr, x, -0.42, 0.09, 0.09);
        Fill(cr, kBlue, 0.9);
    }
}

void Prow(cairo_t* cr) {
    auto prow = [cr] { Mirror(cr, {{0.0, 0.35}, {0.45, 0.3}, {0.3, -0.1}, {0.08, -0.55}, {0.0, -0.62}}); };
    Plate(cr, prow, kDark, 0.6);
    StrokeBoth(cr, {{0.3, 0.25}, {0.06, -0.5}}, 0.04, kShell.light, 0.8);
}

// A hangar bay, its mouth at the bottom where the brood comes out.
void Bay(cairo_t* cr) {
    auto bay = [cr] {
        Mirror(cr, {{0.0, 0.85}, {0.45, 0.8}, {0.62, 0.2}, {0.55, -0.55}, {0.3, -0.8}, {0.0, -0.82}});
    };
    Plate(cr, bay, kShell, 0.9);
    // The bay's dark mouth and the glow inside it are baked into this picture. The door is a
    // picture of its own and can slide without a repaint.
    Oval(cr, 0.0, -0.5, 0.36, 0.24);
    Fill(cr, Hex(0x0a0604));
    Glow(cr, 0.0, -0.5, 0.3, kBlue, 0.7);
    Rivets(cr, {-0.35, 0.55}, {0.35, 0.55}, 4, 0.035, kShell.light);
}

// The bay's door, slid open by its animation.
void Door(cairo_t* cr) {
    auto door = [cr] { Mirror(cr, {{0.0, 0.16}, {0.4, 0.14}, {0.44, -0.12}, {0.0, -0.16}}); };
    Plate(cr, door, kDark, 0.5);
    for (double x : {-0.25, 0.0, 0.25}) Stroke(cr, {{x, 0.12}, {x, -0.12}}, 0.03, kShell.mid, 0.8);
}

void Engine(cairo_t* cr) { Glow(cr, 0, 0, 0.48, kBlue, 0.9); }

void Register(engine::TextureLibrary& textures) {
    art::Register(textures, {"boss5/hull", 3.2f, 2.7f, Hull});
    art::Register(textures, {"boss5/prow", 1.1f, 1.4f, Prow});
    art::Register(textures, {"boss5/bay", 1.4f, 1.8f, Bay});
    art::Register(textures, {"boss5/door", 1.0f, 0.4f, Door});
    art::Register(textures, {"boss5/engine", 1.0f, 1.0f, Engine});
}

}  // namespace boss5


// --- Boss 6, the sentinel: a steel gunship with red lights, a swivel cannon slung under its
// hull that turns on the ship, and shield projectors on its wing tips ---

namespace boss6 {

using namespace art;

const Metal kSteel{Hex(0xe8eef8), Hex(0x8a94aa), Hex(0x343a48), Hex(0x10131a), Hex(0xffffff)};
const Metal kDark{Hex(0x7a8294), Hex(0x40465a), Hex(0x1c2028), Hex(0x08090c), Hex(0xd0d8e8)};
const Rgb kRed = Hex(0xff3b3b);

void Hull(cairo_t* cr) {
    auto hull = [cr] {
        Mirror(cr, {{0.0, 1.05}, {0.55, 1.0}, {1.0, 0.55}, {1.65, 0.25}, {1.75, -0.05}, {1.1, -0.35},
                    {0.7, -0.85}, {0.3, -1.0}, {0.0, -1.02}});
    };
    Plate(cr, hull, kSteel, 1.8);
    cairo_save(cr);
    Clip(cr, hull);
    Mirror(cr, {{0.0, 1.05}, {0.3, 1.0}, {0.42, 0.2}, {0.3, -0.6}, {0.0, -0.7}});
    Fill(cr, kDark.mid, 0.85);
    StrokeBoth(cr, {{0.45, 0.75}, {1.55, 0.15}}, 0.04, kDark.outline, 0.6);
    StrokeBoth(cr, {{0.5, 0.0}, {1.3, -0.18}}, 0.03, kDark.outline, 0.5);
    // Red running lights along the wings.
    for (int i = 0; i < 4; ++i) {
        // Lights step outward by 0.25 and down by 0.07, from (0.7, 0.35) to (1.45, 0.14), along
        // the slope of the wing. The left row negates x alone.
        Oval(cr, 0.7 + i * 0.25, 0.35 - i * 0.07, 0.04, 0.04);
        Fill(cr, kRed, 0.95);
        Oval(cr, -(0.7 + i * 0.25), 0.35 - i * 0.07, 0.04, 0.04);
        Fill(cr, kRed, 0.95);
    }
    cairo_restore(cr);
    // A visor of red light across the brow.
    Mirror(cr, {{0.0, 0.55}, {0.28, 0.5}, {0.34, 0.36}, {0.0, 0.4}});
    Fill(cr, Hex(0x180406));
    // The half starts and ends on x = 0 at different heights, so Mirror yields a band, 0.07 thick
    // in the middle, that bends down at both sides.
    Mirror(cr, {{0.0, 0.5}, {0.24, 0.47}, {0.28, 0.4}, {0.0, 0.43}});
    Fill(cr, kRed);
    // The gun's mount under the hull.
    Oval(cr, 0.0, -0.62, 0.42, 0.34);
    Fill(cr, kDark.outline);
}

// The cannon, its barrel along +x from the pivot at the picture's left third.
void Gun(cairo_t* cr) {
    auto gun = [cr] {
        // The pivot is this oval's centre, (-0.45, 0), which is 0.65 from the left border of the
        // 2.2 wide picture. At zero rotation the gun points along +x, unlike the shots, whose
        // heads point along -y, so the two need different angles for the same aim.
        Oval(cr, -0.45, 0.0, 0.32, 0.3);
        cairo_new_sub_path(cr);
        // A rectangle with positive width and height turns the same way as the ovals, so the
        // overlapping housing, barrel and muzzle fill without holes. A negative size would break
        // that.
        cairo_rectangle(cr, -0.3, -0.12, 1.15, 0.24);
        cairo_new_sub_path(cr);
        cairo_rectangle(cr, 0.75, -0.17, 0.22, 0.34);
    };
    Plate(cr, gun, kDark, 0.9);
    Stroke(cr, {{-0.2, 0.0}, {0.75, 0.0}}, 0.05, kRed, 0.85);
    Glow(cr, -0.45, 0.0, 0.16, kRed, 0.9);
}

void Projector(cairo_t* cr) {
    auto p = [cr] { Mirror(cr, {{0.0, 0.35}, {0.22, 0.25}, {0.28, -0.1}, {0.12, -0.35}, {0.0, -0.38}}); };
    Plate(cr, p, kSteel, 0.5);
    Glow(cr, 0.0, -0.05, 0.16, Hex(0x70c8ff));
}

// An aimed shot flying head first down its own axis.
void Shot(cairo_t* cr) {
    // Same build as the other head-first shots: the tail grows denser toward the bottom, and the
    // glow painted last forms the head at y = -0.1.
    cairo_pattern_t* tail = cairo_pattern_create_linear(0, 0.35, 0, -0.15);
    Stop(tail, 0.0, kRed, 0.0);
    Stop(tail, 1.0, kRed, 0.95);
    Mirror(cr, {{0.0, 0.36}, {0.07, 0.1}, {0.1, -0.12}, {0.0, -0.22}});
    cairo_set_source(cr, tail);
    cairo_fill(cr);
    cairo_pattern_destroy(tail);
    Glow(cr, 0, -0.1, 0.15, Hex(0xff6060));
}

void Register(engine::TextureLibrary& textures) {
    art::Register(textures, {"boss6/hull", 3.7f, 2.3f, Hull});
    art::Register(textures, {"boss6/gun", 2.2f, 0.8f, Gun});
    art::Register(textures, {"boss6/projector", 0.7f, 0.9f, Projector});
    art::Register(textures, {"boss6/shot", 0.3f, 0.8f, Shot});
}

}  // namespace boss6


// --- Boss 7, the maw: a magenta beast of living metal, horned, with cyan eyes, a great hinged jaw
// that sprays swelling orbs and two gun pods at its cheeks ---

namespace boss7 {

using namespace art;

const Metal kHide{Hex(0xff9ad0), Hex(0xb0306f), Hex(0x4a0a2a), Hex(0x1c0210), Hex(0xffd0e8)};
const Metal kBone{Hex(0xfff0e0), Hex(0xd0b8a8), Hex(0x6a5448), Hex(0x201814), Hex(0xffffff)};
const Rgb kCyan = Hex(0x6bfff0);

void Head(cairo_t* cr) {
    auto head = [cr] {
        Mirror(cr, {{0.0, 1.1}, {0.5, 1.05}, {1.0, 0.75}, {1.3, 0.2}, {1.2, -0.4}, {0.85, -0.8}, {0.4, -0.95}, {0.0, -0.9}});
    };
    Plate(cr, head, kHide, 1.6);
    cairo_save(cr);
    Clip(cr, head);
    // Plates of its brow and the ridge down its snout.
    Mirror(cr, {{0.0, 1.1}, {0.25, 1.05}, {0.3, 0.1}, {0.15, -0.6}, {0.0, -0.7}});
    Fill(cr, kHide.dark, 0.55);
    for (int i = 0; i < 4; ++i) {
        const double y = 0.85 - i * 0.35;
        StrokeBoth(cr, {{0.35, y}, {0.8, y - 0.1}, {1.2, y - 0.3}}, 0.05, kHide.dark, 0.5);
    }
    cairo_restore(cr);
    // Eyes: angled slits of cyan.
    for (double side : {-1.0, 1.0}) {
        // side mirrors the eye by flipping x. That reverses the order of the points as well, which
        // does no harm because Poly sets the direction.
        Poly(cr, {{side * 0.3, 0.2}, {side * 0.82, 0.42}, {side * 0.78, 0.22}, {side * 0.36, 0.06}});
        Fill(cr, Hex(0x0a0208));
        Poly(cr, {{side * 0.36, 0.18}, {side * 0.76, 0.36}, {side * 0.73, 0.25}, {side * 0.4, 0.1}});
        Fill(cr, kCyan);
    }
    // Fangs of the upper jaw.
    for (double x : {-0.5, -0.25, 0.25, 0.5}) {
        // The fangs reach y = -1.05, below the head's lower edge, so they have to come after the
        // restore; under the clip their points would be cut off.
        Poly(cr, {{x - 0.07, -0.8}, {x + 0.07, -0.8}, {x, -1.05}});
        Fill(cr, kBone.light);
    }
}

void Jaw(cairo_t* cr) {
    auto jaw = [cr] { Mirror(cr, {{0.0, 0.3}, {0.6, 0.28}, {0.72, 0.05}, {0.45, -0.32}, {0.0, -0.4}}); };
    Plate(cr, jaw, kHide, 0.8);
    Oval(cr, 0.0, 0.05, 0.36, 0.16);
    Fill(cr, Hex(0x12020a));
    Glow(cr, 0.0, 0.05, 0.26, kCyan, 0.8);
    for (double x : {-0.4, -0.15, 0.15, 0.4}) {
        // The lower teeth rise to y = 0.45, above the jaw plate's edge at 0.3, and stay within the
        // picture's half height of 0.5.
        Poly(cr, {{x - 0.06, 0.26}, {x + 0.06, 0.26}, {x, 0.45}});
        Fill(cr, kBone.light);
    }
}

void Horn(cairo_t* cr) {
    auto horn = [cr] { Poly(cr, {{-0.15, -0.5}, {0.15, -0.45}, {0.3, 0.1}, {0.15, 0.55}, {0.0, 0.1}}); };
    Plate(cr, horn, kBone, 0.6);
}

void Pod(cairo_t* cr) {
    auto pod = [cr] { Mirror(cr, {{0.0, 0.5}, {0.32, 0.4}, {0.38, -0.2}, {0.2, -0.55}, {0.0, -0.6}}); };
    Plate(cr, pod, kHide, 0.7);
    Oval(cr, 0.0, -0.4, 0.15, 0.1);
    Fill(cr, Hex(0x0a0208));
    Glow(cr, 0.0, -0.4, 0.13, kCyan, 0.9);
    Stroke(cr, {{-0.25, 0.2}, {0.25, 0.2}}, 0.04, kHide.light, 0.6);
}

void Orb(cairo_t* cr) {
    // Built by hand because Glow takes a single colour and this one turns from cyan to magenta.
    // The white ring at 0.3 lies at 0.75 of the radius, exactly where the fade to nothing begins.
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 0.4);
    Stop(g, 0.0, Hex(0xffffff));
    Stop(g, 0.35, kCyan);
    Stop(g, 0.75, Hex(0xd040a0), 0.9);
    Stop(g, 1.0, Hex(0xd040a0), 0.0);
    Oval(cr, 0, 0, 0.4, 0.4);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Oval(cr, 0, 0, 0.3, 0.3);
    cairo_set_line_width(cr, 0.03);
    Src(cr, Hex(0xffffff), 0.6);
    cairo_stroke(cr);
}

void Star(cairo_t* cr) {
    Mirror(cr, {{0.0, 0.28}, {0.07, 0.07}, {0.28, 0.0}, {0.07, -0.07}, {0.0, -0.28}});
    Fill(cr, Hex(0xff70c0));
    // The white star is the pink one scaled by 4/7 (0.16 against 0.28, 0.04 against 0.07), so the
    // border keeps the same proportions along each ray.
    Mirror(cr, {{0.0, 0.16}, {0.04, 0.04}, {0.16, 0.0}, {0.04, -0.04}, {0.0, -0.16}});
    Fill(cr, Hex(0xffffff));
}

void Register(engine::TextureLibrary& textures) {
    art::Register(textures, {"boss7/head", 2.8f, 2.3f, Head});
    art::Register(textures, {"boss7/jaw", 1.6f, 1.0f, Jaw});
    art::Register(textures, {"boss7/horn", 0.7f, 1.2f, Horn});
    art::Register(textures, {"boss7/pod", 0.9f, 1.3f, Pod});
    art::Register(textures, {"boss7/orb", 0.84f, 0.84f, Orb});
    art::Register(textures, {"boss7/star", 0.6f, 0.6f, Star});
}

}  // namespace boss7

void RegisterParts(engine::TextureLibrary& textures) {
    // "boss/glow" and "boss/orb" are also the default sprites of BossGlow and BossShotLook, so
    // renaming either id here means changing those defaults as well.
    art::Register(textures, {"boss/glow", 1.28f, 1.28f, art::SoftGlow});
    art::Register(textures, {"boss/shield", 2.56f, 2.56f, [](cairo_t* cr) {
                                 // The bubble is drawn with radius 1; scaled by 1.26 it nearly
                                 // fills the picture's half width of 1.28. Line widths grow with
                                 // it, the 0.018 of the cells to about 0.023.
                                 cairo_scale(cr, 1.26, 1.26);
                                 art::ShieldBubble(cr);
                             }});
    art::Register(textures, {"boss/spark", 0.64f, 0.64f, art::Spark});
    art::Register(textures, {"boss/orb", 0.64f, 0.64f, [](cairo_t* cr) { art::PlasmaBall(cr, 0.3); }});
    boss1::Register(textures);
    boss2::Register(textures);
    boss3::Register(textures);
    boss4::Register(textures);
    boss5::Register(textures);
    boss6::Register(textures);
    boss7::Register(textures);
}

}  // namespace

// The way in for other source files: the helpers and palettes above sit in an unnamed namespace
// and cannot be reached from outside.
void BossLook::RegisterArt(engine::TextureLibrary& textures) { RegisterParts(textures); }
