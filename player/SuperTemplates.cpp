/*
 * Builds the three supers under the play field and the button that fires them under the heads-up
 * display, then wires them together. Build registers the pictures first, makes each super through
 * Make with its effects switched off, gives all three the same layer mask, and last creates the
 * button and hands it raw pointers to the supers and to its own parts. Supers, lights and button
 * pictures are matched by index alone, so their orders must agree. The rocket and its burst are
 * kept as prefabs instead of being placed in the scene. Sizes on the button scale with the tuned
 * button size, while the effects' sizes and times are fixed here.
 */
#include "player/SuperTemplates.h"

#include "core/Enums.h"
#include "engine/Engine.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/render/LightningBolt.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resource/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/EffectGlow.h"
#include "player/GlowFlicker.h"
#include "player/ShipArt.h"
#include "player/Super1.h"
#include "player/Super2.h"
#include "player/Super3.h"
#include "player/Super3Bullet.h"
#include "player/SuperArt.h"
#include "player/SuperButton.h"
#include "player/SuperTables.h"
#include "player/TuningReader.h"
#include "ui/PanelArt.h"

#include <string>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Over the enemies (20) and the ship (30), under the user interface.
constexpr int kRocketOrder = 34;
// Bursts draw over the rockets, and flashes over the bursts, so a full-field flash covers the
// other effects.
constexpr int kBurstOrder = 38;
constexpr int kFlashOrder = 40;

// The position is local to the parent; left out, the child sits on the parent's origin.
GameObject& Child(GameObject& parent, const char* name, Vector3 at = {}) {
    GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    o.transform().SetLocalPosition(at);
    return o;
}

// A string_view need not end in a null character, so a std::string is made to supply the C string.
// That temporary lives only until Add returns.
EffectGlow& Glow(GameObject& o, std::string_view sprite, int order, Color color) {
    return EffectGlow::Add(o, std::string(sprite).c_str(), order, color,
                           engine::BlendMode::Additive);
}

// Adds a burst that starts white and shrinks to a fifth of its size while it fades into the given
// colour. The cap is 16 above the opening count: 90 sparks give 106. A count of 0 emits nothing at
// the start and leaves the emitting to another component, as the charge's motes do.
engine::ParticleBurst& Sparks(GameObject& o, Color colour, int count, float minSpeed,
                              float maxSpeed, float size, int order) {
    engine::ParticleSettings s;
    s.sprite = std::string(ShipArt::kSpark);
    s.startColor = Color::White();
    s.endColor = colour.WithAlpha(0.0f);
    s.startSize = size;
    s.endSize = size * 0.2f;
    s.minSpeed = minSpeed;
    s.maxSpeed = maxSpeed;
    s.minLifetime = 0.35f;
    s.maxLifetime = 0.9f;
    s.drag = 1.6f;
    s.maxParticles = count + 16;
    s.emitOnEnable = count;
    auto& burst = o.AddComponent<engine::ParticleBurst>(s);
    burst.SetSortingOrder(order);
    burst.SetBlendMode(engine::BlendMode::Additive);
    return burst;
}

// Joins the named layers into one mask. A name listed twice changes nothing, and Parse has already
// refused an empty list.
engine::LayerMask MaskOf(const SuperTables& tables) {
    engine::LayerMask mask;
    for (const std::string& layer : tables.mask)
        mask = mask | engine::LayerMask::Layer(engine::Physics::NameToLayer(layer));
    return mask;
}

// A flash of the light colour over the whole field.
void FieldFlash(GameObject& parent, Color light, float seconds, float from, float to) {
    GameObject& flash = Child(parent, "flash");
    // At the field's centre whatever the parent does: the flash fills the screen.
    flash.transform().SetPosition({0.0f, 0.0f, 0.0f});
    // Only the alpha is fixed here; scales and time come from the caller. Super1 grows its flash
    // from 0.7 to 1.5 in 1.4 s, while Super2 keeps it nearly still, 1.0 to 1.15, for the whole
    // storm.
    EffectGlow& glow = Glow(flash, SuperArt::kFlare, kFlashOrder, light.WithAlpha(0.9f));
    glow.baseScale = from;
    glow.flashScaleTo = to;
    glow.flashSeconds = seconds;
}

// Each super is instantiated whole, so its hooks run once its parts are in place.
template <class T, class Build>
T& Make(GameObject& field, const char* name, Build build) {
    // Holding build by reference is enough because the prefab is used once and dies with this
    // call. A prefab that is kept, such as Rocket, must capture by value instead. The lambda adds
    // T to the root itself, so the GetComponent below finds it.
    engine::Prefab prefab(name,
                          [&build](GameObject& root) { build(root, root.AddComponent<T>()); });
    return *field.scene().Instantiate(prefab, &field.transform()).template GetComponent<T>();
}

// Builds three separate stages, charge, blast and shock, each under its own parent so that it can
// be switched on as a whole. The ship pointer is stored as given and may be null.
Super1& BuildSuper1(GameObject& field, Color light, engine::Transform* ship) {
    return Make<Super1>(field, "Super1", [&](GameObject& root, Super1& super) {
        super.trnShip = ship;

        GameObject& charge = Child(root, "charge");
        EffectGlow& core = Glow(Child(charge, "core"), SuperArt::kCharge, kBurstOrder, light);
        core.baseScale = 0.35f;
        core.flashScaleTo = 1.7f;
        // Tied to the super's own charge time, so changing that constant keeps the core's growth
        // in step with it.
        core.flashSeconds = Super1::kChargeSeconds;
        core.flashFades = false;
        core.spinDegrees = 260.0f;
        core.pulseHz = 9.0f;
        core.alphaDepth = 0.25f;
        for (int i = 0; i < 2; ++i) {
            // Rings closing in on the nose, again and again: the energy gathering.
            EffectGlow& ring =
                Glow(Child(charge, "ring"), SuperArt::kRing, kBurstOrder, light.WithAlpha(0.8f));
            // The first ring closes from 1.6 to 0.1 in 0.5 s, the second from 1.1 to 0.1 in 0.7 s.
            // The unequal times keep the two from pulsing as one.
            ring.baseScale = 1.6f - 0.5f * static_cast<float>(i);
            ring.flashScaleTo = 0.1f;
            ring.flashSeconds = 0.5f + 0.2f * static_cast<float>(i);
            ring.flashLoops = true;
        }
        engine::ParticleBurst& motes =
            Sparks(Child(charge, "motes"), light, 0, 0.6f, 1.4f, 0.18f, kBurstOrder);
        // The motes were made with an opening count of 0, so this flicker is what feeds them. It
        // gets no glow, only the embers.
        auto& gather = motes.gameObject().AddComponent<GlowFlicker>();
        gather.embers = &motes;
        gather.rate = 70.0f;
        // Switched off only after every part is attached; the whole stage then starts together
        // when it is activated.
        charge.SetActive(false);

        GameObject& blast = Child(root, "blast");
        FieldFlash(blast, light, 1.4f, 0.7f, 1.5f);
        // A short white flare over the coloured flash: it lasts 0.35 s of that flash's 1.4 s.
        EffectGlow& white =
            Glow(Child(blast, "white"), SuperArt::kFlare, kFlashOrder, Color::White());
        white.transform().SetPosition({0.0f, 0.0f, 0.0f});
        white.baseScale = 1.2f;
        white.flashScaleTo = 1.3f;
        white.flashSeconds = 0.35f;
        blast.SetActive(false);

        GameObject& shock = Child(root, "shock");
        EffectGlow& wave = Glow(Child(shock, "wave"), SuperArt::kRing, kFlashOrder, light);
        wave.baseScale = 0.2f;
        wave.flashScaleTo = 5.5f;
        wave.flashSeconds = 0.9f;
        // The white ring ends smaller than the coloured one, 3.2 against 5.5, and sooner, so the
        // coloured wave stays outside it.
        EffectGlow& inner = Glow(Child(shock, "inner"), SuperArt::kRing, kFlashOrder,
                                 Color::White().WithAlpha(0.9f));
        inner.baseScale = 0.1f;
        inner.flashScaleTo = 3.2f;
        inner.flashSeconds = 0.7f;
        Sparks(Child(shock, "sparks"), light, 90, 6.0f, 16.0f, 0.3f, kFlashOrder);
        shock.SetActive(false);

        // The pointers lead to children of this same root, so they belong to the instance being
        // built and not to the prefab.
        super.eff1 = &charge;
        super.eff2 = &blast;
        super.eff3 = &shock;
    });
}

// Puts the whole storm under one object: the flash, the white flare and each bolt with its strike
// point. The tables allow 1 to 16 bolts; the division below needs at least 1.
Super2& BuildSuper2(GameObject& field, Color light, int bolts) {
    return Make<Super2>(field, "Super2", [&](GameObject& root, Super2& super) {
        GameObject& storm = Child(root, "storm");
        FieldFlash(storm, light, Super2::kStormSeconds, 1.0f, 1.15f);
        EffectGlow& white = Glow(Child(storm, "white"), SuperArt::kFlare, kFlashOrder, Color::White());
        white.transform().SetPosition({0.0f, 0.0f, 0.0f});
        white.baseScale = 1.2f;
        white.flashScaleTo = 1.3f;
        white.flashSeconds = 0.3f;
        // Fixed draws of the looks, never the game's generator: the storm strikes the same lanes
        // each time, spread over the field's width.
        engine::Random looks(2024);
        for (int i = 0; i < bolts; ++i) {
            // The middle of the bolt's own strip, with the width of 7.2 cut into equal strips.
            // With 7 bolts a strip is about 1.03 wide: the first lane is near -3.09, the fourth at
            // 0 and the last near 3.09.
            const float lane =
                -3.6f + 7.2f * (static_cast<float>(i) + 0.5f) / static_cast<float>(bolts);
            GameObject& top = Child(storm, "bolt", {lane + looks.Range(-0.4f, 0.4f), 8.0f, 0.0f});
            // The strike point wanders further from the lane than the top does, which slants the
            // bolt. Braced lists are evaluated left to right, so x is drawn before y; adding or
            // moving a draw shifts the looks of every bolt after it.
            GameObject& end = Child(
                storm, "strike", {lane + looks.Range(-1.2f, 1.2f), looks.Range(-7.0f, 3.0f), 0.0f});
            auto& bolt = top.AddComponent<engine::LightningBolt>();
            // The end is a sibling of the bolt's object under the storm, so switching the storm on
            // or off takes both together.
            bolt.SetEndObject(&end);
            bolt.SetGenerations(7);
            bolt.SetChaos(0.08f);
            // Cycles through about 0.067, 0.077 and 0.087, so neighbouring bolts do not share an
            // interval.
            bolt.SetInterval(1.0f / 15.0f + 0.01f * static_cast<float>(i % 3));
            bolt.SetBranchChance(0.5f);
            bolt.SetWidth(0.05f);
            bolt.SetColor(Color::Hex(0xf6f0ff));
            bolt.SetGlowColor(light.WithAlpha(0.3f));
            bolt.SetSortingOrder(kFlashOrder);
            EffectGlow& hit = Glow(end, SuperArt::kFireball, kBurstOrder, light);
            hit.baseScale = 1.1f;
            // Runs from 7 to 10 and repeats every four bolts. Against the cycle of three above, a
            // pairing of interval and pulse comes back only after 12 bolts.
            hit.pulseHz = 7.0f + static_cast<float>(i % 4);
            hit.alphaDepth = 0.6f;
            hit.scaleDepth = 0.2f;
        }
        storm.SetActive(false);
        super.eff1 = &storm;
    });
}

// The light is captured by value because the prefab outlives this call: it is stored in the rocket
// and built from later.
engine::Prefab RocketBurst(Color light) {
    return engine::Prefab("super3 burst", [light](GameObject& root) {
        EffectGlow& ball =
            Glow(Child(root, "fireball"), SuperArt::kFireball, kBurstOrder, Color::White());
        ball.baseScale = 0.6f;
        ball.flashScaleTo = 3.0f;
        ball.flashSeconds = 0.7f;
        EffectGlow& ring = Glow(Child(root, "ring"), SuperArt::kRing, kBurstOrder, light);
        ring.baseScale = 0.15f;
        ring.flashScaleTo = 1.8f;
        ring.flashSeconds = 0.55f;
        // The sparks sit on the root itself and live up to 0.9 s, longer than the ball's 0.7 s and
        // the ring's 0.55 s.
        Sparks(root, light, 45, 3.0f, 9.0f, 0.24f, kBurstOrder);
    });
}

// A recipe for one rocket, with its burst nested inside as a second prefab. The body draws at 34,
// the flame at 33 and the smoke at 32, so the body covers both where they overlap.
engine::Prefab Rocket(Color light) {
    return engine::Prefab("super3 rocket", [light](GameObject& root) {
        auto& body = root.AddComponent<engine::SpriteRenderer>(std::string(SuperArt::kRocket));
        body.SetSortingOrder(kRocketOrder);
        GameObject& flame = Child(root, "flame", {0.0f, -0.75f, 0.0f});
        auto& glow =
            flame.AddComponent<engine::SpriteRenderer>(std::string(ShipArt::kExhaustAmber));
        glow.SetSortingOrder(kRocketOrder - 1);
        glow.SetBlendMode(engine::BlendMode::Additive);
        engine::ParticleSettings smoke;
        smoke.startColor = light.WithAlpha(0.8f);
        smoke.endColor = Color::Hex(0x402010, 0.0f);
        smoke.startSize = 0.3f;
        smoke.endSize = 0.7f;
        smoke.minLifetime = 0.2f;
        smoke.maxLifetime = 0.45f;
        smoke.minSpeed = 0.5f;
        smoke.maxSpeed = 1.5f;
        smoke.direction = 180.0f;
        smoke.spread = 30.0f;
        smoke.maxParticles = 48;
        // The smoke shares the flame's object, so it follows the flame's offset below the body,
        // and one flicker can drive both.
        auto& trail = flame.AddComponent<engine::ParticleBurst>(smoke);
        trail.SetSortingOrder(kRocketOrder - 2);
        trail.SetBlendMode(engine::BlendMode::Additive);
        auto& flicker = flame.AddComponent<GlowFlicker>();
        flicker.glow = &glow;
        flicker.embers = &trail;
        flicker.size = 1.3f;
        flicker.rate = 80.0f;
        auto& rocket = root.AddComponent<Super3Bullet>();
        // The prefab itself is stored, not an instance, so no burst exists in the scene when the
        // rocket is built.
        rocket.goEff = RocketBurst(light);
    });
}

// Places nothing visible under the root. This super receives only the rocket prefab, which is why
// the builder ignores its root.
Super3& BuildSuper3(GameObject& field, Color light) {
    return Make<Super3>(field, "Super3",
                        [&](GameObject&, Super3& super) { super.super3Bullet = Rocket(light); });
}

// The text starts empty; the button's component fills it in. The dark outline keeps it readable
// over the picture.
engine::Text& Label(GameObject& parent, const char* name, float size, Vector2 box, Vector2 at,
                    Color colour) {
    engine::Text& text = PanelArt::Label(parent, name, "", size, {0.5f, 0.5f}, box, at, colour);
    text.SetFontStyle(engine::FontStyle::Bold);
    text.SetOutline(Color::Hex(0x120a24), 4.0f);
    return text;
}

}  // namespace

// Fills the field's texture library only. The button's pictures go to the canvas's own library,
// through RegisterUi in Build.
void SuperTemplates::RegisterArt(engine::TextureLibrary& textures) {
    ShipArt::Register(textures);
    SuperArt::Register(textures);
}

// Needs a current engine with its physics layers already named, because the mask's names are
// checked against them during the load.
SuperTables SuperTemplates::LoadTables() {
    engine::Engine& engine = engine::Engine::Current();
    return SuperTables::Load(engine.resources(), TuningCatalog::Of(engine));
}

BulletSpecial& SuperTemplates::Build(engine::Canvas& canvas, GameObject& hud, GameObject& field,
                                     engine::Transform* ship) {
    // The tables are loaded before the other overload starts, so a refused file throws before any
    // object is created.
    return Build(canvas, hud, field, ship, LoadTables());
}

BulletSpecial& SuperTemplates::Build(engine::Canvas& canvas, GameObject& hud, GameObject& field,
                                     engine::Transform* ship, const SuperTables& tables) {
    // Both libraries are filled before any part below names a picture from them.
    RegisterArt(engine::Engine::Current().renderWorld().textures());
    SuperArt::RegisterUi(canvas.textures());
    const engine::LayerMask mask = MaskOf(tables);
    // The position in this array is the character's index, the same one that selects the light
    // and, further down, the button's picture.
    std::array<Super*, 3> supers = {&BuildSuper1(field, tables.light[0], ship),
                                    &BuildSuper2(field, tables.light[1], tables.bolts),
                                    &BuildSuper3(field, tables.light[2])};
    // Set after Make has instantiated the supers, so a hook that runs during instantiation cannot
    // rely on the mask.
    for (Super* super : supers) super->mask = mask;

    engine::Scene& scene = hud.scene();
    GameObject& root = scene.CreateObject("special", &hud.transform());
    const float size = tables.buttonSize;
    // Anchored to the bottom right corner, hence the negative x: the default centre lies 100 units
    // left of the corner and 175 above it.
    PanelArt::Place(root, {1.0f, 0.0f}, {size, size}, tables.buttonAt);
    // The dimmed picture behind takes the presses: the whole dial is the hit area.
    auto& back = root.AddComponent<engine::Image>(Color::Hex(0x3c3c4c, 0.9f));
    auto& button = root.AddComponent<engine::Button>();
    GameObject& dial = scene.CreateObject("dial", &root.transform());
    // Same size and centre as the dimmed picture, so the fill uncovers or covers it exactly.
    PanelArt::Place(dial, {0.5f, 0.5f}, {size, size}, {0.0f, 0.0f});
    auto& fill = dial.AddComponent<engine::Image>();
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Radial360);
    fill.SetFillOrigin(engine::FillOrigin::Top);
    // The dial lies over the root's picture and would otherwise take the press before the button's
    // own image.
    fill.SetRaycastTarget(false);
    GameObject& badge = scene.CreateObject("badge", &root.transform());
    const float badgeSize = size * 0.36f;
    // For a 150 unit button the badge is 54 wide and centred 54 left of and 54 above the middle.
    // It reaches 81 from the middle, 6 past the button's edge.
    PanelArt::Place(badge, {0.5f, 0.5f}, {badgeSize, badgeSize}, {-size * 0.36f, size * 0.36f});
    badge.AddComponent<engine::Image>().SetSprite(std::string(SuperArt::kBadge));
    badge.GetComponent<engine::Image>()->SetRaycastTarget(false);
    engine::Text& count = Label(badge, "count", badgeSize * 0.62f, {badgeSize, badgeSize},
                                {0.0f, 0.0f}, Color::White());
    // Hangs below the button: at size 150 its box is 45 high and centred 93 under the middle, so
    // it begins about 4 units inside the lower edge.
    engine::Text& seconds = Label(root, "recharge", size * 0.2f, {size, size * 0.3f},
                                  {0.0f, -size * 0.62f}, Color::Hex(0xd8f0ff));

    // Wires the component to parts that all exist by now. Build neither arms a super nor sets the
    // count; the caller does that with Init. The supers live under the field and not under the
    // button, so the field must last as long as the button can fire.
    auto& special = root.AddComponent<BulletSpecial>();
    special.btn = &button;
    special.img = &fill;
    special.imgBg = &back;
    // Appended in the order of kButtons, which must follow the characters' order.
    for (std::string_view id : SuperArt::kButtons) special.sprites.emplace_back(id);
    special.supers = supers;
    special.txtCount = &count;
    special.badge = &badge;
    special.txtPercent = &seconds;
    return special;
}
