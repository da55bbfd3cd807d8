#include "enemies/EnemyLook.h"

#include <cmath>
#include <vector>

#include "engine/render/ImagePainter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/GameObject.h"

using engine::Color;
using engine::ImagePainter;
using engine::Vector2;

namespace {

constexpr int kSize = 112;

struct Scheme {
    unsigned hull, dark, glow;
};

// Eight schemes that stay apart on every world's ground.
constexpr Scheme kSchemes[] = {
    {0xd8453a, 0x6e1010, 0xffe14a}, {0x8b4be0, 0x34126b, 0x7dffea}, {0x2fa3d6, 0x0f3c66, 0xffb23a},
    {0x5dbb3a, 0x1e4d12, 0xff4ad2}, {0xe0852a, 0x6b300a, 0x7dd8ff}, {0xc43a8e, 0x561040, 0xb6ff5a},
    {0x9aa4b8, 0x3a4152, 0xff5a3a}, {0xd6c03a, 0x5e500c, 0x5a9bff},
};

std::vector<Vector2> Mirror(const std::vector<Vector2>& right) {
    // Points of the right half from top to bottom; the left half mirrors them back up.
    std::vector<Vector2> all = right;
    for (auto it = right.rbegin(); it != right.rend(); ++it) all.push_back({kSize - it->x, it->y});
    return all;
}

void Hull(ImagePainter& p, int shape, const Scheme& s) {
    const Color hull = Color::Hex(s.hull);
    const Color dark = Color::Hex(s.dark);
    std::vector<Vector2> outline;
    switch (shape) {
        case 0:  // a delta with swept wings, nose down
            outline = Mirror({{56, 104}, {70, 70}, {106, 34}, {100, 22}, {70, 34}, {62, 12}});
            break;
        case 1:  // a wide crab with claws
            outline = Mirror({{56, 96}, {78, 86}, {104, 96}, {96, 60}, {108, 30}, {80, 40}, {66, 16}});
            break;
        case 2:  // a long needle with fins
            outline = Mirror({{56, 108}, {64, 80}, {92, 58}, {90, 44}, {66, 48}, {64, 10}});
            break;
        default:  // a round saucer
            break;
    }
    if (outline.empty()) {
        p.FillEllipse({56, 60}, 52, 34, dark);
        p.FillEllipse({56, 56}, 50, 31, hull);
        p.FillEllipse({56, 50}, 36, 16, Color::Lerp(hull, Color::White(), 0.3f));
    } else {
        std::vector<Vector2> shadow;
        for (Vector2 v : outline) shadow.push_back({v.x, v.y + 4});
        p.FillPolygon(shadow, dark);
        p.FillPolygon(outline, hull);
        std::vector<Vector2> inner;
        for (Vector2 v : outline) inner.push_back({56 + (v.x - 56) * 0.55f, 50 + (v.y - 50) * 0.55f});
        p.FillPolygon(inner, Color::Lerp(hull, Color::White(), 0.25f));
        p.StrokePolyline(outline, 3.0f, dark, true);
    }
}

void Draw(ImagePainter& p, int kind) {
    const Scheme& s = kSchemes[kind % 8];
    const int shape = (kind / 2) % 4;
    // Exhaust glow at the back (the top: enemies fly down at the ship).
    p.FillRadialGradient({56, 14}, 16, Color::Hex(s.glow, 0.9f), Color::Hex(s.glow, 0.0f));
    Hull(p, shape, s);
    // The eye: a glowing canopy near the nose.
    p.FillCircle({56, 62}, 12, Color::Hex(s.dark));
    p.FillRadialGradient({56, 62}, 10, Color::Hex(0xffffff), Color::Hex(s.glow));
    p.FillCircle({52, 58}, 3, Color::White());
}

}  // namespace

std::string EnemyLook::SpriteId(TypeEnemy kind) {
    std::string id = "enemy/";
    id += ToString(kind);
    return id;
}

void EnemyLook::RegisterArt(engine::TextureLibrary& textures) {
    for (int k = 0; k < kEnemyKinds; ++k) {
        const std::string id = SpriteId(static_cast<TypeEnemy>(k));
        if (textures.Find(id) != engine::kNoSprite) continue;
        ImagePainter p(kSize, kSize);
        Draw(p, k);
        textures.Register(id, p.ToBitmap(), kPixelsPerUnit);
    }
}

void EnemyLook::Dress(engine::GameObject& body, TypeEnemy kind) {
    auto& sprite = body.AddComponent<engine::SpriteRenderer>(SpriteId(kind));
    sprite.SetSortingOrder(kSortingOrder);
}
