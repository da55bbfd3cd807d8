/*
 * Paints the supers' field effects and the button pictures and hands them to two texture
 * libraries. The square pictures are measured from their centre, where c.x is also the largest
 * radius that fits. Register passes painter functions to its library for absent ids, while
 * RegisterUi paints at once and moves the finished pixels in.
 */
#include "player/SuperArt.h"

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

constexpr double kPi = 3.14159265358979;

Vector2 Centre(const ImagePainter& p) { return {p.width() / 2.0f, p.height() / 2.0f}; }

void Source(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void Flare(ImagePainter& p) {
    const Vector2 c = Centre(p);
    cairo_t* cr = p.cairo();
    // Bright in the middle and a long soft falloff, so a flash reads as light filling the screen
    // rather than as a disc.
    cairo_pattern_t* glow = cairo_pattern_create_radial(c.x, c.y, 0.0, c.x, c.y, c.x);
    // Alpha falls more slowly towards the edge: with c.x = 128 it is 0.85 at 15 px, 0.42 at 51 px
    // and 0.12 at 96 px. It reaches zero at the full radius, so the corners stay clear and no
    // square edge shows.
    cairo_pattern_add_color_stop_rgba(glow, 0.0, 1, 1, 1, 1.0);
    cairo_pattern_add_color_stop_rgba(glow, 0.12, 1, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(glow, 0.4, 1, 1, 1, 0.42);
    cairo_pattern_add_color_stop_rgba(glow, 0.75, 1, 1, 1, 0.12);
    cairo_pattern_add_color_stop_rgba(glow, 1.0, 1, 1, 1, 0.0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
}

void Ring(ImagePainter& p) {
    const Vector2 c = Centre(p);
    // In a 256 px picture r is 118. The widest stroke, 14 px centred on 114, ends at 121, so the
    // halo stays inside the 128 px half-width and is not cut off.
    const float r = c.x - 10.0f;
    p.StrokeCircle(c, r - 4.0f, 14.0f, Color::White().WithAlpha(0.25f));
    p.StrokeCircle(c, r - 2.0f, 6.0f, Color::White().WithAlpha(0.8f));
    p.StrokeCircle(c, r - 2.0f, 2.5f, Color::White());
    p.StrokeCircle(c, r - 14.0f, 3.0f, Color::White().WithAlpha(0.3f));
}

void Charge(ImagePainter& p) {
    const Vector2 c = Centre(p);
    p.FillRadialGradient(c, c.x, Color::White().WithAlpha(0.6f), Color::White().WithAlpha(0.0f));
    // Twelve rays of uneven length around a white-hot core.
    for (int i = 0; i < 12; ++i) {
        // Rays stand 30 degrees apart; the extra 0.13 rad, about 7 degrees, keeps them off the
        // picture's axes.
        const float a = static_cast<float>(i) * static_cast<float>(kPi) / 6.0f + 0.13f;
        // The lengths repeat every three rays: at c.x = 64 they are about 61, 45 and 35 px.
        const float len = (i % 3 == 0 ? 0.95f : i % 3 == 1 ? 0.7f : 0.55f) * c.x;
        const Vector2 dir{std::cos(a), std::sin(a)};
        const Vector2 side{-dir.y, dir.x};
        const float w = c.x * 0.07f;
        const Vector2 ray[] = {{c.x + side.x * w, c.y + side.y * w},
                               {c.x + dir.x * len, c.y + dir.y * len},
                               {c.x - side.x * w, c.y - side.y * w}};
        p.FillPolygon(ray, Color::White().WithAlpha(0.85f));
    }
    // Drawn after the rays, so the core hides where their bases cross.
    p.FillRadialGradient(c, c.x * 0.36f, Color::White(), Color::White().WithAlpha(0.0f));
    p.FillCircle(c, c.x * 0.14f, Color::White());
}

void Fireball(ImagePainter& p) {
    const Vector2 c = Centre(p);
    // Largest first: each gradient fades to nothing at its own radius (64, 45 and 26 px in a 128
    // px picture), so the hotter colours sit on top and blend out into the cooler ones.
    p.FillRadialGradient(c, c.x, Color::Hex(0xff5a10, 0.8f), Color::Hex(0xff2000, 0.0f));
    p.FillRadialGradient(c, c.x * 0.7f, Color::Hex(0xffb040, 0.95f), Color::Hex(0xff6010, 0.0f));
    p.FillRadialGradient(c, c.x * 0.4f, Color::Hex(0xfff8d8), Color::Hex(0xffd070, 0.0f));
}

// Nose up: a white body with an amber nose and fins, a dark outline to read on any ground.
void Rocket(ImagePainter& p) {
    cairo_t* cr = p.cairo();
    const double w = p.width(), h = p.height();
    const double cx = w / 2.0;
    // cairo_fill uses up the current path, so the outline is kept as a function and rebuilt for
    // the clip further down.
    auto body = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx, 3.0);
        cairo_curve_to(cr, cx + w * 0.3, h * 0.18, cx + w * 0.2, h * 0.45, cx + w * 0.18, h * 0.8);
        cairo_line_to(cr, cx - w * 0.18, h * 0.8);
        cairo_curve_to(cr, cx - w * 0.2, h * 0.45, cx - w * 0.3, h * 0.18, cx, 3.0);
        cairo_close_path(cr);
    };
    auto fins = [&] {
        cairo_new_path(cr);
        for (double s : {-1.0, 1.0}) {
            cairo_move_to(cr, cx + s * w * 0.16, h * 0.55);
            cairo_line_to(cr, cx + s * w * 0.46, h * 0.9);
            cairo_line_to(cr, cx + s * w * 0.46, h * 0.97);
            cairo_line_to(cr, cx + s * w * 0.14, h * 0.84);
            cairo_close_path(cr);
        }
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Fins go first: their roots, 0.16 w from the centre line, lie under the body painted later.
    fins();
    cairo_set_line_width(cr, 4.0);
    Source(cr, Color::Hex(0x2a1204));
    // Stroke before fill, keeping the path: the fill then covers the inner half of the 4 px line
    // and leaves 2 px outside the shape.
    cairo_stroke_preserve(cr);
    Source(cr, Color::Hex(0xff8a20));
    cairo_fill(cr);
    body();
    cairo_set_line_width(cr, 4.0);
    Source(cr, Color::Hex(0x2a1204));
    cairo_stroke_preserve(cr);
    cairo_pattern_t* metal = cairo_pattern_create_linear(cx - w * 0.25, 0, cx + w * 0.25, 0);
    cairo_pattern_add_color_stop_rgb(metal, 0.0, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(metal, 0.55, 0.86, 0.86, 0.9);
    cairo_pattern_add_color_stop_rgb(metal, 1.0, 0.55, 0.55, 0.62);
    cairo_set_source(cr, metal);
    cairo_fill(cr);
    cairo_pattern_destroy(metal);
    // The nose cone and a band.
    cairo_save(cr);
    body();
    // The clip trims the full-width bars below to the hull. In a 112 px picture the nose colour
    // ends at 22 px and the band runs from 65 to 72 px; the restore lifts the clip again for the
    // two discs.
    cairo_clip(cr);
    Source(cr, Color::Hex(0xff6a10));
    cairo_rectangle(cr, 0, 0, w, h * 0.2);
    cairo_fill(cr);
    Source(cr, Color::Hex(0xffc040));
    cairo_rectangle(cr, 0, h * 0.58, w, h * 0.06);
    cairo_fill(cr);
    cairo_restore(cr);
    p.FillCircle({static_cast<float>(cx), static_cast<float>(h * 0.36)},
                 static_cast<float>(w * 0.09), Color::Hex(0x2a1204));
    p.FillCircle({static_cast<float>(cx), static_cast<float>(h * 0.36)},
                 static_cast<float>(w * 0.06), Color::Hex(0x8ae8ff));
}

// The dial: a dark disc with a coloured rim and the super's sign, lit from the upper left.
void Dial(ImagePainter& p, Color rim, Color deep, void (*sign)(ImagePainter&, Color), Color ink) {
    const Vector2 c = Centre(p);
    const float r = c.x - 4.0f;
    p.FillCircle(c, r, Color::Hex(0x0c0a18, 0.92f));
    cairo_t* cr = p.cairo();
    cairo_save(cr);
    cairo_arc(cr, c.x, c.y, r, 0.0, 2.0 * kPi);
    cairo_clip(cr);
    // The light's centre is about 30 px off the dial's and its radius 72 px when r is 76, so it
    // would reach 102 px without the clip.
    p.FillRadialGradient({c.x - r * 0.25f, c.y - r * 0.3f}, r * 0.95f, deep.WithAlpha(0.95f),
                         Color::Hex(0x0c0a18, 0.9f));
    cairo_restore(cr);
    p.StrokeCircle(c, r - 3.0f, 6.0f, rim);
    p.StrokeCircle(c, r - 8.0f, 1.5f, Color::White().WithAlpha(0.35f));
    sign(p, ink);
    p.FillEllipse({c.x - r * 0.2f, c.y - r * 0.55f}, r * 0.45f, r * 0.16f,
                  Color::White().WithAlpha(0.18f));
}

void NovaSign(ImagePainter& p, Color ink) {
    const Vector2 c = Centre(p);
    std::vector<Vector2> star;
    for (int i = 0; i < 16; ++i) {
        const float a =
            static_cast<float>(i) * static_cast<float>(kPi) / 8.0f - static_cast<float>(kPi) / 2.0f;
        // Points come every 22.5 degrees from the top. Even ones are tips, long at i = 0, 4, 8, 12
        // (up, right, down, left) and shorter on the diagonals; odd ones are the notches between.
        // At c.x = 80 the radii are 44, 30 and 13 px.
        const float r = (i % 2 == 0 ? (i % 4 == 0 ? 0.55f : 0.38f) : 0.16f) * c.x;
        star.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    p.StrokePolyline(star, 7.0f, Color::Hex(0x04141c), true);
    p.FillPolygon(star, ink);
    p.FillCircle(c, c.x * 0.12f, Color::White());
}

void BoltSign(ImagePainter& p, Color ink) {
    const Vector2 c = Centre(p);
    const float s = c.x;
    // Corners run in order round the outline, from the top tip down the left side to the bottom
    // tip and back up the right, so the closed polygon does not cross itself.
    const Vector2 bolt[] = {{c.x + 0.12f * s, c.y - 0.6f * s},  {c.x - 0.3f * s, c.y + 0.08f * s},
                            {c.x - 0.02f * s, c.y + 0.08f * s}, {c.x - 0.14f * s, c.y + 0.6f * s},
                            {c.x + 0.3f * s, c.y - 0.1f * s},   {c.x + 0.02f * s, c.y - 0.1f * s}};
    p.StrokePolyline(bolt, 8.0f, Color::Hex(0x140624), true);
    p.FillPolygon(bolt, ink);
}

void RocketsSign(ImagePainter& p, Color ink) {
    const Vector2 c = Centre(p);
    const float s = c.x;
    for (int i = -1; i <= 1; ++i) {
        const float x = c.x + static_cast<float>(i) * 0.3f * s;
        // The middle rocket sits 0.2 s higher, 16 px at s = 80. Fins are 27 px wide at a 24 px
        // spacing, so at one height they would overlap.
        const float y = c.y + (i == 0 ? -0.12f : 0.08f) * s;
        const Vector2 rocket[] = {{x, y - 0.42f * s},
                                  {x + 0.1f * s, y - 0.2f * s},
                                  {x + 0.1f * s, y + 0.22f * s},
                                  {x + 0.17f * s, y + 0.34f * s},
                                  {x - 0.17f * s, y + 0.34f * s},
                                  {x - 0.1f * s, y + 0.22f * s},
                                  {x - 0.1f * s, y - 0.2f * s}};
        p.StrokePolyline(rocket, 6.0f, Color::Hex(0x241004), true);
        p.FillPolygon(rocket, ink);
        p.FillCircle({x, y + 0.45f * s}, 0.07f * s, Color::Hex(0xffe070));
    }
}

void Badge(ImagePainter& p) {
    const Vector2 c = Centre(p);
    p.FillCircle(c, c.x - 1.0f, Color::Hex(0x1a0f2e));
    p.FillRadialGradient({c.x - 4.0f, c.y - 5.0f}, c.x - 3.0f, Color::Hex(0xff8ae6),
                         Color::Hex(0x8a1fa3));
    p.StrokeCircle(c, c.x - 2.5f, 2.5f, Color::White().WithAlpha(0.8f));
}

}  // namespace

void SuperArt::Register(engine::TextureLibrary& textures) {
    struct Art {
        std::string_view id;
        int width, height;
        float pixelsPerUnit;
        void (*draw)(ImagePainter&);
    };
    // Picture size over pixels per unit gives the size in the field: the flare is 256 / 16 = 16
    // units, the ring 256 / 64 = 4, the rocket about 0.5 by 1.2.
    const Art arts[] = {
        {kFlare, 256, 256, 16.0f, Flare},   {kRing, 256, 256, 64.0f, Ring},
        {kCharge, 128, 128, 96.0f, Charge}, {kFireball, 128, 128, 64.0f, Fireball},
        {kRocket, 48, 112, 90.0f, Rocket},
    };
    for (const Art& art : arts) {
        // Checked per id, so a second call paints only what is still absent.
        if (textures.Find(art.id) != engine::kNoSprite) continue;
        textures.Paint(std::string(art.id), art.width, art.height, art.draw, art.pixelsPerUnit);
    }
}

void SuperArt::RegisterUi(engine::UiTextureLibrary& textures) {
    // The badge is registered last, so finding it means the dials were registered before it.
    if (textures.Has(kBadge)) return;
    auto put = [&](std::string_view id, ImagePainter& p) {
        engine::Bitmap art = p.ToBitmap();
        textures.Register(std::string(id), art.width, art.height, std::move(art.rgba));
    };
    struct Look {
        Color rim, deep, ink;
        void (*sign)(ImagePainter&, Color);
    };
    // Order matters: row i is stored under kButtons[i].
    const Look looks[] = {
        {Color::Hex(0x6fe8ff), Color::Hex(0x0e5a7a), Color::Hex(0xe6fbff), NovaSign},
        {Color::Hex(0xb48aff), Color::Hex(0x3e1a8a), Color::Hex(0xf0e6ff), BoltSign},
        {Color::Hex(0xffa040), Color::Hex(0x8a3a08), Color::Hex(0xfff2dc), RocketsSign},
    };
    for (size_t i = 0; i < std::size(looks); ++i) {
        ImagePainter p(160, 160);
        Dial(p, looks[i].rim, looks[i].deep, looks[i].sign, looks[i].ink);
        put(kButtons[i], p);
    }
    ImagePainter badge(48, 48);
    Badge(badge);
    put(kBadge, badge);
}
