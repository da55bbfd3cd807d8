#include "player/ShipArt.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/ImagePainter.h"
#include "engine/render/TextureLibrary.h"

namespace {

constexpr double kPi = 3.14159265358979;

struct Rgb {
    double r, g, b;
};

constexpr Rgb Hex(unsigned v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

void Source(cairo_t* cr, Rgb c, double a = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

void Stop(cairo_pattern_t* p, double at, Rgb c, double a = 1.0) {
    cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, a);
}

struct Pt {
    double x, y;
};

// Every closed shape is emitted turning the same way as cairo's arcs, so that overlapping parts
// fill as one union under the non-zero rule instead of cancelling each other out.
void Emit(cairo_t* cr, std::vector<Pt> pts) {
    double area = 0.0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Pt& a = pts[i];
        const Pt& b = pts[(i + 1) % pts.size()];
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0.0) std::reverse(pts.begin(), pts.end());
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts.front().x, pts.front().y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
}

// A closed outline symmetric about x = 0, given by its right half from the nose down.
void Mirrored(cairo_t* cr, const std::vector<Pt>& half) {
    std::vector<Pt> all = half;
    for (size_t i = half.size(); i-- > 0;) all.push_back({-half[i].x, half[i].y});
    Emit(cr, std::move(all));
}

// The same shape on both sides: as given (x > 0) and mirrored.
void BothSides(cairo_t* cr, const std::vector<Pt>& right) {
    Emit(cr, right);
    std::vector<Pt> left;
    for (const Pt& p : right) left.push_back({-p.x, p.y});
    Emit(cr, std::move(left));
}

void Ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
    cairo_restore(cr);
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0.0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0.0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

// Design units: the origin in the middle of the picture, one unit half its width, +y down (the
// nose is at the top).
void DesignSpace(engine::ImagePainter& p) {
    cairo_t* cr = p.cairo();
    cairo_translate(cr, p.width() / 2.0, p.height() / 2.0);
    cairo_scale(cr, p.width() / 2.0, p.width() / 2.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

struct HullColours {
    Rgb light;   // the lit left flank
    Rgb mid;
    Rgb dark;    // the shaded right flank
    Rgb outline;
    Rgb rim;     // the thin bright edge that keeps the ship readable on dark ground
};

// One hull built from overlapping parts: every part is outlined before any is filled, so the
// parts read as one silhouette with one outline. Light comes from the upper left.
void Hull(cairo_t* cr, const std::function<void()>& parts, const HullColours& c) {
    // A soft dark halo keeps it readable over bright ground, a faint rim over dark ground.
    parts();
    cairo_set_line_width(cr, 0.13);
    Source(cr, Hex(0x000000), 0.28);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 0.075);
    Source(cr, c.rim, 0.55);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 0.05);
    Source(cr, c.outline);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* metal = cairo_pattern_create_linear(-0.9, 0.0, 0.9, 0.0);
    Stop(metal, 0.0, c.light);
    Stop(metal, 0.38, c.light);
    Stop(metal, 0.48, c.mid);
    Stop(metal, 0.62, c.mid);
    Stop(metal, 1.0, c.dark);
    cairo_set_source(cr, metal);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(metal);
    // Nose lit, tail in shade.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0.0, -1.0, 0.0, 1.0);
    Stop(shade, 0.0, Hex(0xffffff), 0.18);
    Stop(shade, 0.45, Hex(0xffffff), 0.0);
    Stop(shade, 1.0, Hex(0x000000), 0.32);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
}

// Clips later drawing to the hull's parts.
void ClipTo(cairo_t* cr, const std::function<void()>& parts) {
    parts();
    cairo_clip(cr);
}

void Cockpit(cairo_t* cr, double x, double y, double rx, double ry, Rgb glass) {
    Ellipse(cr, x, y, rx + 0.03, ry + 0.03);
    Source(cr, Hex(0x10141e));
    cairo_fill(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(x - rx * 0.35, y - ry * 0.45, 0.0, x, y, ry * 1.1);
    Stop(g, 0.0, Hex(0xffffff));
    Stop(g, 0.25, glass);
    Stop(g, 1.0, Hex(0x081830));
    Ellipse(cr, x, y, rx, ry);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Ellipse(cr, x - rx * 0.35, y - ry * 0.4, rx * 0.28, ry * 0.3);
    Source(cr, Hex(0xffffff), 0.75);
    cairo_fill(cr);
}

// A round engine mouth with a hot core; the flame sprite sits below it.
void Nozzle(cairo_t* cr, double x, double y, double r, Rgb hot) {
    Ellipse(cr, x, y, r, r * 0.55);
    Source(cr, Hex(0x161820));
    cairo_fill(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0.0, x, y, r * 0.8);
    Stop(g, 0.0, Hex(0xffffff));
    Stop(g, 0.5, hot);
    Stop(g, 1.0, hot, 0.0);
    Ellipse(cr, x, y, r * 0.7, r * 0.38);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void Line(cairo_t* cr, std::vector<Pt> pts, double width, Rgb c, double a = 1.0) {
    cairo_move_to(cr, pts.front().x, pts.front().y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_set_line_width(cr, width);
    Source(cr, c, a);
    cairo_stroke(cr);
}

void MirroredLine(cairo_t* cr, const std::vector<Pt>& right, double width, Rgb c, double a = 1.0) {
    Line(cr, right, width, c, a);
    std::vector<Pt> left;
    for (const Pt& p : right) left.push_back({-p.x, p.y});
    Line(cr, left, width, c, a);
}

void Fill(cairo_t* cr, Rgb c, double a = 1.0) {
    Source(cr, c, a);
    cairo_fill(cr);
}

// --- the sleek interceptor: a long needle nose, small swept delta wings, twin tail fins ---

const std::vector<Pt> kInterceptorBody = {
    {0.0, -0.97}, {0.05, -0.82}, {0.1, -0.55}, {0.14, -0.22}, {0.16, 0.2}, {0.17, 0.62},
    {0.13, 0.86}, {0.0, 0.9}};
const std::vector<Pt> kInterceptorWing = {
    {0.12, -0.12}, {0.42, 0.2}, {0.8, 0.42}, {0.84, 0.56}, {0.5, 0.56}, {0.16, 0.5}};
const std::vector<Pt> kInterceptorFin = {
    {0.14, 0.44}, {0.3, 0.6}, {0.44, 0.84}, {0.4, 0.93}, {0.16, 0.84}};
const std::vector<Pt> kInterceptorCanard = {
    {0.1, -0.46}, {0.25, -0.32}, {0.27, -0.24}, {0.12, -0.26}};

void InterceptorParts(cairo_t* cr) {
    Mirrored(cr, kInterceptorBody);
    BothSides(cr, kInterceptorWing);
    BothSides(cr, kInterceptorFin);
    BothSides(cr, kInterceptorCanard);
}

void Interceptor(engine::ImagePainter& p) {
    cairo_t* cr = p.cairo();
    DesignSpace(p);
    const HullColours c{Hex(0xf4f8ff), Hex(0xc2cddc), Hex(0x6f7f96), Hex(0x141a2a), Hex(0x9ff2ff)};
    auto parts = [cr] { InterceptorParts(cr); };
    Hull(cr, parts, c);
    cairo_save(cr);
    ClipTo(cr, parts);
    const Rgb accent = Hex(0x1fc8f0), deep = Hex(0x0b6fa8);
    // Cyan leading edges and wing-tip bands.
    BothSides(cr, {{0.12, -0.12}, {0.42, 0.2}, {0.8, 0.42}, {0.82, 0.49}, {0.4, 0.28}, {0.13, 0.02}});
    Fill(cr, accent);
    BothSides(cr, {{0.66, 0.34}, {0.84, 0.44}, {0.86, 0.57}, {0.66, 0.57}});
    Fill(cr, deep);
    // A spine stripe down the nose.
    Mirrored(cr, {{0.0, -0.97}, {0.025, -0.85}, {0.03, -0.6}, {0.0, -0.58}});
    Fill(cr, accent);
    // Panel lines.
    MirroredLine(cr, {{0.1, 0.05}, {0.12, 0.6}}, 0.012, Hex(0x2a3448), 0.6);
    MirroredLine(cr, {{0.3, 0.47}, {0.62, 0.52}}, 0.012, Hex(0x2a3448), 0.5);
    MirroredLine(cr, {{0.2, 0.66}, {0.36, 0.84}}, 0.012, Hex(0x2a3448), 0.5);
    // Fin tips.
    BothSides(cr, {{0.36, 0.76}, {0.44, 0.84}, {0.4, 0.93}, {0.33, 0.9}});
    Fill(cr, accent);
    cairo_restore(cr);
    // Intake shadows beside the cockpit.
    BothSides(cr, {{0.12, -0.12}, {0.155, 0.05}, {0.12, 0.08}});
    Fill(cr, Hex(0x1a2030), 0.8);
    Cockpit(cr, 0.0, -0.38, 0.075, 0.2, Hex(0x45d8ff));
    Nozzle(cr, 0.0, 0.86, 0.12, Hex(0x7ff4ff));
}

// --- the heavy twin-hull gunship: two armoured pods bridged by a wing, a beam emitter between ---

// One pod, given around x = 0, from its armoured prow down to its engine.
const std::vector<Pt> kGunshipPod = {
    {0.0, -0.8}, {0.08, -0.77}, {0.16, -0.58}, {0.18, -0.2}, {0.18, 0.68}, {0.14, 0.86},
    {-0.14, 0.86}, {-0.18, 0.68}, {-0.18, -0.2}, {-0.16, -0.58}, {-0.08, -0.77}};

std::vector<Pt> Shifted(const std::vector<Pt>& pts, double dx) {
    std::vector<Pt> out = pts;
    for (Pt& p : out) p.x += dx;
    return out;
}

void GunshipParts(cairo_t* cr) {
    for (double side : {-1.0, 1.0}) {
        Emit(cr, Shifted(kGunshipPod, side * 0.52));
        // A long cannon barrel out of each prow.
        RoundRect(cr, side * 0.52 - 0.04, -0.98, 0.08, 0.32, 0.03);
    }
    // The bridge wing, swept back at its outer edges.
    Mirrored(cr, {{0.0, -0.3}, {0.5, -0.2}, {0.88, 0.18}, {0.9, 0.52}, {0.62, 0.46}, {0.3, 0.5},
                  {0.0, 0.56}});
    // The command module, its nose split into the two prongs of the beam emitter.
    Mirrored(cr, {{0.0, -0.66}, {0.06, -0.72}, {0.1, -0.94}, {0.17, -0.9}, {0.22, -0.6},
                  {0.24, 0.1}, {0.18, 0.62}, {0.0, 0.7}});
}

void Gunship(engine::ImagePainter& p) {
    cairo_t* cr = p.cairo();
    DesignSpace(p);
    const HullColours c{Hex(0xb4bccb), Hex(0x808a9c), Hex(0x3c4354), Hex(0x0e1018), Hex(0xd2b6ff)};
    auto parts = [cr] { GunshipParts(cr); };
    Hull(cr, parts, c);
    cairo_save(cr);
    ClipTo(cr, parts);
    const Rgb accent = Hex(0x9b5cff), hot = Hex(0xe6c8ff);
    // Armour plates on the pods, each with a darker seam and a row of rivets.
    for (double side : {-1.0, 1.0}) {
        double x = side * 0.52;
        RoundRect(cr, x - 0.11, -0.5, 0.22, 0.45, 0.06);
        Fill(cr, Hex(0x5a6274), 0.55);
        RoundRect(cr, x - 0.11, 0.05, 0.22, 0.58, 0.06);
        Fill(cr, Hex(0x5a6274), 0.45);
        Line(cr, {{x - 0.18, -0.02}, {x + 0.18, -0.02}}, 0.02, Hex(0x1a1d28), 0.8);
        for (int i = 0; i < 4; ++i) {
            Ellipse(cr, x + side * 0.14, 0.12 + i * 0.14, 0.014, 0.014);
            Fill(cr, Hex(0x20232e), 0.7);
        }
        // Violet warning bands behind the prows.
        cairo_rectangle(cr, x - 0.2, -0.62, 0.4, 0.06);
        Fill(cr, accent);
        // Barrel bands and muzzles.
        cairo_rectangle(cr, x - 0.05, -0.8, 0.1, 0.03);
        Fill(cr, Hex(0x20232e));
        RoundRect(cr, x - 0.03, -0.99, 0.06, 0.05, 0.02);
        Fill(cr, Hex(0x15161c));
    }
    // The prongs glow violet on their inner faces.
    MirroredLine(cr, {{0.11, -0.9}, {0.13, -0.66}}, 0.025, accent, 0.9);
    // Wing stripes.
    BothSides(cr, {{0.68, 0.1}, {0.88, 0.18}, {0.9, 0.32}, {0.68, 0.26}});
    Fill(cr, accent);
    MirroredLine(cr, {{0.24, 0.1}, {0.36, 0.1}}, 0.02, Hex(0x1a1d28), 0.6);
    MirroredLine(cr, {{0.06, 0.3}, {0.16, 0.3}}, 0.015, Hex(0x1a1d28), 0.6);
    cairo_restore(cr);
    // The emitter: a violet core in a dark collar.
    Ellipse(cr, 0.0, -0.7, 0.1, 0.1);
    Fill(cr, Hex(0x1a1230));
    cairo_pattern_t* g = cairo_pattern_create_radial(0.0, -0.7, 0.0, 0.0, -0.7, 0.08);
    Stop(g, 0.0, Hex(0xffffff));
    Stop(g, 0.4, hot);
    Stop(g, 1.0, accent);
    Ellipse(cr, 0.0, -0.7, 0.075, 0.075);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Cockpit(cr, 0.0, -0.28, 0.1, 0.16, Hex(0xb28cff));
    for (double side : {-1.0, 1.0}) Nozzle(cr, side * 0.52, 0.84, 0.12, Hex(0xc9a0ff));
}

// --- the swept-wing fighter: wings swept forward from far back, canards, twin engines, gold tips ---

const std::vector<Pt> kFighterBody = {
    {0.0, -0.94}, {0.06, -0.76}, {0.1, -0.5}, {0.14, -0.2}, {0.16, 0.3}, {0.21, 0.6}, {0.21, 0.84},
    {0.08, 0.9}, {0.0, 0.84}};
const std::vector<Pt> kFighterWing = {
    {0.15, 0.16}, {0.5, -0.04}, {0.88, -0.2}, {0.96, -0.12}, {0.9, 0.02}, {0.56, 0.36},
    {0.3, 0.6}, {0.18, 0.64}};
const std::vector<Pt> kFighterCanard = {{0.12, -0.44}, {0.36, -0.34}, {0.38, -0.24}, {0.14, -0.22}};
const std::vector<Pt> kFighterTail = {{0.18, 0.56}, {0.44, 0.74}, {0.48, 0.88}, {0.2, 0.86}};

void FighterParts(cairo_t* cr) {
    Mirrored(cr, kFighterBody);
    BothSides(cr, kFighterWing);
    BothSides(cr, kFighterCanard);
    BothSides(cr, kFighterTail);
}

void Fighter(engine::ImagePainter& p) {
    cairo_t* cr = p.cairo();
    DesignSpace(p);
    const HullColours c{Hex(0xff8a78), Hex(0xd23a34), Hex(0x6e1420), Hex(0x1e0a0c), Hex(0xffd38a)};
    auto parts = [cr] { FighterParts(cr); };
    Hull(cr, parts, c);
    cairo_save(cr);
    ClipTo(cr, parts);
    const Rgb gold = Hex(0xffc23a), pale = Hex(0xfff0c8);
    // Gold wing tips and a pale leading edge.
    BothSides(cr, {{0.74, -0.14}, {0.88, -0.2}, {0.96, -0.12}, {0.9, 0.02}, {0.8, 0.1}});
    Fill(cr, gold);
    BothSides(cr, {{0.15, 0.16}, {0.5, -0.04}, {0.76, -0.15}, {0.76, -0.09}, {0.5, 0.03}, {0.16, 0.24}});
    Fill(cr, pale, 0.85);
    // Dark metal centre spine.
    Mirrored(cr, {{0.0, -0.2}, {0.07, -0.1}, {0.09, 0.6}, {0.0, 0.66}});
    Fill(cr, Hex(0x3a0c14), 0.55);
    // Chevrons along the wings.
    MirroredLine(cr, {{0.3, 0.26}, {0.5, 0.14}, {0.7, 0.04}}, 0.03, gold, 0.9);
    MirroredLine(cr, {{0.28, 0.42}, {0.46, 0.32}}, 0.015, Hex(0x2a0a10), 0.6);
    BothSides(cr, {{0.26, -0.36}, {0.36, -0.34}, {0.38, -0.24}, {0.28, -0.24}});
    Fill(cr, gold);
    // Tail tips.
    BothSides(cr, {{0.36, 0.7}, {0.42, 0.74}, {0.46, 0.88}, {0.36, 0.86}});
    Fill(cr, gold);
    cairo_restore(cr);
    Cockpit(cr, 0.0, -0.4, 0.08, 0.18, Hex(0xffd07a));
    for (double side : {-1.0, 1.0}) Nozzle(cr, side * 0.14, 0.8, 0.09, Hex(0xffc070));
}

// --- flames, projectiles, sparks ---

// A flame pointing down from its top, white-hot at the root.
void Flame(engine::ImagePainter& p, Rgb hot, Rgb outer) {
    cairo_t* cr = p.cairo();
    const double w = p.width(), h = p.height();
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h * 0.22);
    cairo_scale(cr, w * 0.5, h * 0.78);
    cairo_pattern_t* g = cairo_pattern_create_radial(0.0, 0.0, 0.0, 0.0, 0.0, 1.0);
    Stop(g, 0.0, Hex(0xffffff), 1.0);
    Stop(g, 0.2, hot, 0.95);
    Stop(g, 0.55, outer, 0.55);
    Stop(g, 1.0, outer, 0.0);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// A glowing capsule pointing up: a soft coloured halo around a white-hot core.
void Bolt(engine::ImagePainter& p, Rgb colour, Rgb edge, double coreWidth) {
    cairo_t* cr = p.cairo();
    const double w = p.width(), h = p.height();
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, w / 2.0, h / 2.0);
    cairo_pattern_t* halo = cairo_pattern_create_radial(0.0, 0.0, 0.0, 0.0, 0.0, 1.0);
    Stop(halo, 0.0, colour, 0.9);
    Stop(halo, 0.5, colour, 0.45);
    Stop(halo, 1.0, colour, 0.0);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
    cairo_set_source(cr, halo);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
    cairo_restore(cr);
    // The core: a capsule with a dark-coloured edge so it reads on bright ground.
    const double cw = w * coreWidth, top = h * 0.12, bottom = h * 0.86;
    RoundRect(cr, (w - cw) / 2.0 - 1.5, top - 1.5, cw + 3.0, bottom - top + 3.0, cw / 2.0 + 1.5);
    Source(cr, edge);
    cairo_fill(cr);
    cairo_pattern_t* core = cairo_pattern_create_linear(0.0, top, 0.0, bottom);
    Stop(core, 0.0, Hex(0xffffff));
    Stop(core, 0.6, Hex(0xffffff));
    Stop(core, 1.0, colour);
    RoundRect(cr, (w - cw) / 2.0, top, cw, bottom - top, cw / 2.0);
    cairo_set_source(cr, core);
    cairo_fill(cr);
    cairo_pattern_destroy(core);
}

// A dart pointing up: an arrowhead of light with a hot core, trailing its halo.
void Dart(engine::ImagePainter& p, Rgb colour, Rgb edge, double bulk) {
    cairo_t* cr = p.cairo();
    const double w = p.width(), h = p.height();
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h * 0.45);
    cairo_scale(cr, w / 2.0, h * 0.55);
    cairo_pattern_t* halo = cairo_pattern_create_radial(0.0, 0.0, 0.0, 0.0, 0.0, 1.0);
    Stop(halo, 0.0, colour, 0.85);
    Stop(halo, 0.55, colour, 0.35);
    Stop(halo, 1.0, colour, 0.0);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
    cairo_set_source(cr, halo);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, w / 2.0, h / 2.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const std::vector<Pt> head = {{0.0, -0.82}, {0.34 * bulk, -0.1}, {0.18 * bulk, 0.05},
                                  {0.12 * bulk, 0.62}, {0.0, 0.74}};
    Mirrored(cr, head);
    cairo_set_line_width(cr, 0.12);
    Source(cr, edge);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* core = cairo_pattern_create_linear(0.0, -0.8, 0.0, 0.75);
    Stop(core, 0.0, Hex(0xffffff));
    Stop(core, 0.3, Hex(0xffffff));
    Stop(core, 0.65, colour);
    Stop(core, 1.0, colour);
    cairo_set_source(cr, core);
    cairo_fill(cr);
    cairo_pattern_destroy(core);
    cairo_restore(cr);
}

// A soft round glow: the beam's muzzle.
void Glow(engine::ImagePainter& p, Rgb colour) {
    cairo_t* cr = p.cairo();
    const double r = p.width() / 2.0;
    cairo_pattern_t* g = cairo_pattern_create_radial(r, r, 0.0, r, r, r);
    Stop(g, 0.0, Hex(0xffffff), 1.0);
    Stop(g, 0.18, Hex(0xffffff), 0.9);
    Stop(g, 0.4, colour, 0.6);
    Stop(g, 1.0, colour, 0.0);
    cairo_arc(cr, r, r, r, 0.0, 2.0 * kPi);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// A starburst of `rays` thin spikes over a glow: where the beam strikes, and the hit sparks.
void Star(engine::ImagePainter& p, Rgb colour, int rays, double inner) {
    Glow(p, colour);
    cairo_t* cr = p.cairo();
    const double r = p.width() / 2.0;
    cairo_new_sub_path(cr);
    for (int i = 0; i < rays * 2; ++i) {
        const double a = i * kPi / rays - kPi / 2.0;
        const double d = (i % 2 == 0 ? 0.95 : inner) * r;
        const double x = r + d * std::cos(a), y = r + d * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(r, r, 0.0, r, r, r);
    Stop(g, 0.0, Hex(0xffffff), 1.0);
    Stop(g, 0.5, Hex(0xffffff), 0.8);
    Stop(g, 1.0, colour, 0.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

struct Art {
    std::string_view id;
    int width;
    int height;
    float pixelsPerUnit;
    std::function<void(engine::ImagePainter&)> paint;
};

// Ships: 192 pixels at 160 per unit are 1.2 units across.
const std::vector<Art>& AllArt() {
    static const std::vector<Art> art = {
        {ShipArt::kInterceptor, 192, 192, 160.0f, Interceptor},
        {ShipArt::kGunship, 192, 192, 160.0f, Gunship},
        {ShipArt::kFighter, 192, 192, 160.0f, Fighter},
        {ShipArt::kExhaustCyan, 40, 72, 160.0f,
         [](engine::ImagePainter& p) { Flame(p, Hex(0x9ff8ff), Hex(0x2aa8ff)); }},
        {ShipArt::kExhaustViolet, 40, 72, 160.0f,
         [](engine::ImagePainter& p) { Flame(p, Hex(0xe8d0ff), Hex(0x8a4cff)); }},
        {ShipArt::kExhaustAmber, 40, 72, 160.0f,
         [](engine::ImagePainter& p) { Flame(p, Hex(0xfff0a0), Hex(0xff6a1a)); }},
        // The interceptor's shots, weakest first: cyan needles growing into a violet lance.
        {"bullet/player1_1", 34, 92, 200.0f,
         [](engine::ImagePainter& p) { Bolt(p, Hex(0x4fe6ff), Hex(0x0a5a80), 0.26); }},
        {"bullet/player1_2", 40, 104, 200.0f,
         [](engine::ImagePainter& p) { Bolt(p, Hex(0x3fa8ff), Hex(0x0a3a80), 0.3); }},
        {"bullet/player1_3", 48, 120, 200.0f,
         [](engine::ImagePainter& p) { Bolt(p, Hex(0x7b86ff), Hex(0x1e1a80), 0.32); }},
        {"bullet/player1_4", 58, 140, 200.0f,
         [](engine::ImagePainter& p) { Bolt(p, Hex(0xc46bff), Hex(0x4a0a80), 0.34); }},
        // The fighter's darts: amber and gold small ones, orange and crimson large ones.
        {"bullet/player3_small_1", 36, 72, 200.0f,
         [](engine::ImagePainter& p) { Dart(p, Hex(0xffa030), Hex(0x7a2a00), 0.8); }},
        {"bullet/player3_small_2", 38, 76, 200.0f,
         [](engine::ImagePainter& p) { Dart(p, Hex(0xffd84a), Hex(0x7a4a00), 0.85); }},
        {"bullet/player3_large_1", 52, 96, 200.0f,
         [](engine::ImagePainter& p) { Dart(p, Hex(0xff6a2a), Hex(0x701400), 1.0); }},
        {"bullet/player3_large_2", 58, 104, 200.0f,
         [](engine::ImagePainter& p) { Dart(p, Hex(0xff3a6a), Hex(0x6a0020), 1.05); }},
        {ShipArt::kBeamMuzzle, 64, 64, 160.0f,
         [](engine::ImagePainter& p) { Glow(p, Hex(0xa070ff)); }},
        {ShipArt::kBeamImpact, 80, 80, 160.0f,
         [](engine::ImagePainter& p) { Star(p, Hex(0xa070ff), 6, 0.22); }},
        {ShipArt::kSpark, 24, 24, 100.0f,
         [](engine::ImagePainter& p) { Star(p, Hex(0xffffff), 4, 0.2); }},
    };
    return art;
}

}  // namespace

void ShipArt::Register(engine::TextureLibrary& textures) {
    for (const Art& a : AllArt())
        if (textures.Find(a.id) == engine::kNoSprite)
            textures.Paint(std::string(a.id), a.width, a.height, a.paint, a.pixelsPerUnit);
}

ShipArt::Picture ShipArt::Scaled(std::string_view id, float scale) {
    for (const Art& a : AllArt()) {
        if (a.id != id) continue;
        // Every painter draws in units of its picture's size, so a larger picture is the same art.
        return {std::max(1, static_cast<int>(std::lround(a.width * scale))),
                std::max(1, static_cast<int>(std::lround(a.height * scale))), a.paint};
    }
    throw std::invalid_argument("no ship picture named '" + std::string(id) + "'");
}
