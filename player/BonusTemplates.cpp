/*
 * Builds the bonus weapons' object trees from a BonusTables: the launcher with its wing, a prefab
 * for each projectile, and the display's bar. The projectile functions return prefabs whose
 * builders add the collider and pictures first and then the bullet component, which is given
 * pointers to those parts. Build registers the art, checks the wing's animation, instantiates the
 * launcher under the ship and links it with the controller. BuildHud needs that launcher, so it
 * comes after Build. The overloads without tables load them from the asset first.
 */
#include "player/BonusTemplates.h"

#include "core/Enums.h"
#include "engine/Engine.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/LightningBolt.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resource/DataError.h"
#include "engine/resource/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonLibrary.h"
#include "engine/skeleton/SkeletonSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/AttackBulletBonus.h"
#include "player/BonusArt.h"
#include "player/BonusHud.h"
#include "player/BonusTables.h"
#include "player/BulletBonus2Eff.h"
#include "player/BulletBonus4_1.h"
#include "player/EffectGlow.h"
#include "player/GlowFlicker.h"
#include "player/PlayerController.h"
#include "player/ShipArt.h"
#include "ui/PanelArt.h"

#include <string>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Among the ship's shots (8) and under the enemies (20); the wing behind the hull (30) and its
// flames (29).
constexpr int kShotOrder = 9;
// One above the other shots, so a bomb covers them; its glow lies one lower at 9 and its burst
// flash one higher at 11.
constexpr int kBombOrder = 10;
constexpr int kWaveOrder = 11;
constexpr int kWingOrder = 28;

// The offset is local to the parent; without one the child sits on the parent's origin and moves
// with it.
GameObject& Child(GameObject& parent, const char* name, Vector3 at = {}) {
    GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    o.transform().SetLocalPosition(at);
    return o;
}

// Additive blending adds the picture's light to what is behind it, so black parts disappear and
// overlapping shots brighten. The bomb's body is made without this helper and keeps the renderer's
// default blending.
engine::SpriteRenderer& Picture(GameObject& o, std::string_view sprite, int order) {
    auto& picture = o.AddComponent<engine::SpriteRenderer>(sprite);
    picture.SetSortingOrder(order);
    picture.SetBlendMode(engine::BlendMode::Additive);
    return picture;
}

// The trigger circle on "PlayerBullet" every projectile of the ship has.
void Hit(GameObject& root, float radius) {
    root.layer = engine::Physics::NameToLayer("PlayerBullet");
    root.AddComponent<engine::CircleCollider2D>(radius).isTrigger = true;
}

// Adds the bullet component T and copies speed, damage and picture into it. The name, colour,
// radius and cue are left to the caller, which uses the returned reference to link the parts that
// T alone has.
template <class T>
T& Shot(GameObject& root, engine::SpriteRenderer* picture, const BonusShotTuning& t) {
    auto& bullet = root.AddComponent<T>();
    bullet._speed = t._speed;
    bullet._damage = t._damage;
    bullet.SpriteRender = picture;
    return bullet;
}

// An empty id gives null, meaning no cue of its own. Otherwise the result is a bare pointer to the
// library's clip, so it must not be kept longer than that clip lives.
const engine::AudioClip* Clip(const std::string& id) {
    return id.empty() ? nullptr : &engine::Engine::Current().audioLibrary().GetOrSilence(id);
}

// The tuning is captured by copy because the builder runs when the prefab is instantiated, which
// can be after the tables given to Build are gone. The other projectile prefabs copy their values
// for the same reason.
engine::Prefab Fan(const BonusShotTuning& t) {
    return engine::Prefab("bullet bonus1", [t](GameObject& root) {
        Hit(root, t.radius);
        Shot<BulletBonus1>(root, &Picture(root, BonusArt::kShot1, kShotOrder), t);
    });
}

// An orb that carries a switched-off aura of three rings, a lightning bolt and a sound source.
// BulletBonus2 on the root holds the aura, and BulletBonus2Eff on the aura holds its parts;
// auraMask comes from the layers named in the asset.
engine::Prefab Triple(const BonusShotTuning& t, engine::LayerMask auraMask) {
    return engine::Prefab("bullet bonus2", [t, auraMask](GameObject& root) {
        Hit(root, t.radius);
        // On a child, so the orb's flicker leaves the shot's own growth alone.
        GameObject& orb = Child(root, "orb");
        engine::SpriteRenderer& picture = Picture(orb, BonusArt::kShot2, kShotOrder);
        auto& flicker = orb.AddComponent<GlowFlicker>();
        flicker.glow = &picture;
        auto& bullet = Shot<BulletBonus2>(root, &picture, t);

        GameObject& aura = Child(root, "aura");
        auto& source = aura.AddComponent<engine::AudioSource>();
        auto& zap = aura.AddComponent<BulletBonus2Eff>();
        zap._audioSource = &source;
        zap.layerMask = auraMask;
        // eff and ringSprites grow together, so the same index in both means the same ring. The
        // rings are drawn at order 8, behind the orb at 9, and the bolt in front at 10.
        for (int i = 0; i < 3; ++i) {
            GameObject& ring = Child(aura, "ring");
            engine::SpriteRenderer& ringPicture =
                Picture(ring, BonusArt::kAuraRing, kShotOrder - 1);
            ringPicture.SetColor(t.color.WithAlpha(0.5f));
            zap.eff.push_back(&ring.transform());
            zap.ringSprites.push_back(&ringPicture);
        }
        GameObject& bolt = Child(aura, "bolt");
        auto& lightning = bolt.AddComponent<engine::LightningBolt>();
        lightning.SetGenerations(5);
        lightning.SetChaos(0.12f);
        lightning.SetInterval(1.0f / 30.0f);
        lightning.SetBranchChance(0.35f);
        lightning.SetWidth(0.04f);
        lightning.SetColor(Color::Hex(0xeaffff));
        lightning.SetGlowColor(t.color.WithAlpha(0.35f));
        lightning.SetSortingOrder(kShotOrder + 1);
        lightning.SetManualMode(true);
        zap.lightning = &lightning;
        // Off at the start; the bullet gets the pointer through which the aura can be switched on.
        aura.SetActive(false);
        bullet.aura = &aura;
    });
}

engine::Prefab Viper(const BonusShotTuning& t) {
    return engine::Prefab("bullet bonus3", [t](GameObject& root) {
        Hit(root, t.radius);
        engine::SpriteRenderer& picture = Picture(root, BonusArt::kShot3, kShotOrder);
        auto& trail = root.AddComponent<engine::TrailRenderer>(48);
        // The trail's length follows from the flight: at 10 units a second, 0.22 s of path is 2.2
        // units long.
        trail.SetTime(0.22f);
        trail.SetWidth(0.16f, 0.0f);
        trail.SetMinVertexDistance(0.08f);
        // The alpha falls from 0.9 to 0 as the width falls from 0.16 to 0, so the tail fades away
        // without a hard end.
        trail.SetColorGradient(
            engine::Gradient(t.color.WithAlpha(0.9f), Color::Hex(0x20a040, 0.0f)));
        trail.SetBlendMode(engine::BlendMode::Additive);
        trail.SetSortingOrder(kShotOrder - 1);
        auto& bullet = Shot<BulletBonus3>(root, &picture, t);
        bullet.trailRender = &trail;
    });
}

// The bomb carries this prefab. A fragment's speed, damage and radius come from the asset's own
// "fragment" object and do not follow the bomb's values.
engine::Prefab Fragment(const BonusShotTuning& t) {
    return engine::Prefab("bullet bonus4_1", [t](GameObject& root) {
        Hit(root, t.radius);
        Shot<BulletBonus4_1>(root, &Picture(root, BonusArt::kFragment, kShotOrder), t);
    });
}

engine::Prefab Bomb(const BonusTables& tables) {
    // Copies just the parts of the tables that a bomb needs. The burst clip is looked up once,
    // when the prefab is made, and not again for each bomb.
    return engine::Prefab(
        "bullet bonus4", [t = tables.kinds[3], piece = tables.fragment, n = tables.fragments,
                          burst = Clip(tables.burstCue)](GameObject& root) {
            Hit(root, t.radius);
            GameObject& glow = Child(root, "glow");
            EffectGlow& light =
                EffectGlow::Add(glow, std::string(BonusArt::kBombGlow).c_str(), kBombOrder - 1,
                                Color::White(), engine::BlendMode::Additive);
            // Five pulses a second, so one lasts 0.2 s.
            light.pulseHz = 5.0f;
            light.alphaDepth = 0.5f;
            light.scaleDepth = 0.12f;
            GameObject& body = Child(root, "sprite");
            auto& picture = body.AddComponent<engine::SpriteRenderer>(BonusArt::kBomb);
            picture.SetSortingOrder(kBombOrder);
            GameObject& flash = Child(root, "burst");
            EffectGlow& bang =
                EffectGlow::Add(flash, std::string(BonusArt::kBombGlow).c_str(), kBombOrder + 1,
                                Color::Hex(0xffe0a0), engine::BlendMode::Additive);
            bang.baseScale = 0.6f;
            bang.flashScaleTo = 2.4f;
            bang.flashSeconds = 0.3f;
            bang.hideWhenDone = true;
            // Starts switched off, which leaves the pulsing glow as the flying bomb's only added
            // light; the bomb holds the flash by pointer for its burst.
            flash.SetActive(false);
            auto& bomb = Shot<BulletBonus4>(root, &picture, t);
            bomb.eff = &glow;
            bomb.burstFlash = &flash;
            // Each bomb built makes its own fragment prefab from the captured copy.
            bomb.fragment = Fragment(piece);
            bomb.fragments = n;
            bomb.burstCue = burst;
        });
}

engine::Prefab Wave(const BonusShotTuning& t, float height) {
    return engine::Prefab("bullet bonus5", [t, height, cue = Clip(t.cue)](GameObject& root) {
        // Hit adds a circle and the wave needs a box, so the layer and the trigger flag are set
        // here by hand. A change to either in Hit has to be made here too.
        root.layer = engine::Physics::NameToLayer("PlayerBullet");
        // The width is fixed to span the field; the height alone is tuned in the asset.
        auto& box = root.AddComponent<engine::BoxCollider2D>(engine::Vector2{8.4f, height});
        box.isTrigger = true;
        engine::SpriteRenderer& picture = Picture(root, BonusArt::kWave, kWaveOrder);
        GameObject& glow = Child(root, "glow", {0.0f, -0.2f, 0.0f});
        EffectGlow& light = EffectGlow::Add(glow, std::string(BonusArt::kWaveGlow).c_str(),
                                            kWaveOrder - 1, t.color, engine::BlendMode::Additive);
        // 9 units against the box's 8.4, so the light reaches 0.3 past the collider on either side
        // without hitting anything there.
        light.sprite->SetSize({9.0f, 1.8f});
        light.pulseHz = 3.0f;
        light.alphaDepth = 0.4f;
        auto& wave = Shot<BulletBonus5>(root, &picture, t);
        wave.eff = &glow;
        wave.cue = cue;
    });
}

}  // namespace

void BonusTemplates::RegisterArt(engine::TextureLibrary& textures) {
    ShipArt::Register(textures);
    BonusArt::Register(textures);
}

BonusTables BonusTemplates::LoadTables() {
    engine::Engine& engine = engine::Engine::Current();
    // Comes before the catalog is taken, because the tables are checked against the pictures
    // registered in this engine.
    RegisterArt(engine.renderWorld().textures());
    return BonusTables::Load(engine.resources(), TuningCatalog::Of(engine));
}

// Loads the asset anew on each call. A caller that builds both the launcher and the display can
// call LoadTables once and pass the result to both.
AttackBulletBonus& BonusTemplates::Build(GameObject& ship, PlayerController& controller) {
    return Build(ship, controller, LoadTables());
}

AttackBulletBonus& BonusTemplates::Build(GameObject& ship, PlayerController& controller,
                                         const BonusTables& tables) {
    engine::Engine& engine = engine::Engine::Current();
    // Repeated here for tables that a caller made without LoadTables; a second registration
    // changes nothing.
    RegisterArt(engine.renderWorld().textures());
    auto wingData = engine.skeletons().library().Get(tables.wingSkeleton);
    // Checked before any object is created, so a wrong name ends in a DataError at /wing/animation
    // and leaves no half-built launcher under the ship.
    if (!wingData->FindAnimation(tables.wingAnimation))
        throw engine::DataError(std::string(BonusTables::kAsset) + ".json", "/wing/animation",
                                "the skeleton \"" + tables.wingSkeleton + "\" has no animation \"" +
                                    tables.wingAnimation + "\"");
    // The layers are joined with "or", so neither their order nor a duplicate in the asset changes
    // the mask.
    engine::LayerMask auraMask;
    for (const std::string& layer : tables.auraLayers)
        auraMask = auraMask | engine::LayerMask::Layer(engine::Physics::NameToLayer(layer));

    // Capturing by reference works here, unlike in the projectile prefabs: this prefab is local
    // and is instantiated below while the tables and the controller still exist.
    engine::Prefab prefab("bonus", [&](GameObject& root) {
        GameObject& wing = Child(root, "wing", tables.wingAt);
        auto& flap = wing.AddComponent<engine::SkeletonAnimation>(wingData);
        wing.AddComponent<engine::SkeletonRenderer>().SetSortingOrder(kWingOrder);
        // Loops on track 0, so the wing goes on flapping without further calls.
        flap.state().SetAnimation(0, tables.wingAnimation, true);
        auto& launcher = root.AddComponent<AttackBulletBonus>();
        launcher.bullet1 = Fan(tables.kinds[0]);
        launcher.bullet2 = Triple(tables.kinds[1], auraMask);
        launcher.bullet3 = Viper(tables.kinds[2]);
        launcher.bullet4 = Bomb(tables);
        launcher.bullet5 = Wave(tables.kinds[4], tables.waveHeight);
        launcher.SkeAniWing = &flap;
        // Cues live in different places: those of the third and fourth weapons on the launcher,
        // the fifth's on its wave and the burst's on the bomb. The first two weapons read no cue
        // from the asset.
        launcher.cue3 = Clip(tables.kinds[2].cue);
        launcher.cue4 = Clip(tables.kinds[3].cue);
        launcher.ship = &controller;
    });
    // The builder puts the component on the root, so the pointer can be dereferenced without a
    // check.
    auto& launcher =
        *ship.scene().Instantiate(prefab, &ship.transform()).GetComponent<AttackBulletBonus>();
    // Completes the link in the other direction to launcher.ship. Call Build once per ship: a
    // second call would replace this pointer but leave the first launcher in the scene.
    controller._playerAttackBulletBonus = &launcher;
    return launcher;
}

BonusHud& BonusTemplates::BuildHud(engine::Canvas& canvas, GameObject& hud,
                                   AttackBulletBonus& launcher) {
    return BuildHud(canvas, hud, launcher, LoadTables());
}

BonusHud& BonusTemplates::BuildHud(engine::Canvas& canvas, GameObject& hud,
                                   AttackBulletBonus& launcher, const BonusTables& tables) {
    // The canvas has a texture library of its own, so RegisterArt on the world's textures does not
    // supply the pill.
    BonusArt::RegisterUi(canvas.textures());
    engine::Scene& scene = hud.scene();
    GameObject& root = scene.CreateObject("bonus", &hud.transform());
    PanelArt::Place(root, {0.0f, 1.0f}, {260, 44}, {160, -150});
    GameObject& content = scene.CreateObject("bar", &root.transform());
    PanelArt::Place(content, {0.5f, 0.5f}, {260, 44}, {0, 0});
    auto& back = content.AddComponent<engine::Image>(Color::Hex(0x140a24, 0.75f));
    back.SetSprite(std::string(BonusArt::kPill));
    back.SetRaycastTarget(false);
    // 8 units smaller than the backing in width and height, which leaves a dark rim around the
    // coloured fill.
    GameObject& bar = scene.CreateObject("fill", &content.transform());
    PanelArt::Place(bar, {0.5f, 0.5f}, {252, 36}, {0, 0});
    auto& fill = bar.AddComponent<engine::Image>();
    fill.SetSprite(std::string(BonusArt::kPill));
    // A horizontal fill cuts the picture off instead of scaling it, so at 0.4 the pill shows 40%
    // of its width with its rounded end undistorted.
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    fill.SetRaycastTarget(false);
    engine::Text& label =
        PanelArt::Label(content, "name", "", 28, {0.0f, 0.5f}, {170, 44}, {95, 0});
    label.SetAlignment(engine::HorizontalAlign::Left, engine::VerticalAlign::Middle);
    label.SetFontStyle(engine::FontStyle::Bold);
    label.SetOutline(Color::Hex(0x120a24), 4.0f);
    engine::Text& seconds =
        PanelArt::Label(content, "seconds", "", 28, {1.0f, 0.5f}, {80, 44}, {-46, 0});
    seconds.SetAlignment(engine::HorizontalAlign::Right, engine::VerticalAlign::Middle);
    seconds.SetFontStyle(engine::FontStyle::Bold);
    seconds.SetOutline(Color::Hex(0x120a24), 4.0f);
    // Hidden from the start, so no empty bar appears before the display's first update.
    content.SetActive(false);

    // On the root and not on the content, because its Update must go on running while the content
    // is hidden in order to show it again.
    auto& display = root.AddComponent<BonusHud>();
    display.launcher = &launcher;
    // Names and colours are copied, so the tables may be dropped afterwards. Both arrays have five
    // slots like kinds; a sixth kind would need all three enlarged.
    for (size_t i = 0; i < tables.kinds.size(); ++i) {
        display.names[i] = tables.kinds[i].name;
        display.colors[i] = tables.kinds[i].color;
    }
    display.content = &content;
    display.fill = &fill;
    display.label = &label;
    display.seconds = &seconds;
    return display;
}
