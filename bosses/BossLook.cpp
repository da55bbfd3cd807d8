/*
 * Paints a placeholder mothership for each boss kind and puts it on a game object. RegisterArt
 * draws every kind into a bitmap and stores it in the texture library under the name from
 * SpriteId. Dress adds a renderer with that same name, so the two agree as long as both go through
 * SpriteId. The colours come from a table indexed by kind, and the wing shape also varies with it.
 */
#include "bosses/BossLook.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/ImagePainter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/GameObject.h"

using engine::Color;
using engine::ImagePainter;
using engine::Vector2;

namespace {

// At 100 pixels per unit the picture is 4 by 3.2 units. The coordinates in Draw are written for
// this size, so changing it means redrawing the shapes.
constexpr int kWidth = 400;
constexpr int kHeight = 320;

struct Scheme {
    unsigned hull, dark, trim, glow;
};

// One row per kind, in the order of the enum's values, each as hull, dark, trim and glow.
constexpr Scheme kSchemes[] = {
    {0x7a3fd1, 0x2a0f52, 0xd7b4ff, 0xff4a8a}, {0xc2362f, 0x4a0c0a, 0xffb48a, 0xffe14a},
    {0x2f86c8, 0x0c2c4e, 0xa8e4ff, 0x7dffb0}, {0x3f9c3a, 0x12361a, 0xc8ff9a, 0xff7a1a},
    {0xd0841f, 0x4e2a06, 0xffe0a0, 0x5ab8ff}, {0x6b7489, 0x22262f, 0xdfe6f2, 0xff3b3b},
    {0xb0306f, 0x400a26, 0xffb0d8, 0x6bfff0},
};

// Paints from back to front, so later shapes cover earlier ones and the order of the calls
// matters. Y grows downwards.
void Draw(ImagePainter& p, int kind) {
    const Scheme& s = kSchemes[kind % 7];
    const Color hull = Color::Hex(s.hull), dark = Color::Hex(s.dark), trim = Color::Hex(s.trim);
    const float cx = kWidth / 2.0f;
    // Engines along the top (the back: the boss faces down at the ship).
    for (int i = -1; i <= 1; ++i)
        p.FillRadialGradient({cx + i * 90.0f, 40}, 46, Color::Hex(s.glow, 0.9f), Color::Hex(s.glow, 0.0f));
    // Wings: a wide swept plate whose tips differ per kind.
    const float tip = 40.0f + static_cast<float>(kind % 3) * 30.0f;
    std::vector<Vector2> wing{{cx, 70},        {cx + 190, tip + 60}, {cx + 196, tip + 130},
                              {cx + 120, 230}, {cx, 200},            {cx - 120, 230},
                              {cx - 196, tip + 130}, {cx - 190, tip + 60}};
    // The same outline moved 8 pixels down and painted first, so only a dark lower edge shows
    // beneath the wing.
    std::vector<Vector2> shadow;
    for (Vector2 v : wing) shadow.push_back({v.x, v.y + 8});
    p.FillPolygon(shadow, dark);
    p.FillPolygon(wing, hull);
    p.StrokePolyline(wing, 5.0f, dark, true);
    // Armour plates and trim lines.
    for (int side = -1; side <= 1; side += 2) {
        std::vector<Vector2> plate{{cx + side * 40.0f, 110}, {cx + side * 160.0f, tip + 85},
                                   {cx + side * 150.0f, tip + 115}, {cx + side * 50.0f, 170}};
        p.FillPolygon(plate, Color::Lerp(hull, Color::White(), 0.18f));
        p.StrokePolyline(plate, 3.0f, trim.WithAlpha(0.7f), true);
        // Gun pods under the wings.
        p.FillRoundedRect(cx + side * 120.0f - 14, 200, 28, 70, 10, dark);
        // Inset by 5 pixels at each side and 6 at top and bottom, leaving the dark shape as a
        // border.
        p.FillRoundedRect(cx + side * 120.0f - 9, 206, 18, 58, 8, trim);
    }
    // The core hull and its glowing eye facing down.
    p.FillEllipse({cx, 170}, 78, 120, dark);
    p.FillEllipse({cx, 164}, 72, 114, hull);
    p.FillEllipse({cx, 150}, 46, 80, Color::Lerp(hull, Color::White(), 0.25f));
    p.FillCircle({cx, 226}, 34, dark);
    p.FillRadialGradient({cx, 226}, 30, Color::White(), Color::Hex(s.glow));
    p.FillCircle({cx - 8, 218}, 7, Color::White());
    // Trim dots down the middle, from y 70 to 158 in steps of 22, stopping above the eye.
    for (int i = 0; i < 5; ++i) p.FillCircle({cx, 70.0f + i * 22.0f}, 5, trim);
}

}  // namespace

std::string BossLook::SpriteId(TypeBoss kind) {
    std::string id = "boss/";
    id += ToString(kind);
    return id;
}

void BossLook::RegisterArt(engine::TextureLibrary& textures) {
    for (int k = 0; k < kBossKinds; ++k) {
        const std::string id = SpriteId(static_cast<TypeBoss>(k));
        // Art already registered under this name is kept, so a repeated call neither redraws nor
        // replaces it.
        if (textures.Find(id) != engine::kNoSprite) continue;
        ImagePainter p(kWidth, kHeight);
        Draw(p, k);
        textures.Register(id, p.ToBitmap(), kPixelsPerUnit);
    }
}

void BossLook::Dress(engine::GameObject& body, TypeBoss kind) {
    body.AddComponent<engine::SpriteRenderer>(SpriteId(kind)).SetSortingOrder(kSortingOrder);
}
