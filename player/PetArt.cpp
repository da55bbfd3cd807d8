/*
 * Paints the pets' pictures from filled shapes and strokes and files them in the texture library
 * under the ids of PetArt.h. Register gives the library a size, a scale and a painter function for
 * each id. The painters work in pixels with y growing downward, so a nose-up shape has its tip at
 * a small y. Shapes are laid back to front, later ones covering earlier ones, so the order of the
 * calls is part of the picture. Many lengths are fractions of the picture but margins and outlines
 * are plain pixels, so resizing a picture changes its proportions.
 */
#include "player/PetArt.h"

#include "engine/render/ImagePainter.h"
#include "engine/render/TextureLibrary.h"

#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

using engine::Color;
using engine::ImagePainter;
using engine::Vector2;

namespace {

constexpr float kPi = 3.14159265f;

// Body takes light, base, dark and eye; Pod takes light, base and glow.
struct Palette {
    Color light, base, dark, eye, glow;
};

// Indexed like kBody and kPod: Register uses one index for the id and the palette, so the lists
// must keep the same order.
const Palette kPalettes[] = {
    {Color::Hex(0xc8ffb0), Color::Hex(0x3fcf5a), Color::Hex(0x16702e), Color::Hex(0x5ef0ff),
     Color::Hex(0xb8ff9a)},
    {Color::Hex(0xe6ccff), Color::Hex(0x9a5cff), Color::Hex(0x4a1fa0), Color::Hex(0xbfefff),
     Color::Hex(0x9ae6ff)},
};

const Color kOutline = Color::Hex(0x10101c);

Vector2 Centre(const ImagePainter& p) { return {p.width() / 2.0f, p.height() / 2.0f}; }

// A rounded body lit from the upper left, a visor and one big eye.
void Body(ImagePainter& p, const Palette& c, bool crystal) {
    const Vector2 m = Centre(p);
    // At 72 pixels r is about 25.9, and the widest disc, r + 4, is about 60 across: 0.6 units at
    // 100 pixels per unit.
    const float r = p.width() * 0.36f;
    p.FillCircle({m.x, m.y + 2.0f}, r + 4.0f, Color::Hex(0x000000, 0.25f));
    // A pale rim outside the outline keeps the pet readable over dark ground.
    p.FillCircle(m, r + 4.0f, Color::White().WithAlpha(0.35f));
    // Shrinking discs leave rings: 2.5 pixels of outline round the body, then 1.5 of the pale rim
    // outside it.
    p.FillCircle(m, r + 2.5f, kOutline);
    p.FillCircle(m, r, c.dark);
    // The gradient fades to nothing, so the dark disc beneath serves as the shade at the lower
    // right, beyond the gradient's reach.
    p.FillRadialGradient({m.x - r * 0.3f, m.y - r * 0.35f}, r * 1.05f, c.light,
                         c.base.WithAlpha(0.0f));
    if (crystal) {
        // An ice crystal crown: three shards above the eye.
        const float s = r;
        for (int i = -1; i <= 1; ++i) {
            const float x = m.x + static_cast<float>(i) * s * 0.42f;
            // The middle shard is the tall one. With r = 25.92 its tip is at y = 36 - 27.2 - 5.2 =
            // 3.6, so a much taller crown would run off the top of the picture.
            const float h = i == 0 ? s * 1.05f : s * 0.7f;
            const Vector2 shard[] = {{x - s * 0.17f, m.y - s * 0.45f},
                                     {x, m.y - h - s * 0.2f},
                                     {x + s * 0.17f, m.y - s * 0.45f}};
            // Stroked before it is filled: the fill hides the inner half of the line and leaves
            // about 2 pixels of outline outside.
            p.StrokePolyline(shard, 4.0f, kOutline, true);
            p.FillPolygon(shard, Color::Hex(0xd8f8ff));
            const Vector2 lit[] = {
                {x - s * 0.1f, m.y - s * 0.48f}, {x, m.y - h - s * 0.1f}, {x, m.y - s * 0.5f}};
            p.FillPolygon(lit, Color::White());
        }
    }
    // The visor and the eye, which the enemies' gunners learn to fear.
    p.FillEllipse({m.x, m.y + r * 0.08f}, r * 0.62f, r * 0.42f, kOutline);
    p.FillEllipse({m.x, m.y + r * 0.08f}, r * 0.55f, r * 0.35f, Color::Hex(0x0e1830));
    p.FillRadialGradient({m.x, m.y + r * 0.08f}, r * 0.34f, Color::White(), c.eye.WithAlpha(0.0f));
    p.FillCircle({m.x, m.y + r * 0.08f}, r * 0.17f, c.eye);
    p.FillCircle({m.x - r * 0.07f, m.y}, r * 0.07f, Color::White());
    // A gloss over the top.
    p.FillEllipse({m.x - r * 0.22f, m.y - r * 0.62f}, r * 0.34f, r * 0.12f,
                  Color::White().WithAlpha(0.45f));
}

// A side pod: a stubby wing with a glowing tip.
void Pod(ImagePainter& p, const Palette& c) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    const Vector2 pod[] = {{w * 0.5f, 3.0f},
                           {w - 4.0f, h * 0.35f},
                           {w * 0.72f, h - 4.0f},
                           {w * 0.28f, h - 4.0f},
                           {4.0f, h * 0.35f}};
    p.StrokePolyline(pod, 4.0f, kOutline, true);
    p.FillPolygon(pod, c.base);
    // Lights the left half only, in keeping with the body's light from the upper left.
    const Vector2 lit[] = {
        {w * 0.5f, 6.0f}, {w * 0.5f, h - 8.0f}, {w * 0.3f, h - 7.0f}, {7.0f, h * 0.36f}};
    p.FillPolygon(lit, c.light.WithAlpha(0.7f));
    p.FillCircle({w * 0.5f, h * 0.78f}, w * 0.16f, c.glow);
}

// White throughout, so one picture serves both pets: the colour is passed in where the flash is
// built.
void Muzzle(ImagePainter& p) {
    const Vector2 m = Centre(p);
    p.FillRadialGradient(m, m.x, Color::White().WithAlpha(0.8f), Color::White().WithAlpha(0.0f));
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * kPi / 2.0f;
        // d points along the ray and s across it. For i = 1, d is (0, 1): the ray runs from a 6
        // pixel base at the centre to the bottom edge at (24, 48).
        const Vector2 d{std::cos(a), std::sin(a)}, s{-d.y, d.x};
        const Vector2 ray[] = {{m.x + s.x * 3, m.y + s.y * 3},
                               {m.x + d.x * m.x, m.y + d.y * m.x},
                               {m.x - s.x * 3, m.y - s.y * 3}};
        p.FillPolygon(ray, Color::White().WithAlpha(0.9f));
    }
}

// The first pet's shot: a green energy dart.
void Shot1(ImagePainter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.FillEllipse({w / 2, h / 2}, w / 2, h / 2, Color::Hex(0x5aff7a, 0.35f));
    p.FillEllipse({w / 2, h / 2}, w * 0.3f, h * 0.42f, Color::Hex(0x7dff8a));
    p.FillEllipse({w / 2, h * 0.45f}, w * 0.16f, h * 0.3f, Color::Hex(0xf0fff0));
}

// The second pet's shot: an orb of frost with shards, which grows as it flies.
void Shot2(ImagePainter& p) {
    const Vector2 m = Centre(p);
    p.FillRadialGradient(m, m.x, Color::Hex(0x9ae6ff, 0.6f), Color::Hex(0x5ab0ff, 0.0f));
    for (int i = 0; i < 6; ++i) {
        // Six shards 60 degrees apart, turned 0.3 radians off the axes. Long and short ones
        // alternate: with m.x = 20 they reach 17 and 13 pixels.
        const float a = static_cast<float>(i) * kPi / 3.0f + 0.3f;
        const Vector2 d{std::cos(a), std::sin(a)}, s{-d.y, d.x};
        const float len = m.x * (i % 2 == 0 ? 0.85f : 0.65f);
        const Vector2 shard[] = {{m.x + s.x * 4, m.y + s.y * 4},
                                 {m.x + d.x * len, m.y + d.y * len},
                                 {m.x - s.x * 4, m.y - s.y * 4}};
        p.FillPolygon(shard, Color::Hex(0xe6fbff, 0.9f));
    }
    // A radius of 6 pixels covers the shards' bases, whose corners lie 4 from the centre.
    p.FillCircle(m, m.x * 0.3f, Color::Hex(0xbdf2ff));
    p.FillCircle({m.x - 2, m.y - 2}, m.x * 0.14f, Color::White());
}

// A block of ice: facets of pale cyan, clear enough to see the enemy held inside.
void Ice(ImagePainter& p) {
    const Vector2 m = Centre(p);
    // The margin leaves room for the outline, half of whose width falls outside the hull.
    const float r = m.x - 4.0f;
    std::vector<Vector2> hull;
    // One factor per corner, so the count must match the loop below. Corner 1, for instance, lies
    // 0.82 * 60 = 49.2 pixels from the centre.
    const float radii[] = {1.0f, 0.82f, 0.95f, 0.78f, 1.0f, 0.86f, 0.92f, 0.8f};
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4.0f + 0.2f;
        hull.push_back({m.x + r * radii[i] * std::cos(a), m.y + r * radii[i] * std::sin(a)});
    }
    p.FillPolygon(hull, Color::Hex(0x9ae6ff, 0.35f));
    // Facets from the centre, every other one lit.
    for (size_t i = 0; i < hull.size(); ++i) {
        // The remainder closes the ring: facet 7 joins corner 7 to corner 0. An even number of
        // corners keeps lit and unlit facets alternating across that seam.
        const Vector2 facet[] = {m, hull[i], hull[(i + 1) % hull.size()]};
        p.FillPolygon(facet,
                      i % 2 == 0 ? Color::Hex(0xe8fcff, 0.28f) : Color::Hex(0x4aa8e8, 0.18f));
        p.StrokePolyline(std::vector<Vector2>{m, hull[i]}, 1.5f, Color::Hex(0xffffff, 0.45f));
    }
    p.StrokePolyline(hull, 4.0f, Color::Hex(0xe8fcff, 0.9f), true);
    p.StrokePolyline(hull, 1.5f, Color::Hex(0x3a7ad0, 0.8f), true);
    p.FillEllipse({m.x - r * 0.3f, m.y - r * 0.45f}, r * 0.3f, r * 0.1f,
                  Color::White().WithAlpha(0.6f));
}

}  // namespace

void PetArt::Register(engine::TextureLibrary& textures) {
    // The ice is painted last, so finding it means that the other pictures are there too. A
    // picture added after it would break that.
    if (textures.Find(kIce) != engine::kNoSprite) return;
    auto put = [&](std::string_view id, int width, int height, float pixelsPerUnit,
                   engine::TextureLibrary::Painter paint) {
        textures.Paint(std::string(id), width, height, std::move(paint), pixelsPerUnit);
    };
    for (int i = 0; i < 2; ++i) {
        // The index is captured by value, so the painter does not depend on the loop variable
        // still being alive when it runs.
        put(kBody[i], 72, 72, 100.0f, [i](ImagePainter& p) { Body(p, kPalettes[i], i == 1); });
        put(kPod[i], 26, 40, 100.0f, [i](ImagePainter& p) { Pod(p, kPalettes[i]); });
    }
    put(kMuzzle, 48, 48, 120.0f, Muzzle);
    put(kShot[0], 20, 44, 110.0f, Shot1);
    put(kShot[1], 40, 40, 130.0f, Shot2);
    put(kIce, 128, 128, 90.0f, Ice);
}
