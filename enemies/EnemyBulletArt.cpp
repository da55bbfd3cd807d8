/*
 * Paints the enemy shots and their effects with Cairo and registers them in the texture library
 * under string ids. A table of looks drives it: each row pairs a name with a pixel size, a painter
 * function and the two colours handed to that painter. IsLook and Register read the same table, so
 * a name that passes the check is also one that gets painted. Painters lay shapes from back to
 * front, so the order of their calls decides what stays visible.
 */
#include "enemies/EnemyBulletArt.h"

#include <cairo.h>

#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/render/ImagePainter.h"
#include "engine/render/TextureLibrary.h"

using engine::Color;
using engine::ImagePainter;

namespace {

// Painted as a slightly larger shape beneath the body, so the outline is simply the margin the
// body leaves uncovered.
constexpr Color kOutline = Color::Hex(0x1a0612);

struct Hot {
    Color rim;   // the body colour
    Color glow;  // the haze around it
};

constexpr Hot kPink{Color::Hex(0xff3d9a), Color::Hex(0xff4fa8)};
constexpr Hot kRed{Color::Hex(0xff2e24), Color::Hex(0xff5a3a)};
constexpr Hot kMagenta{Color::Hex(0xf02ce0), Color::Hex(0xff5af0)};
constexpr Hot kViolet{Color::Hex(0xa23cff), Color::Hex(0xc070ff)};
constexpr Hot kOrange{Color::Hex(0xff6a10), Color::Hex(0xff8a30)};

// A round shot: soft haze, dark ring, coloured body, white-hot centre.
void Orb(ImagePainter& p, const Hot& hot) {
    const float c = p.width() / 2.0f;
    // On a 34 pixel orb c is 17, so the body reaches 10.5 pixels and the outline 12.6, which
    // leaves about 4.4 pixels of haze before the picture's edge.
    const float r = c * 0.62f;
    p.FillRadialGradient({c, c}, c, hot.glow.WithAlpha(0.55f), hot.glow.WithAlpha(0.0f));
    p.FillCircle({c, c}, r + c * 0.12f, kOutline);
    p.FillCircle({c, c}, r, hot.rim);
    // The white fades out at 0.85 of the body's radius, so a band of the pure rim colour survives
    // just inside the outline.
    p.FillRadialGradient({c, c}, r * 0.85f, Color::White(), hot.rim.WithAlpha(0.0f));
    p.FillCircle({c, c}, r * 0.38f, Color::White());
}

// An elongated shot drawn along its own vertical: the bullets that use it fly along their local
// down axis, so the long side always points the way it goes.
void Needle(ImagePainter& p, const Hot& hot) {
    const float w = static_cast<float>(p.width());
    const float h = static_cast<float>(p.height());
    const float cx = w / 2.0f;
    p.FillEllipse({cx, h / 2.0f}, w * 0.5f, h * 0.5f, hot.glow.WithAlpha(0.35f));
    p.FillEllipse({cx, h / 2.0f}, w * 0.36f, h * 0.44f, kOutline);
    p.FillEllipse({cx, h / 2.0f}, w * 0.26f, h * 0.38f, hot.rim);
    // The core sits below the middle, towards the leading end: at 48 pixels high its centre is at
    // 26.9 instead of 24.
    p.FillEllipse({cx, h * 0.56f}, w * 0.12f, h * 0.26f, Color::White());
}

// A spinning shot: an orb with two curled arms, for the curving fans.
void Spiral(ImagePainter& p, const Hot& hot) {
    const float c = p.width() / 2.0f;
    Orb(p, hot);
    cairo_t* cr = p.cairo();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The second arm starts half a turn from the first. Both sweep 2.4 radians while the radius
    // grows from 0.2c to 0.65c, so on a 40 pixel picture the line runs from 4 to 13 pixels out, in
    // twelve straight pieces.
    for (int arm = 0; arm < 2; ++arm) {
        // Drops any path left in the context, so an arm cannot join up with earlier drawing.
        cairo_new_path(cr);
        for (int i = 0; i <= 12; ++i) {
            const double t = i / 12.0;
            const double a = arm * 3.14159 + t * 2.4;
            const double r = c * (0.2 + 0.45 * t);
            const double x = c + r * std::cos(a), y = c + r * std::sin(a);
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_set_source_rgba(cr, kOutline.r, kOutline.g, kOutline.b, 1.0);
        cairo_set_line_width(cr, c * 0.22);
        // Keeps the path, so the narrower white stroke below follows the same curve and leaves a
        // dark edge on both sides. The final cairo_stroke then clears it for the next arm.
        cairo_stroke_preserve(cr);
        cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.95);
        cairo_set_line_width(cr, c * 0.1);
        cairo_stroke(cr);
    }
}

// A head with a flame behind it (up the picture: the comet flies along its local down).
void Comet(ImagePainter& p, const Hot& hot) {
    const float w = static_cast<float>(p.width());
    const float h = static_cast<float>(p.height());
    const float cx = w / 2.0f;
    const float r = w * 0.34f;
    // Puts the head half a width above the bottom edge. At 36 by 60 its centre is at y 42 and its
    // outline reaches 57.1, so it stays inside the picture.
    const float headY = h - w / 2.0f;
    p.FillEllipse({cx, h * 0.5f}, w * 0.32f, h * 0.46f, hot.glow.WithAlpha(0.35f));
    p.FillCircle({cx, headY}, r + w * 0.08f, kOutline);
    p.FillCircle({cx, headY}, r, hot.rim);
    p.FillRadialGradient({cx, headY}, r * 0.9f, Color::White(), hot.rim.WithAlpha(0.0f));
    p.FillCircle({cx, headY}, r * 0.4f, Color::White());
}

// Has no dark outline or hard edge, unlike the shots: both gradients fade to nothing, so
// overlapping puffs blend.
void Puff(ImagePainter& p, const Hot& hot) {
    const float c = p.width() / 2.0f;
    p.FillRadialGradient({c, c}, c, hot.rim.WithAlpha(0.9f), hot.glow.WithAlpha(0.0f));
    p.FillRadialGradient({c, c}, c * 0.45f, Color::White(), Color::White().WithAlpha(0.0f));
}

// Kind 22's bomb: a dark shell with hot seams and a blinking heart.
void Bomb(ImagePainter& p, const Hot& hot) {
    const float c = p.width() / 2.0f;
    const float r = c * 0.7f;
    p.FillRadialGradient({c, c}, c, hot.glow.WithAlpha(0.6f), hot.glow.WithAlpha(0.0f));
    p.FillCircle({c, c}, r + c * 0.1f, kOutline);
    p.FillCircle({c, c}, r, Color::Hex(0x3a2a34));
    cairo_t* cr = p.cairo();
    cairo_set_line_width(cr, c * 0.1);
    cairo_set_source_rgba(cr, hot.rim.r, hot.rim.g, hot.rim.b, 1.0);
    // Six seams, 60 degrees apart, are gathered into one path and stroked together; each move_to
    // starts a new piece, so neighbours stay unconnected. They begin at 0.35r, under the heart
    // painted later out to 0.42r, which hides their inner ends.
    for (int k = 0; k < 6; ++k) {
        const double a = k * 3.14159 / 3.0;
        cairo_move_to(cr, c + r * 0.35 * std::cos(a), c + r * 0.35 * std::sin(a));
        cairo_line_to(cr, c + r * 0.95 * std::cos(a), c + r * 0.95 * std::sin(a));
    }
    cairo_stroke(cr);
    p.FillCircle({c, c}, r * 0.42f, hot.rim);
    p.FillCircle({c, c}, r * 0.22f, Color::White());
}

// A bomb fragment: a hot diamond along its flight.
void Shard(ImagePainter& p, const Hot& hot) {
    const float w = static_cast<float>(p.width());
    const float h = static_cast<float>(p.height());
    const float cx = w / 2.0f, cy = h / 2.0f;
    p.FillEllipse({cx, cy}, w * 0.5f, h * 0.5f, hot.glow.WithAlpha(0.35f));
    const engine::Vector2 outer[] = {{cx, h * 0.04f}, {w * 0.86f, cy}, {cx, h * 0.96f}, {w * 0.14f, cy}};
    p.FillPolygon(outer, kOutline);
    // Inset from the outer diamond by 0.14 of the width and 0.1 of the height, which on a 26 by 42
    // picture leaves corner gaps of 3.6 and 4.2 pixels for the outline.
    const engine::Vector2 body[] = {{cx, h * 0.14f}, {w * 0.72f, cy}, {cx, h * 0.86f}, {w * 0.28f, cy}};
    p.FillPolygon(body, hot.rim);
    p.FillEllipse({cx, cy}, w * 0.1f, h * 0.2f, Color::White());
}

// A white shock ring, tinted by whoever shows it.
void Ring(ImagePainter& p, const Hot&) {
    const float c = p.width() / 2.0f;
    p.FillRadialGradient({c, c}, c, Color::White().WithAlpha(0.0f), Color::White().WithAlpha(0.0f));
    p.StrokeCircle({c, c}, c * 0.82f, c * 0.16f, Color::White().WithAlpha(0.9f));
    // A wide faint stroke on the same centre line softens both edges of the ring. At 128 pixels it
    // reaches 63.4 of the 64 available, so it is not clipped.
    p.StrokeCircle({c, c}, c * 0.82f, c * 0.34f, Color::White().WithAlpha(0.25f));
}

// A soft white glow, tinted by whoever shows it.
void Glow(ImagePainter& p, const Hot&) {
    const float c = p.width() / 2.0f;
    p.FillRadialGradient({c, c}, c, Color::White(), Color::White().WithAlpha(0.0f));
    p.FillRadialGradient({c, c}, c * 0.4f, Color::White(), Color::White().WithAlpha(0.0f));
}

// Painters are held as plain function pointers and must share one signature, which is why Ring and
// Glow accept colours they do not use.
struct Look {
    const char* name;
    int width, height;
    void (*paint)(ImagePainter&, const Hot&);
    Hot hot;
};

// Sizes in world units are pixels / 100: a small orb is 0.34 across, a growing shot 0.64.
const Look kLooks[] = {
    {"orb_pink", 34, 34, Orb, kPink},
    {"orb_red", 34, 34, Orb, kRed},
    {"orb_magenta", 36, 36, Orb, kMagenta},
    {"orb_orange", 34, 34, Orb, kOrange},
    {"orb_violet", 34, 34, Orb, kViolet},
    {"orb_big_violet", 64, 64, Orb, kViolet},
    {"orb_big_magenta", 64, 64, Orb, kMagenta},
    {"needle_red", 22, 48, Needle, kRed},
    {"needle_pink", 22, 48, Needle, kPink},
    {"spiral_magenta", 40, 40, Spiral, kMagenta},
    {"spiral_red", 40, 40, Spiral, kRed},
    {"comet", 36, 60, Comet, kPink},
    {"comet_puff", 32, 32, Puff, kPink},
    {"bomb", 56, 56, Bomb, kOrange},
    {"shard_red", 26, 42, Shard, kRed},
    {"ring", 128, 128, Ring, kRed},
    {"glow", 64, 64, Glow, kRed},
};

}  // namespace

namespace EnemyBulletArt {

// Does not check the name; callers with outside input ask IsLook first.
std::string SpriteId(std::string_view look) {
    std::string id = "bullet/enemy/";
    id += look;
    return id;
}

// Compares the characters exactly, so case matters.
bool IsLook(std::string_view look) {
    for (const Look& l : kLooks)
        if (look == l.name) return true;
    return false;
}

void Register(engine::TextureLibrary& textures) {
    for (const Look& look : kLooks) {
        const std::string id = SpriteId(look.name);
        // An id that is already present is left as it is, so repeated calls add nothing and cost
        // only the lookups.
        if (textures.Find(id) != engine::kNoSprite) continue;
        // The closure copies the function pointer and the colours, so it keeps no reference to the
        // table row or the loop variable.
        textures.Paint(id, look.width, look.height,
                       [paint = look.paint, hot = look.hot](ImagePainter& p) { paint(p, hot); },
                       kPixelsPerUnit);
    }
}

}  // namespace EnemyBulletArt
