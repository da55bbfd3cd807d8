#include "player/BonusArt.h"

#include "engine/render/ImagePainter.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/UiTextureLibrary.h"

#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

using engine::Color;
using engine::ImagePainter;
using engine::Vector2;

namespace {

constexpr float kPi = 3.14159265f;

Vector2 Centre(const ImagePainter& p) { return {p.width() / 2.0f, p.height() / 2.0f}; }

// A flame dart, nose up: white-hot core in a gold and orange flame.
void Shot1(ImagePainter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.FillEllipse({w / 2, h * 0.55f}, w * 0.5f, h * 0.45f, Color::Hex(0xff7a10, 0.35f));
    const Vector2 flame[] = {
        {w / 2, 1}, {w * 0.86f, h * 0.55f}, {w / 2, h - 1}, {w * 0.14f, h * 0.55f}};
    p.FillPolygon(flame, Color::Hex(0xffa030));
    const Vector2 inner[] = {
        {w / 2, h * 0.12f}, {w * 0.7f, h * 0.5f}, {w / 2, h * 0.85f}, {w * 0.3f, h * 0.5f}};
    p.FillPolygon(inner, Color::Hex(0xffe070));
    p.FillEllipse({w / 2, h * 0.4f}, w * 0.14f, h * 0.2f, Color::White());
}

// A plasma orb with a crackling core.
void Shot2(ImagePainter& p) {
    const Vector2 m = Centre(p);
    p.FillRadialGradient(m, m.x, Color::Hex(0x3ad0ff, 0.7f), Color::Hex(0x1a60ff, 0.0f));
    p.FillRadialGradient(m, m.x * 0.62f, Color::Hex(0xbff6ff), Color::Hex(0x40c8ff, 0.0f));
    cairo_t* cr = p.cairo();
    cairo_set_line_width(cr, 2.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * 2.0f * kPi / 5.0f + 0.4f;
        cairo_set_source_rgba(cr, 0.9, 1.0, 1.0, 0.9);
        cairo_move_to(cr, m.x + std::cos(a) * m.x * 0.15f, m.y + std::sin(a) * m.x * 0.15f);
        cairo_line_to(cr, m.x + std::cos(a + 0.35f) * m.x * 0.42f,
                      m.y + std::sin(a + 0.35f) * m.x * 0.42f);
        cairo_line_to(cr, m.x + std::cos(a - 0.1f) * m.x * 0.7f,
                      m.y + std::sin(a - 0.1f) * m.x * 0.7f);
        cairo_stroke(cr);
    }
    p.FillCircle(m, m.x * 0.16f, Color::White());
}

void AuraRing(ImagePainter& p) {
    const Vector2 m = Centre(p);
    p.StrokeCircle(m, m.x - 6.0f, 7.0f, Color::Hex(0x6ae0ff, 0.4f));
    p.StrokeCircle(m, m.x - 6.0f, 2.5f, Color::Hex(0xe8fbff));
}

// A viper's head: a green glowing diamond with a bright eye line.
void Shot3(ImagePainter& p) {
    const Vector2 m = Centre(p);
    p.FillRadialGradient(m, m.x, Color::Hex(0x8aff40, 0.6f), Color::Hex(0x40ff40, 0.0f));
    const Vector2 head[] = {{m.x, 2}, {m.x * 1.6f, m.y}, {m.x, m.y * 1.8f}, {m.x * 0.4f, m.y}};
    p.FillPolygon(head, Color::Hex(0xb8ff60));
    p.FillCircle(m, m.x * 0.28f, Color::Hex(0xf6ffe0));
}

// A spiked mine, dark with a hot red core.
void Bomb(ImagePainter& p) {
    const Vector2 m = Centre(p);
    const float r = m.x * 0.6f;
    std::vector<Vector2> spikes;
    for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * kPi / 8.0f;
        const float rr = i % 2 == 0 ? m.x - 2.0f : r;
        spikes.push_back({m.x + rr * std::cos(a), m.y + rr * std::sin(a)});
    }
    p.StrokePolyline(spikes, 3.0f, Color::Hex(0x1a0604), true);
    p.FillPolygon(spikes, Color::Hex(0x6a2418));
    p.FillCircle(m, r, Color::Hex(0x1a0604));
    p.FillCircle(m, r - 2.5f, Color::Hex(0x3a2a30));
    p.FillRadialGradient(m, r * 0.8f, Color::Hex(0xffe0a0), Color::Hex(0xff3010, 0.0f));
    p.FillCircle(m, r * 0.22f, Color::White());
    p.FillEllipse({m.x - r * 0.35f, m.y - r * 0.45f}, r * 0.3f, r * 0.14f,
                  Color::White().WithAlpha(0.35f));
}

void Glow(ImagePainter& p, Color inner) {
    const Vector2 m = Centre(p);
    p.FillRadialGradient(m, m.x, inner, inner.WithAlpha(0.0f));
}

// A hot shard, nose up.
void Fragment(ImagePainter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.FillEllipse({w / 2, h / 2}, w / 2, h / 2, Color::Hex(0xff4a10, 0.4f));
    const Vector2 shard[] = {
        {w / 2, 1}, {w * 0.85f, h * 0.6f}, {w / 2, h - 2}, {w * 0.15f, h * 0.6f}};
    p.FillPolygon(shard, Color::Hex(0xffb040));
    p.FillEllipse({w / 2, h * 0.45f}, w * 0.16f, h * 0.22f, Color::Hex(0xfff4d0));
}

// A golden wave as wide as the field: three arcs, bright at the front, bowed forwards.
void Wave(ImagePainter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    cairo_t* cr = p.cairo();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    struct Arc {
        float lift, width, alpha;
    };
    const Arc arcs[] = {{0.78f, 22.0f, 0.25f}, {0.55f, 12.0f, 0.55f}, {0.32f, 6.0f, 1.0f}};
    for (const Arc& arc : arcs) {
        cairo_new_path(cr);
        for (int i = 0; i <= 48; ++i) {
            const float t = static_cast<float>(i) / 48.0f;
            const float x = 12.0f + t * (w - 24.0f);
            const float bow = 1.0f - (2.0f * t - 1.0f) * (2.0f * t - 1.0f);
            const float y = h * arc.lift - bow * h * 0.22f;
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_set_line_width(cr, arc.width);
        cairo_set_source_rgba(cr, 1.0, 0.8, 0.25, arc.alpha);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, arc.width * 0.35);
        cairo_set_source_rgba(cr, 1.0, 0.98, 0.85, arc.alpha);
        cairo_stroke(cr);
    }
}

// An energy wing for the right side (mirrored for the left): three long feathers of light from
// the root at the bottom left, drawn white for the tint.
void Wing(ImagePainter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    const Vector2 root{w * 0.1f, h * 0.72f};
    struct Feather {
        float angle, length, width, alpha;
    };
    const Feather feathers[] = {
        {-0.35f, 0.95f, 0.16f, 0.55f}, {-0.05f, 0.85f, 0.15f, 0.75f}, {0.28f, 0.7f, 0.13f, 0.95f}};
    for (const Feather& f : feathers) {
        const Vector2 dir{std::cos(f.angle), std::sin(f.angle)};
        const Vector2 side{-dir.y, dir.x};
        const float len = f.length * w;
        const float half = f.width * h * 0.5f;
        const Vector2 tip{root.x + dir.x * len, root.y + dir.y * len};
        const Vector2 feather[] = {root,
                                   {root.x + dir.x * len * 0.55f + side.x * half,
                                    root.y + dir.y * len * 0.55f + side.y * half},
                                   tip,
                                   {root.x + dir.x * len * 0.55f - side.x * half,
                                    root.y + dir.y * len * 0.55f - side.y * half}};
        p.FillPolygon(feather, Color::White().WithAlpha(f.alpha * 0.7f));
        p.StrokePolyline(feather, 3.0f, Color::White().WithAlpha(f.alpha), true);
        p.StrokePolyline(std::vector<Vector2>{root, tip}, 1.5f, Color::White().WithAlpha(f.alpha));
    }
    p.FillRadialGradient(root, w * 0.22f, Color::White(), Color::White().WithAlpha(0.0f));
}

void Pill(ImagePainter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.FillRoundedRect(0, 0, w, h, h / 2.0f, Color::White());
}

}  // namespace

void BonusArt::Register(engine::TextureLibrary& textures) {
    if (textures.Find(kWing) != engine::kNoSprite) return;
    struct Art {
        std::string_view id;
        int width, height;
        float pixelsPerUnit;
        void (*draw)(ImagePainter&);
    };
    const Art arts[] = {
        {kShot1, 24, 56, 100.0f, Shot1},
        {kShot2, 64, 64, 100.0f, Shot2},
        {kAuraRing, 96, 96, 100.0f, AuraRing},
        {kShot3, 28, 28, 100.0f, Shot3},
        {kBomb, 72, 72, 110.0f, Bomb},
        {kBombGlow, 128, 128, 90.0f, [](ImagePainter& p) { Glow(p, Color::Hex(0xff4020, 0.7f)); }},
        {kFragment, 16, 36, 100.0f, Fragment},
        {kWave, 512, 96, 60.0f, Wave},
        {kWaveGlow, 128, 128, 40.0f, [](ImagePainter& p) { Glow(p, Color::Hex(0xffd040, 0.45f)); }},
        {kWing, 120, 150, 95.0f, Wing},
    };
    for (const Art& art : arts)
        textures.Paint(std::string(art.id), art.width, art.height, art.draw, art.pixelsPerUnit);
}

void BonusArt::RegisterUi(engine::UiTextureLibrary& textures) {
    if (textures.Has(kPill)) return;
    ImagePainter pill(240, 40);
    Pill(pill);
    engine::Bitmap art = pill.ToBitmap();
    textures.Register(std::string(kPill), art.width, art.height, std::move(art.rgba));
}
