/*
 * Builds the player's ship as a prefab: body, movement, characters, pets and the effects around
 * the hull, with the effect pictures painted in code. Ship() holds the build order: it registers
 * the art, reads the tuning, adds the controller, then hangs the child objects on the root and
 * stores references to them in the controller. The effect builders create glows and particle
 * bursts that name sprites by id, and RegisterArt paints those same ids with the Draw functions.
 * ReadTuning checks the JSON strictly and throws engine::DataError at the first fault, so a Tuning
 * that is returned has passed all its checks.
 */
#include "player/ShipTemplate.h"

#include <cairo.h>

#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Enums.h"
#include "engine/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ImagePainter.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureLibrary.h"
#include "engine/resource/DataError.h"
#include "engine/resource/JsonPointer.h"
#include "engine/resource/Resources.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "player/BonusTemplates.h"
#include "player/CharacterTemplates.h"
#include "player/EffectGlow.h"
#include "player/PetTemplates.h"
#include "player/GunTables.h"
#include "player/PlayerController.h"
#include "player/PlayerMove.h"

using engine::Color;
using engine::GameObject;
using engine::ImagePainter;
using engine::Vector2;
using engine::Vector3;

namespace {

// As a float this lies a hair above pi, and the double expressions below inherit that error. It is
// about 1e-7, far below a pixel at these picture sizes, and full circles drawn to 2 * kPi still
// close.
constexpr float kPi = 3.14159265f;

// Each id is used twice, by the builder that shows the sprite and by the table in RegisterArt that
// paints it, so both must go through these constants.
constexpr const char* kShieldSprite = "ship/fx/shield";
constexpr const char* kShieldArcsSprite = "ship/fx/shield_arcs";
constexpr const char* kFlashSprite = "ship/fx/flash";
constexpr const char* kBlastSprite = "ship/fx/blast";
constexpr const char* kShockwaveSprite = "ship/fx/shockwave";
constexpr const char* kBeamGlowSprite = "ship/fx/beam_glow";

// The ship's hull is drawn by its character bodies; these sit around it.
constexpr int kBeamGlowOrder = 18;
// Particles and secondary layers take offsets from these values, so the gaps matter: shield 27 and
// its sparks 28, flash 29 and its sparkles 30, smoke 33, flames 34, fire 35, blast core and ring
// 36, flying sparks 37. Changing one base can make two effects share an order.
constexpr int kShieldOrder = 27;
constexpr int kFlashOrder = 29;
constexpr int kSmokeOrder = 33;
constexpr int kExplosionOrder = 35;

// A shake of the main camera each time the explosion is shown.
class ShakeOnShow : public engine::Component {
public:
    float seconds = 0.35f;
    float strength = 0.25f;

protected:
    // Each time the explosion is shown.
    void OnEnable() override {
        // With no main camera the explosion simply shows without a shake.
        if (engine::Camera* camera = engine::Camera::main()) camera->Shake(seconds, strength, 14);
    }
};

// The position is local to the parent, so a child made here moves with the ship. The scene creates
// the object; callers get only a reference.
GameObject& Child(GameObject& parent, const char* name, Vector2 at = {}) {
    GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    o.transform().SetLocalPosition({at.x, at.y, 0.0f});
    return o;
}

EffectGlow& Glow(GameObject& o, const char* sprite, int order, Color color, engine::BlendMode blend) {
    return EffectGlow::Add(o, sprite, order, color, blend);
}

engine::ParticleBurst& Burst(GameObject& o, const engine::ParticleSettings& look, int order,
                             engine::BlendMode blend) {
    // The callers pass settings that are locals of their own and end when they return, so the
    // component must not hold on to a reference to `look`.
    auto& burst = o.AddComponent<engine::ParticleBurst>(look);
    burst.SetSortingOrder(order);
    burst.SetBlendMode(blend);
    return burst;
}

// A bubble of light hexagons with a bright rim, sparks thrown off as it comes up.
engine::ParticleBurst& Shield(GameObject& ship, const PlayerController& controller) {
    // Sparks sit on the root and the two glows on children, so that each glow can pulse or spin by
    // its own transform. Only the root is switched off at the end, and the whole effect is shown
    // or hidden through it.
    GameObject& root = Child(ship, "effectShield");
    engine::ParticleSettings sparks;
    sparks.startColor = Color::Hex(0xc8f6ff);
    sparks.endColor = Color::Hex(0x2aa8ff, 0.0f);
    sparks.startSize = 0.16f;
    sparks.minSpeed = 1.5f;
    sparks.maxSpeed = 3.5f;
    sparks.minLifetime = 0.25f;
    sparks.maxLifetime = 0.55f;
    sparks.drag = 2.0f;
    sparks.maxParticles = 48;
    // Kept below maxParticles, here 28 of 48, so that one burst fits under the cap; the other
    // effects keep the same relation.
    sparks.emitOnEnable = 28;
    auto& burst = Burst(root, sparks, kShieldOrder + 1, engine::BlendMode::Additive);

    EffectGlow& bubble = Glow(Child(root, "bubble"), kShieldSprite, kShieldOrder,
                              Color::White().WithAlpha(0.9f), engine::BlendMode::Alpha);
    bubble.pulseHz = 1.6f;
    bubble.alphaDepth = 0.3f;
    bubble.scaleDepth = 0.025f;
    // Both glows keep a pointer to the controller, which therefore has to exist before this
    // builder runs and live as long as they do. It sits on the ship's root, the parent of this
    // effect.
    bubble.shieldOf = &controller;
    EffectGlow& arcs = Glow(Child(root, "arcs"), kShieldArcsSprite, kShieldOrder,
                            Color::White().WithAlpha(0.85f), engine::BlendMode::Additive);
    arcs.spinDegrees = 70.0f;
    arcs.pulseHz = 2.3f;
    arcs.alphaDepth = 0.35f;
    arcs.shieldOf = &controller;
    root.SetActive(false);
    return burst;
}

// A gold starburst and a ring of sparkles: the ship took something.
engine::ParticleBurst& PickupFlash(GameObject& ship) {
    GameObject& root = Child(ship, "effectItem");
    engine::ParticleSettings sparkles;
    sparkles.startColor = Color::Hex(0xfffbe0);
    // The end colour has alpha 0, so particles fade out instead of vanishing at full brightness.
    // The other bursts do the same.
    sparkles.endColor = Color::Hex(0xffb020, 0.0f);
    sparkles.startSize = 0.2f;
    sparkles.endSize = 0.05f;
    sparkles.minSpeed = 2.5f;
    sparkles.maxSpeed = 5.0f;
    sparkles.minLifetime = 0.3f;
    sparkles.maxLifetime = 0.7f;
    sparkles.drag = 3.0f;
    sparkles.maxParticles = 64;
    sparkles.emitOnEnable = 36;
    auto& burst = Burst(root, sparkles, kFlashOrder + 1, engine::BlendMode::Additive);
    EffectGlow& flash = Glow(Child(root, "flash"), kFlashSprite, kFlashOrder,
                             Color::Hex(0xfff2b0), engine::BlendMode::Additive);
    flash.baseScale = 0.6f;
    flash.flashScaleTo = 1.9f;
    flash.flashSeconds = 0.55f;
    flash.spinDegrees = 90.0f;
    root.SetActive(false);
    return burst;
}

// Fire, smoke, sparks, a white-hot core and a shock ring, with a short camera shake.
GameObject& Explosion(GameObject& ship) {
    // Five layers start together when this object is activated, apart from the camera shake: smoke
    // at the back, then alpha-blended flames, additive fire, the core with its ring, and the
    // sparks in front. Smoke lives longest, up to 1.0 second, so the object has to stay active at
    // least that long for the effect to play out.
    GameObject& root = Child(ship, "effDie");
    engine::ParticleSettings fire;
    fire.startColor = Color::Hex(0xfff4c0);
    fire.endColor = Color::Hex(0xff3a08, 0.0f);
    fire.startSize = 0.75f;
    fire.endSize = 0.2f;
    fire.minSpeed = 1.0f;
    fire.maxSpeed = 5.5f;
    fire.minLifetime = 0.35f;
    fire.maxLifetime = 0.9f;
    fire.drag = 2.5f;
    fire.maxParticles = 96;
    fire.emitOnEnable = 55;
    Burst(root, fire, kExplosionOrder, engine::BlendMode::Additive);

    // Additive light washes out over bright ground; these flames keep their colour on sand.
    engine::ParticleSettings flames;
    flames.startColor = Color::Hex(0xff9a28, 0.95f);
    flames.endColor = Color::Hex(0x7a1000, 0.0f);
    flames.startSize = 0.55f;
    // Flames grow as they fade, from 0.55 to 0.95, while the additive fire shrinks from 0.75 to
    // 0.2.
    flames.endSize = 0.95f;
    flames.minSpeed = 0.8f;
    flames.maxSpeed = 4.0f;
    flames.minLifetime = 0.35f;
    flames.maxLifetime = 0.8f;
    flames.drag = 2.5f;
    flames.maxParticles = 64;
    flames.emitOnEnable = 40;
    Burst(Child(root, "flames"), flames, kSmokeOrder + 1, engine::BlendMode::Alpha);

    engine::ParticleSettings smoke;
    smoke.startColor = Color::Hex(0x2e2422, 0.85f);
    smoke.endColor = Color::Hex(0x1a1616, 0.0f);
    smoke.startSize = 0.6f;
    smoke.endSize = 1.7f;
    smoke.minSpeed = 0.5f;
    smoke.maxSpeed = 2.2f;
    smoke.minLifetime = 0.6f;
    smoke.maxLifetime = 1.0f;
    smoke.drag = 1.5f;
    // Positive y is up: smoke drifts upwards, while the sparks below have a negative pull and
    // fall.
    smoke.gravity = {0.0f, 0.6f};
    smoke.maxParticles = 32;
    smoke.emitOnEnable = 18;
    Burst(Child(root, "smoke"), smoke, kSmokeOrder, engine::BlendMode::Alpha);

    engine::ParticleSettings sparks;
    sparks.startColor = Color::Hex(0xffffff);
    sparks.endColor = Color::Hex(0xffc040, 0.0f);
    sparks.startSize = 0.13f;
    sparks.minSpeed = 5.0f;
    sparks.maxSpeed = 11.0f;
    sparks.minLifetime = 0.3f;
    sparks.maxLifetime = 0.8f;
    sparks.drag = 1.2f;
    sparks.gravity = {0.0f, -4.0f};
    sparks.maxParticles = 64;
    sparks.emitOnEnable = 44;
    Burst(Child(root, "sparks"), sparks, kExplosionOrder + 2, engine::BlendMode::Additive);

    EffectGlow& core = Glow(Child(root, "core"), kBlastSprite, kExplosionOrder + 1,
                            Color::Hex(0xfff8e0), engine::BlendMode::Additive);
    core.baseScale = 0.6f;
    core.flashScaleTo = 2.2f;
    core.flashSeconds = 0.35f;
    EffectGlow& ring = Glow(Child(root, "shockwave"), kShockwaveSprite, kExplosionOrder + 1,
                            Color::Hex(0xffe2a0, 0.9f), engine::BlendMode::Additive);
    ring.baseScale = 0.3f;
    ring.flashScaleTo = 2.6f;
    ring.flashSeconds = 0.6f;

    // It goes on the root because its OnEnable has to run when the explosion as a whole is shown.
    root.AddComponent<ShakeOnShow>();
    root.SetActive(false);
    return root;
}

// The beam character's emitter glows at the nose while it flies.
GameObject& BeamView(GameObject& ship) {
    // 0.55 units up from the ship's centre, which is near the nose since ships are drawn nose up.
    GameObject& root = Child(ship, "bulletPlayer2View", {0.0f, 0.55f});
    EffectGlow& glow = Glow(root, kBeamGlowSprite, kBeamGlowOrder, Color::Hex(0xbfe8ff, 0.8f),
                            engine::BlendMode::Additive);
    glow.pulseHz = 3.0f;
    glow.alphaDepth = 0.4f;
    glow.scaleDepth = 0.08f;
    root.SetActive(false);
    return root;
}

// Art. Image pixels, origin top left.

void HexGrid(cairo_t* cr, double cx, double cy, double radius, double cell) {
    // Spacing for hexagons that stand on a point: neighbours in a row are sqrt(3) * cell apart and
    // rows 1.5 * cell apart. For the 152-pixel shield, cell is about 11.7, so columns are about
    // 20.3 and rows about 17.5 pixels apart. Eight steps each way reach well past the 72-pixel
    // radius; a much smaller cell would need wider loops.
    const double w = std::sqrt(3.0) * cell;
    const double h = 1.5 * cell;
    for (int row = -8; row <= 8; ++row) {
        for (int col = -8; col <= 8; ++col) {
            // Odd rows shift by half a hexagon to interlock. The test is != 0 and not == 1 because
            // row % 2 gives -1 for negative odd rows.
            const double x = cx + col * w + (row % 2 != 0 ? w / 2.0 : 0.0);
            const double y = cy + row * h;
            const double d = std::hypot(x - cx, y - cy);
            // Cells centred up to one cell outside the circle are still drawn, since part of them
            // reaches inside; the caller's clip trims the rest.
            if (d > radius + cell) continue;
            // Brighter towards the rim, where a real bubble shows more of its surface.
            const double rim = std::min(1.0, d / radius);
            // The cube keeps the middle faint: alpha is 0.04 at the centre, about 0.10 at half the
            // radius and 0.54 at the rim. The min above stops cells beyond the rim from going
            // higher.
            cairo_set_source_rgba(cr, 0.55, 0.92, 1.0, 0.04 + 0.5 * rim * rim * rim);
            for (int k = 0; k < 6; ++k) {
                const double a = kPi / 6.0 + k * kPi / 3.0;
                // Corners sit at 0.92 of the cell size, which leaves a narrow gap between
                // neighbours so that shared edges do not stack into one heavier line.
                const double px = x + cell * 0.92 * std::cos(a);
                const double py = y + cell * 0.92 * std::sin(a);
                if (k == 0)
                    cairo_move_to(cr, px, py);
                else
                    cairo_line_to(cr, px, py);
            }
            cairo_close_path(cr);
            cairo_stroke(cr);
        }
    }
}

// The layers are painted back to front: tinted skin, hexagons, rim, highlights. Only the width is
// read, so the picture has to be square, as RegisterArt makes it.
void DrawShield(ImagePainter& p) {
    const float size = static_cast<float>(p.width());
    const Vector2 c{size / 2.0f, size / 2.0f};
    const float r = size / 2.0f - 4.0f;
    cairo_t* cr = p.cairo();
    // Clear over the hull, thickening to a cyan skin at the edge, so the ship still reads
    // through its bubble.
    cairo_pattern_t* skin = cairo_pattern_create_radial(c.x, c.y, 0.0, c.x, c.y, r);
    // All stops share one colour and differ in alpha alone. With r at 72 pixels the tint stays at
    // 0.03 or less out to about 40 pixels, which is roughly 0.5 world units at 80 pixels per unit.
    cairo_pattern_add_color_stop_rgba(skin, 0.0, 0.27, 0.78, 1.0, 0.0);
    cairo_pattern_add_color_stop_rgba(skin, 0.55, 0.27, 0.78, 1.0, 0.03);
    cairo_pattern_add_color_stop_rgba(skin, 0.85, 0.27, 0.78, 1.0, 0.2);
    cairo_pattern_add_color_stop_rgba(skin, 1.0, 0.27, 0.78, 1.0, 0.5);
    cairo_set_source(cr, skin);
    cairo_arc(cr, c.x, c.y, r, 0.0, 2.0 * kPi);
    cairo_fill(cr);
    // cairo_set_source took its own reference to the pattern, so this releases ours; without it
    // the pattern would leak.
    cairo_pattern_destroy(skin);
    // The clip has to end before the rim is stroked, and cairo can only widen a clip again by
    // restoring a saved state. The restore also undoes the thin line width.
    cairo_save(cr);
    cairo_arc(cr, c.x, c.y, r - 1.0, 0.0, 2.0 * kPi);
    cairo_clip(cr);
    cairo_set_line_width(cr, 1.4);
    HexGrid(cr, c.x, c.y, r, size / 13.0);
    cairo_restore(cr);
    p.StrokeCircle(c, r - 2.0f, 5.0f, Color::Hex(0x38b8ff, 0.75f));
    p.StrokeCircle(c, r - 2.5f, 1.8f, Color::Hex(0xeafcff, 0.95f));
    // The light from the top left, as on every pickup badge.
    cairo_set_line_width(cr, 5.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.55);
    // With y pointing down, angles run clockwise: pi is left and 1.5 * pi is the top. This arc
    // spans about 194 to 256 degrees, the upper left; the fainter one below covers about 266 to
    // 281 degrees, a short glint at the top.
    cairo_arc(cr, c.x, c.y, r - 10.0, kPi * 1.08, kPi * 1.42);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.3);
    cairo_arc(cr, c.x, c.y, r - 10.0, kPi * 1.48, kPi * 1.56);
    cairo_stroke(cr);
}

// Three arcs a third of a turn apart, each 0.9 radians (about 52 degrees) long. The gaps between
// them are what makes the spin visible.
void DrawShieldArcs(ImagePainter& p) {
    const float size = static_cast<float>(p.width());
    const double c = size / 2.0;
    // The 3-pixel margin leaves room for the 5-pixel stroke: at size 152, r is 73 and the stroke
    // reaches 75.5 of the 76 available.
    const double r = size / 2.0 - 3.0;
    cairo_t* cr = p.cairo();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        const double from = i * 2.0 * kPi / 3.0;
        cairo_set_line_width(cr, 5.0);
        cairo_set_source_rgba(cr, 0.2, 0.7, 1.0, 0.45);
        cairo_arc(cr, c, c, r, from, from + 0.9);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 2.0);
        cairo_set_source_rgba(cr, 0.9, 1.0, 1.0, 0.95);
        // The bright line is thinner and 0.05 radians shorter at each end, so the blue stroke
        // beneath shows all round it as a glow.
        cairo_arc(cr, c, c, r, from + 0.05, from + 0.85);
        cairo_stroke(cr);
    }
}

// Soft halo first, then the rays, then a white centre that hides where the rays' bases cross. The
// halo fades to alpha 0 at the picture's edge, so no square outline shows.
void DrawFlash(ImagePainter& p) {
    const float size = static_cast<float>(p.width());
    const Vector2 c{size / 2.0f, size / 2.0f};
    p.FillRadialGradient(c, size / 2.0f, Color::Hex(0xffe890, 0.7f), Color::Hex(0xffb020, 0.0f));
    // Eight rays, long and short in turn.
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4.0f;
        const float len = (i % 2 == 0 ? 0.48f : 0.3f) * size;
        const float wid = size * 0.045f;
        const Vector2 dir{std::cos(a), std::sin(a)};
        const Vector2 side{-dir.y, dir.x};
        // A thin triangle with its base across the centre and its tip outwards. At size 128 the
        // base is about 11.5 pixels wide, the long tips reach about 61 pixels and the short ones
        // about 38.
        const Vector2 ray[] = {{c.x + side.x * wid, c.y + side.y * wid},
                               {c.x + dir.x * len, c.y + dir.y * len},
                               {c.x - side.x * wid, c.y - side.y * wid}};
        p.FillPolygon(ray, Color::Hex(0xfffbe8, 0.9f));
    }
    p.FillRadialGradient(c, size * 0.18f, Color::White(), Color::Hex(0xfff0a0, 0.0f));
}

// Three gradients from large to small, at size 128 with radii 64, about 41 and about 18 pixels.
// The order matters, as each hotter one lies over the last.
void DrawBlast(ImagePainter& p) {
    const float size = static_cast<float>(p.width());
    const Vector2 c{size / 2.0f, size / 2.0f};
    p.FillRadialGradient(c, size / 2.0f, Color::Hex(0xff8a2a, 0.85f), Color::Hex(0xff3000, 0.0f));
    p.FillRadialGradient(c, size * 0.32f, Color::Hex(0xfff6c8), Color::Hex(0xffb040, 0.0f));
    p.FillRadialGradient(c, size * 0.14f, Color::White(), Color::Hex(0xffffff, 0.0f));
}

void DrawShockwave(ImagePainter& p) {
    const float size = static_cast<float>(p.width());
    const Vector2 c{size / 2.0f, size / 2.0f};
    // The margin keeps the strokes off the picture's edge: at size 128, r is 58, and the widest, 9
    // pixels at radius 55, ends at 59.5 of 64.
    const float r = size / 2.0f - 6.0f;
    p.StrokeCircle(c, r - 3.0f, 9.0f, Color::Hex(0xff9a40, 0.35f));
    p.StrokeCircle(c, r - 2.0f, 4.0f, Color::Hex(0xffe6b0, 0.9f));
    p.StrokeCircle(c, r - 9.0f, 2.0f, Color::Hex(0xffffff, 0.4f));
}

// A violet halo under a pale core of about a fifth of the picture's width in radius; both fade to
// alpha 0.
void DrawBeamGlow(ImagePainter& p) {
    const float size = static_cast<float>(p.width());
    const Vector2 c{size / 2.0f, size / 2.0f};
    p.FillRadialGradient(c, size / 2.0f, Color::Hex(0x8a6aff, 0.55f), Color::Hex(0x4a2aff, 0.0f));
    p.FillRadialGradient(c, size * 0.22f, Color::Hex(0xeaf6ff), Color::Hex(0x9ad8ff, 0.0f));
}

// Tuning.

[[noreturn]] void Fail(std::string_view file, const std::string& pointer, std::string fault) {
    throw engine::DataError(std::string(file), pointer, std::move(fault));
}

// Integers and decimals both pass. The range is checked on the double before narrowing, because
// converting a value a float can't hold is undefined: 1e39 is refused, with its JSON text in the
// message.
float Number(const nlohmann::json& json, std::string_view file, const std::string& pointer) {
    if (!json.is_number()) {
        std::string fault = "expected a number, got ";
        fault += json.type_name();
        Fail(file, pointer, fault);
    }
    const double v = json.get<double>();
    if (std::abs(v) > static_cast<double>(std::numeric_limits<float>::max()))
        Fail(file, pointer, "the number " + json.dump() + " is beyond the range of a float");
    return static_cast<float>(v);
}

float Positive(const nlohmann::json& json, std::string_view file, const std::string& pointer) {
    const float value = Number(json, file, pointer);
    // The test is on the float, so a tiny value such as 1e-60, which narrows to 0, is refused as
    // well. Written as a negation it would also refuse NaN.
    if (!(value > 0.0f)) Fail(file, pointer, "must be greater than 0, got " + json.dump());
    return value;
}

}  // namespace

// Checks run from the outside in: the type, unknown names, missing names, the version, then each
// value. The first fault throws, so nothing is defaulted or partly filled.
ShipTemplate::Tuning ShipTemplate::ReadTuning(const nlohmann::json& json, std::string_view file) {
    if (!json.is_object()) {
        std::string fault = "expected an object, got ";
        fault += json.type_name();
        Fail(file, "", fault);
    }
    // This list drives both checks below, so each member is required and others are refused. A new
    // tuning value has to be added here as well as read further down.
    const char* known[] = {"version", "hitRadius", "hitOffset", "keyboardSpeed", "curvePlayer"};
    for (const auto& [name, value] : json.items()) {
        bool ok = false;
        for (const char* k : known) ok = ok || name == k;
        if (!ok) Fail(file, engine::JsonPointerAppend("", name), "unknown member");
    }
    // This has to come before the lookups below: operator[] on a const json object requires the
    // key to exist.
    for (const char* k : known)
        if (!json.contains(k)) {
            std::string fault = "missing member \"";
            fault += k;
            fault += "\"";
            Fail(file, "", fault);
        }
    const nlohmann::json& version = json["version"];
    // Only the integer 1 passes; 1.0 and "1" are refused for their type.
    if (!version.is_number_integer() || version.get<long long>() != 1)
        Fail(file, "/version", "unsupported version " + version.dump() + ", expected 1");

    Tuning tuning;
    tuning.hitRadius = Positive(json["hitRadius"], file, "/hitRadius");
    const nlohmann::json& offset = json["hitOffset"];
    // The exact size is checked first so that indexing elements 0 and 1 below is valid.
    if (!offset.is_array() || offset.size() != 2)
        Fail(file, "/hitOffset", "expected [x, y], got " + offset.dump());
    tuning.hitOffset = {Number(offset[0], file, "/hitOffset/0"), Number(offset[1], file, "/hitOffset/1")};
    tuning.keyboardSpeed = Positive(json["keyboardSpeed"], file, "/keyboardSpeed");
    // The curve reader refuses its faults as DataError too, naming this file and the place.
    tuning.curvePlayer = engine::AnimationCurve::FromJson(json["curvePlayer"], file, "/curvePlayer");
    // The growth runs from 0.3 of full size to full size: a curve that starts or ends elsewhere
    // makes the ship jump when the fly-in begins or stay the wrong size after it.
    const auto& keys = tuning.curvePlayer.keys();
    // This guards front() and back() below, which are undefined on an empty list.
    if (keys.empty()) Fail(file, "/curvePlayer/keys", "needs at least one key");
    if (std::abs(keys.front().value) > 1e-4f)
        Fail(file, "/curvePlayer/keys/0", "the fly-in curve must start at value 0");
    // Together with the start check this means a single key can't pass, as its value would have to
    // be 0 and 1 at once. Both ends allow a deviation of 0.0001.
    if (std::abs(keys.back().value - 1.0f) > 1e-4f)
        Fail(file, engine::JsonPointerAppend("/curvePlayer/keys", keys.size() - 1),
             "the fly-in curve must end at value 1");
    return tuning;
}

// Safe to call for each ship built: ids that are already registered are skipped, so a picture is
// painted once per texture library.
void ShipTemplate::RegisterArt(engine::TextureLibrary& textures) {
    struct Art {
        const char* id;
        int size;
        float pixelsPerUnit;
        // A plain function pointer, so a Draw function takes its size from the painter and carries
        // no state of its own.
        void (*draw)(ImagePainter&);
    };
    // Sizes in world units: the bubble 1.9 across the 1.2-wide hull, the flashes as the glows
    // scale them.
    const Art arts[] = {
        {kShieldSprite, 152, 80.0f, DrawShield},      {kShieldArcsSprite, 152, 80.0f, DrawShieldArcs},
        {kFlashSprite, 128, 96.0f, DrawFlash},        {kBlastSprite, 128, 96.0f, DrawBlast},
        {kShockwaveSprite, 128, 96.0f, DrawShockwave}, {kBeamGlowSprite, 64, 80.0f, DrawBeamGlow},
    };
    for (const Art& art : arts) {
        if (textures.Find(art.id) != engine::kNoSprite) continue;
        // World size is pixels divided by pixelsPerUnit: 152 / 80 gives 1.9 units for the shield,
        // 128 / 96 about 1.33 for the flashes before scaling, and 64 / 80 gives 0.8 for the beam
        // glow.
        textures.Paint(art.id, art.size, art.size, art.draw, art.pixelsPerUnit);
    }
}

// The function captures nothing and looks up the engine, art and tuning when it runs, so a fault
// in the tuning file surfaces as DataError when a ship is built, not when this prefab is made.
engine::Prefab ShipTemplate::Ship() {
    return engine::Prefab("Ship", [](GameObject& root) {
        engine::Engine& engine = engine::Engine::Current();
        RegisterArt(engine.renderWorld().textures());
        // Read before any component is added; the file name is passed along only to be named in
        // errors.
        const Tuning tuning = ReadTuning(engine.resources().LoadJson(kTuningId),
                                         engine.resources().FileOf(kTuningId, ".json"));
        root.tag = "Player";
        root.layer = engine::Physics::NameToLayer("Player");
        // Not a trigger: enemy bodies that are solid then meet it as collisions, projectiles
        // (triggers) as trigger contacts, and the controller listens to both.
        root.AddComponent<engine::CircleCollider2D>(tuning.hitRadius, tuning.hitOffset);
        // Below the field until the first reset flies it in.
        root.transform().SetPosition({0.0f, PlayerController::kFlyInStartY, 0.0f});

        // The reference is used to the end of the function while more components and children are
        // added, and the shield's glows keep its address, so the controller must come before them
        // and must not move.
        auto& ship = root.AddComponent<PlayerController>();
        root.AddComponent<PlayerMove>().keyboardSpeed = tuning.keyboardSpeed;
        ship.curvePlayer = tuning.curvePlayer;
        ship._bulletPlayer2View = &BeamView(root);
        // Loaded once and shared by all the characters built in the loop.
        const GunTables tables = CharacterTemplates::LoadTables();
        // The index doubles as the TypeCharacter value, so characters[i] holds the character of
        // type i. The enum has to run from 0 without gaps up to kCharacters - 1.
        for (int i = 0; i < PlayerController::kCharacters; ++i)
            ship.characters[static_cast<size_t>(i)] =
                &CharacterTemplates::Build(static_cast<TypeCharacter>(i), root, tables);
        ship.pets = PetTemplates::Build(root);
        BonusTemplates::Build(root, ship);
        // The controller receives plain pointers to the effects, which the builders have left
        // inactive, so each stays hidden until something activates its object.
        ship.effectShield = &Shield(root, ship);
        ship.effectItem = &PickupFlash(root);
        ship.effDie = &Explosion(root);
    });
}
