/*
 * Makes the falling pickups and paints their icons. Init places an item and sets its kind, Update
 * lets it fall, and it is hidden when it passes the bottom or touches the player, who then gets a
 * sound and the ship hook for that kind. The bonus number serves as enum value and as sprite
 * index, and the icon painters are paired with sprite names by position, so these orders must
 * change together. Each painter draws a badge, then its symbol, then a gloss on top.
 */
#include "level/Item.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ImagePainter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

// The order matters: RegisterArt paints entry i with its painter i.
std::vector<std::string> Item::DefaultSprites() {
    return {"pickup/pet1",    "pickup/pet2",    "pickup/upgrade", "pickup/shield",
            "pickup/maxpower", "pickup/special", "pickup/bullet1", "pickup/bullet2",
            "pickup/bullet3", "pickup/bullet4", "pickup/bullet5"};
}

// The first sprite is only a starting picture; Init replaces it with the one for the item's kind.
engine::Prefab Item::Template() {
    return engine::Prefab("item", [](engine::GameObject& root) {
        root.layer = engine::Physics::NameToLayer("Item");
        root.AddComponent<engine::CircleCollider2D>(0.4f).isTrigger = true;
        auto& sprite = root.AddComponent<engine::SpriteRenderer>(DefaultSprites().front());
        sprite.SetSortingOrder(25);
        root.AddComponent<Item>()._settings.SpriteRender = &sprite;
    });
}

// The number must be a valid position in SpritesBonus: at() throws for one past the end, and also
// for a negative one, which becomes huge as a size_t. The kind has already been changed by then.
void Item::Settings::InitItem(int idBonus) {
    TypeBonus = static_cast<::TypeBonus>(idBonus);
    if (SpriteRender) SpriteRender->SetSprite(SpritesBonus.at(static_cast<size_t>(idBonus)));
}

// Registered here and not in Init, so an item that is used again does not add a second listener.
void Item::Awake() {
    GameManager::hideObject.AddListener([this](int) { Hide(); });
}

// The item is moved before it is activated, so a reused one does not come alive at the place where
// it was last hidden.
void Item::Init(int idBonus, engine::Vector3 pos) {
    transform().SetPosition(pos);
    gameObject().SetActive(true);
    _settings.InitItem(idBonus);
}

void Item::Hide() { gameObject().SetActive(false); }

// The fall is scaled by the frame time, so its speed does not depend on the frame rate. Upgrades
// have a speed of their own.
void Item::Update() {
    float speed = _settings.TypeBonus == TypeBonus::Upgrade ? kUpgradeSpeed : kSpeed;
    engine::Vector3 p = transform().position();
    p.y -= engine().time().deltaTime() * speed;
    transform().SetPosition(p);
    if (p.y < kBottom) Hide();
}

// Only an object tagged "Player" collects. Hiding the item straight afterwards keeps one pickup
// from being granted twice.
void Item::OnTriggerEnter2D(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    Collect(_settings.TypeBonus);
    Hide();
}

// The sound plays whatever the hooks are. A hook that is not set is skipped, so the pickup then
// gives its cue and nothing else.
void Item::Collect(::TypeBonus type) {
    if (type == TypeBonus::Upgrade)
        SoundManager::instance()->SoundUpgrade();
    else
        SoundManager::instance()->SoundItem();
    switch (type) {
        case TypeBonus::Pet1:
            if (ShipBonusHooks::ShowPet) ShipBonusHooks::ShowPet(0);
            break;
        case TypeBonus::Pet2:
            if (ShipBonusHooks::ShowPet) ShipBonusHooks::ShowPet(1);
            break;
        case TypeBonus::Upgrade:
            if (ShipBonusHooks::Upgrade) ShipBonusHooks::Upgrade();
            break;
        case TypeBonus::Shield:
            if (ShipBonusHooks::SetShieldBonus) ShipBonusHooks::SetShieldBonus();
            break;
        case TypeBonus::MaxPower:
            // The game gives this pickup no effect beyond its cue.
            break;
        case TypeBonus::Special:
            if (ShipBonusHooks::AddSpecial) ShipBonusHooks::AddSpecial();
            break;
        case TypeBonus::Bullet1:
        case TypeBonus::Bullet2:
        case TypeBonus::Bullet3:
        case TypeBonus::Bullet4:
        case TypeBonus::Bullet5:
            if (ShipBonusHooks::SetBulletBonus) ShipBonusHooks::SetBulletBonus(type);
            break;
    }
}

namespace {

using engine::Color;
using engine::ImagePainter;
using engine::Vector2;

constexpr int kIconSize = 72;
constexpr float kPi = 3.14159265f;
// The middle of the icon, (36, 36). The symbols are laid out around it with smaller y as up.
const Vector2 kCentre{kIconSize / 2.0f, kIconSize / 2.0f};

// Every pickup shares one glossy badge so that players read "bonus" before they read the kind;
// the badge colour tells the family (pets green/violet, gun gold, defence blue, weapons red).
void Badge(ImagePainter& p, unsigned light, unsigned dark) {
    // Painted from back to front. The halo's radius of 35 just fits the 36 available, and the dark
    // circle of 29 under the disc of 27 leaves a 2-pixel rim.
    p.FillRadialGradient(kCentre, 35.0f, Color::Hex(light, 0.55f), Color::Hex(light, 0.0f));
    p.FillCircle(kCentre, 29.0f, Color::Hex(0x141020));
    p.FillCircle(kCentre, 27.0f, Color::Hex(dark));
    // The highlight's centre is shifted up and to the left, so the disc looks lit from that side.
    p.FillRadialGradient({kCentre.x - 6.0f, kCentre.y - 8.0f}, 26.0f, Color::Hex(light),
                         Color::Hex(dark));
    p.StrokeCircle(kCentre, 25.5f, 1.5f, Color::White().WithAlpha(0.55f));
}

void Gloss(ImagePainter& p) {
    p.FillEllipse({kCentre.x - 7.0f, kCentre.y - 16.0f}, 12.0f, 5.0f, Color::White().WithAlpha(0.35f));
}

void Poly(ImagePainter& p, std::vector<Vector2> pts, Color fill, Color outline, float width = 3.0f) {
    // The outline is stroked first and the fill then covers its inner half, so a width of 3 shows
    // as about 1.5 around the shape.
    p.StrokePolyline(pts, width, outline, true);
    p.FillPolygon(pts, fill);
}

// Moves points given around (0, 0) to the icon's middle, scaling them first: {0, -17} becomes (36,
// 19). The list is taken by value, so the caller's points stay unchanged.
std::vector<Vector2> Offset(std::vector<Vector2> pts, float scale = 1.0f) {
    for (auto& v : pts) v = {kCentre.x + v.x * scale, kCentre.y + v.y * scale};
    return pts;
}

void Pet(ImagePainter& p, unsigned light, unsigned dark, unsigned body) {
    Badge(p, light, dark);
    const Color outline = Color::Hex(0x141020);
    // A little round drone with two side pods: the companion that flies beside the ship.
    p.FillCircle({kCentre.x - 13.0f, kCentre.y + 3.0f}, 6.5f, outline);
    p.FillCircle({kCentre.x + 13.0f, kCentre.y + 3.0f}, 6.5f, outline);
    p.FillCircle({kCentre.x - 13.0f, kCentre.y + 3.0f}, 5.0f, Color::Hex(body));
    p.FillCircle({kCentre.x + 13.0f, kCentre.y + 3.0f}, 5.0f, Color::Hex(body));
    // The strut runs from x = 23 to 49, joining the centres of the two pods. It is drawn before
    // the body, which hides its middle.
    p.FillRect(kCentre.x - 13.0f, kCentre.y + 1.0f, 26.0f, 4.0f, outline);
    p.FillCircle(kCentre, 11.0f, outline);
    p.FillCircle(kCentre, 9.5f, Color::Hex(0xf4f4ff));
    p.FillCircle({kCentre.x, kCentre.y - 1.0f}, 5.0f, Color::Hex(body));
    p.FillCircle({kCentre.x - 1.5f, kCentre.y - 2.5f}, 1.8f, Color::White());
    Gloss(p);
}

void Upgrade(ImagePainter& p) {
    Badge(p, 0xffd54a, 0xc56a00);
    const Color outline = Color::Hex(0x3a1800);
    // The same arrowhead at two heights: the tip lies at -12 + y, so the calls below put it 15 and
    // 3 above the middle.
    auto chevron = [&](float y, Color c) {
        Poly(p, Offset({{0, -12 + y}, {15, 3 + y}, {8, 3 + y}, {0, -5 + y}, {-8, 3 + y}, {-15, 3 + y}}),
             c, outline);
    };
    chevron(-3.0f, Color::Hex(0xffffff));
    chevron(9.0f, Color::Hex(0xfff0a0));
    Gloss(p);
}

void Shield(ImagePainter& p) {
    Badge(p, 0x6fd8ff, 0x1657b8);
    Poly(p, Offset({{0, -17}, {14, -11}, {13, 3}, {0, 17}, {-13, 3}, {-14, -11}}),
         Color::Hex(0xe8f8ff), Color::Hex(0x0a2250));
    // A lighter panel whose points all have x of 0 or more, so only the right half of the shield
    // is tinted.
    p.FillPolygon(Offset({{0, -12}, {9, -8}, {8.5f, 2}, {0, 11}}), Color::Hex(0x7fd2ff));
    Gloss(p);
}

void MaxPower(ImagePainter& p) {
    Badge(p, 0xff7a6a, 0xa3121f);
    Poly(p, Offset({{4, -19}, {-11, 2}, {-1, 2}, {-5, 19}, {11, -4}, {1, -4}}), Color::Hex(0xfff27a),
         Color::Hex(0x3a0808));
    Gloss(p);
}

void Special(ImagePainter& p) {
    Badge(p, 0xff8ae6, 0x8a1fa3);
    std::vector<Vector2> star;
    // Ten points, 36 degrees apart, starting straight up at (0, -18). Even ones lie at radius 18
    // and odd ones at 7.5, which gives a star with five tips.
    for (int i = 0; i < 10; ++i) {
        float a = static_cast<float>(i) * kPi / 5.0f - kPi / 2.0f;
        float r = (i % 2 == 0) ? 18.0f : 7.5f;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    Poly(p, Offset(star), Color::Hex(0xfff6ff), Color::Hex(0x2c0838));
    p.FillCircle(kCentre, 4.0f, Color::Hex(0xff9ef0));
    Gloss(p);
}

void WeaponBadge(ImagePainter& p) { Badge(p, 0xff9a4a, 0xb3260e); }

// A wider dark line under the bright one leaves a rim of 1.5 on each side.
void Shot(ImagePainter& p, Vector2 from, Vector2 to, float width) {
    p.StrokePolyline(std::vector<Vector2>{from, to}, width + 3.0f, Color::Hex(0x2a0800));
    p.StrokePolyline(std::vector<Vector2>{from, to}, width, Color::Hex(0xfff3b0));
}

// Fan: five shots spreading from one muzzle.
void Bullet1(ImagePainter& p) {
    WeaponBadge(p);
    const Vector2 muzzle{kCentre.x, kCentre.y + 16.0f};
    // The angles are measured from straight up: -0.76, -0.38, 0, 0.38 and 0.76 radians. Each shot
    // runs from 6 to 30 pixels away from the muzzle.
    for (int i = -2; i <= 2; ++i) {
        float a = static_cast<float>(i) * 0.38f;
        Shot(p, {muzzle.x + 6.0f * std::sin(a), muzzle.y - 6.0f * std::cos(a)},
             {muzzle.x + 30.0f * std::sin(a), muzzle.y - 30.0f * std::cos(a)}, 3.5f);
    }
    p.FillCircle(muzzle, 4.5f, Color::Hex(0xfff3b0));
    Gloss(p);
}

// Triple shot wrapped in lightning.
void Bullet2(ImagePainter& p) {
    Badge(p, 0x8affff, 0x0b6f9a);
    // Three identical bolts, with x based at 25, 36 and 47.
    for (int i = -1; i <= 1; ++i) {
        float x = kCentre.x + static_cast<float>(i) * 11.0f;
        std::vector<Vector2> bolt{{x + 2, kCentre.y - 18}, {x - 4, kCentre.y - 5}, {x + 3, kCentre.y - 2},
                                  {x - 3, kCentre.y + 10}, {x + 1, kCentre.y + 17}};
        p.StrokePolyline(bolt, 6.0f, Color::Hex(0x06243a));
        p.StrokePolyline(bolt, 3.0f, Color::Hex(0xf0ffff));
    }
    Gloss(p);
}

// Snaking shots.
void Bullet3(ImagePainter& p) {
    Badge(p, 0xb6ff6a, 0x2d8a12);
    // The step of 2 skips 0, so there are two strands, 7 pixels either side of the middle.
    for (int k = -1; k <= 1; k += 2) {
        std::vector<Vector2> wave;
        for (int i = 0; i <= 16; ++i) {
            float y = kCentre.y + 17.0f - static_cast<float>(i) * 2.2f;
            // The right strand is half a turn out of phase, so the two mirror each other. Both
            // climb from y = 53 to 17.8 in 16 steps.
            float x = kCentre.x + static_cast<float>(k) * 7.0f +
                      6.0f * std::sin(static_cast<float>(i) * 0.55f + (k > 0 ? kPi : 0.0f));
            wave.push_back({x, y});
        }
        p.StrokePolyline(wave, 6.5f, Color::Hex(0x0d2a04));
        p.StrokePolyline(wave, 3.5f, Color::Hex(0xf4ffd8));
        p.FillCircle(wave.back(), 3.5f, Color::Hex(0xf4ffd8));
    }
    Gloss(p);
}

// A bomb inside the ring it bursts into.
void Bullet4(ImagePainter& p) {
    WeaponBadge(p);
    // Eight beads, 45 degrees apart on a circle of radius 18, each a light dot on a larger dark
    // one.
    for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) * kPi / 4.0f;
        p.FillCircle({kCentre.x + 18.0f * std::cos(a), kCentre.y + 18.0f * std::sin(a)}, 3.5f,
                     Color::Hex(0x2a0800));
        p.FillCircle({kCentre.x + 18.0f * std::cos(a), kCentre.y + 18.0f * std::sin(a)}, 2.3f,
                     Color::Hex(0xfff3b0));
    }
    p.FillCircle({kCentre.x, kCentre.y + 2.0f}, 10.0f, Color::Hex(0x1a0a08));
    p.FillCircle({kCentre.x, kCentre.y + 2.0f}, 8.5f, Color::Hex(0x4a4a58));
    p.FillCircle({kCentre.x - 3.0f, kCentre.y - 1.0f}, 2.5f, Color::White().WithAlpha(0.8f));
    p.FillRect(kCentre.x - 2.0f, kCentre.y - 12.0f, 4.0f, 6.0f, Color::Hex(0x1a0a08));
    p.FillCircle({kCentre.x + 1.0f, kCentre.y - 14.0f}, 3.0f, Color::Hex(0xffe45a));
    Gloss(p);
}

// A rising wave: a stack of arcs.
void Bullet5(ImagePainter& p) {
    Badge(p, 0xffe36a, 0x9a5a00);
    for (int i = 0; i < 3; ++i) {
        std::vector<Vector2> arc;
        // Radii of 8, 14 and 20 around one centre 14 below the middle, so the tops of the arcs lie
        // at y = 42, 36 and 30.
        float r = 8.0f + static_cast<float>(i) * 6.0f;
        for (int k = 0; k <= 12; ++k) {
            // Sweeps 0.9 radians to either side of straight up in 12 equal parts, giving 13
            // points.
            float a = -kPi / 2.0f - 0.9f + 1.8f * static_cast<float>(k) / 12.0f;
            arc.push_back({kCentre.x + r * std::cos(a), kCentre.y + 14.0f + r * std::sin(a)});
        }
        p.StrokePolyline(arc, 6.5f, Color::Hex(0x2a1400));
        p.StrokePolyline(arc, 3.5f, Color::Hex(0xfffbe0));
    }
    Gloss(p);
}

}  // namespace

void Item::RegisterArt(engine::TextureLibrary& textures) {
    using Draw = void (*)(ImagePainter&);
    // Must have one entry per name in DefaultSprites, in the same order, as the loop indexes both
    // with i. The lambdas capture nothing, so they convert to plain function pointers and let both
    // pets use one painter with different colours.
    const Draw draws[] = {
        [](ImagePainter& p) { Pet(p, 0x9dff8a, 0x1f8a3a, 0x2fc45a); },
        [](ImagePainter& p) { Pet(p, 0xd6a8ff, 0x5a23a8, 0x9a5cff); },
        Upgrade, Shield, MaxPower, Special, Bullet1, Bullet2, Bullet3, Bullet4, Bullet5};
    const std::vector<std::string> ids = DefaultSprites();
    for (size_t i = 0; i < ids.size(); ++i) {
        // A name that already has a sprite is left alone, so calling this again paints nothing
        // twice and art registered earlier under that name is kept.
        if (textures.Find(ids[i]) != engine::kNoSprite) continue;
        textures.Paint(ids[i], kIconSize, kIconSize, draws[i], 80.0f);
    }
}
