/*
 * Builds the ship's three bodies out of game objects and components. Each builder describes its
 * body in a prefab, instantiates it at once under the ship's object and returns the character
 * component found on it. Flame and spark looks come from a fixed table here, while hulls, gun
 * positions, speeds and damage come from GunTables. Prefabs for projectiles and hit bursts are
 * stored in the character and run later, so they must own copies of what they use. Pictures have
 * to be registered before tables are read or bodies built, which is why both LoadTables and Build
 * register them first.
 */
#include "player/CharacterTemplates.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/LightningBolt.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resource/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "player/Bullet.h"
#include "player/Bullet3.h"
#include "player/Character.h"
#include "player/GlowFlicker.h"
#include "player/GunTables.h"
#include "player/Player1.h"
#include "player/Player2.h"
#include "player/Player3.h"
#include "player/ShipArt.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Drawing order: shots under the ships, flames under the hulls, the beam and sparks on top.
constexpr int kTrailOrder = 7;
constexpr int kShotOrder = 8;
constexpr int kFlameOrder = 29;
constexpr int kHullOrder = 30;
constexpr int kBoltOrder = 31;
// Above the bolts, so the glow covers the point where they start.
constexpr int kMuzzleOrder = 32;
constexpr int kImpactOrder = 33;
constexpr int kSparkOrder = 35;

// How one ship's flames and sparks look; art, not tuning.
struct Look {
    // A view, not a copy: the text behind it must live as long as the static table in LookOf.
    std::string_view flame;
    std::vector<Vector3> nozzles;  // where each flame hangs, from the body's origin
    // Scales the flame's flicker and the embers' first size; their last size stays fixed.
    float flameSize;
    // Also the trail colour of the third body's projectiles.
    Color ember;
    // Colours the hit burst, and for the second body the sparks where the beam lands.
    Color spark;
};

// The enum value is the row index and nothing checks its range, so the rows must stay in the order
// of TypeCharacter and a new kind needs a row here. The table is built on the first call and never
// destroyed before exit, so callers may keep the reference.
const Look& LookOf(TypeCharacter kind) {
    static const Look looks[] = {
        {ShipArt::kExhaustCyan, {{0.0f, -0.6f, 0.0f}}, 1.0f, Color::Hex(0x6fe8ff), Color::Hex(0x8ff0ff)},
        {ShipArt::kExhaustViolet, {{-0.31f, -0.6f, 0.0f}, {0.31f, -0.6f, 0.0f}}, 0.95f,
         Color::Hex(0xb48aff), Color::Hex(0xc8a8ff)},
        {ShipArt::kExhaustAmber, {{-0.085f, -0.6f, 0.0f}, {0.085f, -0.6f, 0.0f}}, 0.8f,
         Color::Hex(0xff8a20), Color::Hex(0xffc060)},
    };
    return looks[static_cast<int>(kind)];
}

// Hangs one flame per nozzle, each with its own ember emitter as a child, so a body with two
// nozzles gets two independent flickers.
void Flames(GameObject& body, const Look& look) {
    for (const Vector3& at : look.nozzles) {
        GameObject& flame = body.scene().CreateObject("flame", &body.transform());
        flame.transform().SetLocalPosition(at);
        auto& glow = flame.AddComponent<engine::SpriteRenderer>(look.flame);
        glow.SetSortingOrder(kFlameOrder);
        glow.SetBlendMode(engine::BlendMode::Additive);
        // Embers drift down behind the ship and fade; left behind in the world as it moves.
        engine::ParticleSettings embers;
        embers.startColor = look.ember.WithAlpha(0.8f);
        embers.endColor = look.ember.WithAlpha(0.0f);
        // For example, a flameSize of 0.8 starts the embers at 0.096.
        embers.startSize = 0.12f * look.flameSize;
        embers.endSize = 0.02f;
        embers.minLifetime = 0.12f;
        embers.maxLifetime = 0.26f;
        embers.minSpeed = 1.5f;
        // The fastest, longest-lived ember covers at most 3.0 * 0.26 = 0.78 units, which bounds
        // the length of the tail.
        embers.maxSpeed = 3.0f;
        embers.direction = 180.0f;
        embers.spread = 24.0f;
        // Room to spare: 45 embers a second living at most 0.26 s make about 12 alive at once.
        // Raise this along with the rate or the lifetime.
        embers.maxParticles = 24;
        GameObject& trail = body.scene().CreateObject("embers", &flame.transform());
        trail.transform().SetLocalPosition({0.0f, -0.1f, 0.0f});
        auto& burst = trail.AddComponent<engine::ParticleBurst>(embers);
        burst.SetSortingOrder(kFlameOrder);
        burst.SetBlendMode(engine::BlendMode::Additive);
        auto& flicker = flame.AddComponent<GlowFlicker>();
        // Plain pointers: the glow sits on the flicker's own object and the embers on its child,
        // so they belong to the same branch.
        flicker.glow = &glow;
        flicker.embers = &burst;
        flicker.size = look.flameSize;
        flicker.rate = 45.0f;
    }
}

// The burst every projectile of the ship shows where it strikes.
engine::Prefab HitEffect(const Look& look) {
    // The colour is captured by value because the character keeps this prefab and makes bursts
    // from it after this function has returned.
    return engine::Prefab("hit spark", [spark = look.spark](GameObject& root) {
        engine::ParticleSettings s;
        s.sprite = std::string(ShipArt::kSpark);
        s.startColor = spark;
        s.endColor = spark.WithAlpha(0.0f);
        s.startSize = 0.26f;
        s.endSize = 0.04f;
        s.minLifetime = 0.12f;
        // Must stay below Character::kHitEffectSeconds (1.5 s), after which SpawmEffect hides the
        // object; longer-lived sparks would be cut off.
        s.maxLifetime = 0.3f;
        s.minSpeed = 1.0f;
        s.maxSpeed = 3.5f;
        s.drag = 3.0f;
        s.maxParticles = 12;
        // Each showing throws 7 sparks, within the cap of 12 above.
        s.emitOnEnable = 7;
        auto& burst = root.AddComponent<engine::ParticleBurst>(s);
        burst.SetSortingOrder(kSparkOrder);
        burst.SetBlendMode(engine::BlendMode::Additive);
    });
}

// The shared part of every projectile: a trigger circle on "PlayerBullet" and its picture.
engine::SpriteRenderer& Shot(GameObject& root, const ProjectileTuning& tuning, std::string_view sprite) {
    // Returns the picture so that the caller can hand it to its bullet component as SpriteRender.
    root.layer = engine::Physics::NameToLayer("PlayerBullet");
    root.AddComponent<engine::CircleCollider2D>(tuning.radius).isTrigger = true;
    auto& picture = root.AddComponent<engine::SpriteRenderer>(sprite);
    picture.SetSortingOrder(kShotOrder);
    return picture;
}

// The first picture the table names, so that a projectile never shows the missing-picture
// stand-in before its first start.
template <class Settings, class Member>
std::string FirstSprite(const std::vector<Settings>& levels, Member list) {
    // A level may have an empty list, so the search goes on to the first level that has a shot. If
    // none has one, the spark picture is used.
    for (const Settings& level : levels)
        if (!(level.*list).empty()) return (level.*list).front().Sprite;
    return std::string(ShipArt::kSpark);
}

// Tuning and sprite are copied into the prefab. Build without tables passes a temporary GunTables
// that is gone once the body is returned, while the character goes on making bullets from this
// prefab.
engine::Prefab Bullet1Template(const Player1Tuning& t) {
    // Looked up once here rather than for each bullet made.
    std::string sprite = FirstSprite(t._settings, &Player1::Settings::LevelsBulletPlayer1);
    return engine::Prefab("bullet player1", [tuning = t.bullet, sprite](GameObject& root) {
        auto& picture = Shot(root, tuning, sprite);
        auto& bullet = root.AddComponent<Bullet>();
        bullet._speed = tuning._speed;
        bullet.SpriteRender = &picture;
    });
}

// Like Bullet1Template, with a glowing trail on the projectile's own object. The captures are
// copies for the same reason.
engine::Prefab Bullet3Template(const Player3Tuning& t, Color trailColour) {
    std::string sprite = FirstSprite(t._settings, &Player3::Settings::LevelsBulletPlayer3);
    return engine::Prefab("bullet player3", [tuning = t.bullet3, trailColour, sprite](GameObject& root) {
        engine::ParticleSettings specks;
        specks.startColor = trailColour.WithAlpha(0.5f);
        specks.endColor = Color::Hex(0xff3010, 0.0f);
        specks.endSize = 0.0f;
        // Specks have no speed of their own: they stay where they were emitted and the projectile
        // flies away from them, which draws the trail.
        specks.minSpeed = specks.maxSpeed = 0.0f;
        specks.maxParticles = 16;
        auto& trail = root.AddComponent<engine::ParticleBurst>(specks);
        trail.SetSortingOrder(kTrailOrder);
        trail.SetBlendMode(engine::BlendMode::Additive);
        // No glow is set, so this flicker serves only to feed the trail.
        auto& emitter = root.AddComponent<GlowFlicker>();
        emitter.embers = &trail;
        emitter.rate = 60.0f;
        auto& picture = Shot(root, tuning, sprite);
        auto& bullet = root.AddComponent<Bullet3>();
        bullet._speed = tuning._speed;
        bullet.SpriteRender = &picture;
        bullet.particleSystem = &trail;
    });
}

// An empty object marking the muzzle. As a child of the body it follows the ship, and its
// transform gives the guns their firing position.
GameObject& Gun(GameObject& body, const BodyTuning& tuning) {
    GameObject& gun = body.scene().CreateObject("gun", &body.transform());
    gun.transform().SetLocalPosition(tuning.gun);
    return gun;
}

void Hull(GameObject& body, const BodyTuning& tuning) {
    body.AddComponent<engine::SpriteRenderer>(tuning.hull).SetSortingOrder(kHullOrder);
}

// The body's prefab may capture by reference because Instantiate runs it before this function
// returns. The prefabs stored inside the player outlive `t` and so hold copies.
Character& BuildPlayer1(GameObject& ship, const Player1Tuning& t) {
    const Look& look = LookOf(TypeCharacter::Character1);
    engine::Prefab prefab("Character1", [&](GameObject& body) {
        Hull(body, t.body);
        Flames(body, look);
        GameObject& gun = Gun(body, t.body);
        auto& player = body.AddComponent<Player1>();
        player.trnGun = &gun.transform();
        player.TimeAttack = t.TimeAttack;
        player.bullet = Bullet1Template(t);
        player._settings = t._settings;
        player.effBullet = HitEffect(look);
        player.colorWing = t.body.colorWing;
    });
    // The dereference relies on the lambda above having added a Player1 to the root object.
    return *ship.scene().Instantiate(prefab, &ship.transform()).GetComponent<Player1>();
}

// Makes a bolt that starts at `parent` and ends at `end`. It holds a pointer to `end`, so both
// objects must belong to the same body.
engine::LightningBolt& Bolt(GameObject& parent, GameObject& end, const char* name) {
    GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    auto& bolt = o.AddComponent<engine::LightningBolt>();
    bolt.SetEndObject(&end);
    bolt.SetSortingOrder(kBoltOrder);
    // At rest: the beam draws nothing until the ship fires.
    bolt.SetManualMode(true);
    return bolt;
}

Character& BuildPlayer2(GameObject& ship, const Player2Tuning& t) {
    const Look& look = LookOf(TypeCharacter::Character2);
    engine::Engine& engine = engine::Engine::Current();
    // The library owns the clip and the audio source gets only its address.
    const engine::AudioClip& loop = engine.audioLibrary().GetOrSilence(t.loopClip);
    // Joins the named layers into one mask that matches any of them. The table reader insists on
    // at least one name.
    engine::LayerMask mask;
    for (const std::string& layer : t._mask) mask = mask | engine::LayerMask::Layer(engine::Physics::NameToLayer(layer));
    engine::Prefab prefab("Character2", [&](GameObject& body) {
        Hull(body, t.body);
        Flames(body, look);
        // Created before the bolts, so the beam moves its end point before they draw to it.
        auto& player = body.AddComponent<Player2>();
        auto& source = body.AddComponent<engine::AudioSource>();
        source.SetClip(&loop);
        source.SetLoop(true);
        source.SetVolume(t.loopVolume);
        source.playOnAwake = true;
        // Built switched off, so the loop does not sound on creation although playOnAwake is set.
        source.SetEnabled(false);

        GameObject& gun = Gun(body, t.body);
        // The beam's far end. It rests straight ahead of the body at kMissY until Player2 moves
        // it.
        GameObject& target = body.scene().CreateObject("target", &body.transform());
        target.transform().SetLocalPosition({0.0f, Player2::kMissY, 0.0f});

        GameObject& muzzle = body.scene().CreateObject("muzzle", &gun.transform());
        auto& muzzleGlow = muzzle.AddComponent<engine::SpriteRenderer>(ShipArt::kBeamMuzzle);
        muzzleGlow.SetSortingOrder(kMuzzleOrder);
        muzzleGlow.SetBlendMode(engine::BlendMode::Additive);
        muzzle.AddComponent<GlowFlicker>().glow = &muzzleGlow;
        // The bolts hang under the muzzle glow, so they vanish with it when the beam stops.
        engine::LightningBolt& core = Bolt(muzzle, target, "bolt core");
        // Two bolts share both ends: a wide, steady core, and a thinner one with twice the chaos
        // and more branches. Their different intervals keep them from changing in step.
        core.SetGenerations(5);
        core.SetChaos(0.06f);
        core.SetInterval(1.0f / 30.0f);
        core.SetBranchChance(0.3f);
        core.SetWidth(0.07f);
        core.SetColor(Color::Hex(0xf4ecff));
        core.SetGlowColor(Color::Hex(0x8a5cff, 0.3f));
        engine::LightningBolt& fine = Bolt(muzzle, target, "bolt fine");
        fine.SetGenerations(5);
        fine.SetChaos(0.12f);
        fine.SetInterval(1.0f / 20.0f);
        fine.SetBranchChance(0.45f);
        fine.SetWidth(0.03f);
        fine.SetColor(Color::Hex(0xd8c8ff));
        fine.SetGlowColor(Color::Hex(0x5a8cff, 0.2f));

        // Child of the target, so glow and sparks travel with the beam's end without code of their
        // own.
        GameObject& impact = body.scene().CreateObject("impact", &target.transform());
        auto& impactGlow = impact.AddComponent<engine::SpriteRenderer>(ShipArt::kBeamImpact);
        impactGlow.SetSortingOrder(kImpactOrder);
        impactGlow.SetBlendMode(engine::BlendMode::Additive);
        engine::ParticleSettings sparks;
        sparks.sprite = std::string(ShipArt::kSpark);
        sparks.startColor = look.spark;
        sparks.endColor = look.spark.WithAlpha(0.0f);
        sparks.startSize = 0.2f;
        sparks.endSize = 0.03f;
        sparks.minLifetime = 0.1f;
        sparks.maxLifetime = 0.25f;
        sparks.minSpeed = 1.5f;
        sparks.maxSpeed = 4.0f;
        sparks.drag = 2.0f;
        // 60 sparks a second living at most 0.25 s make about 15 alive, within this cap.
        sparks.maxParticles = 24;
        auto& burst = impact.AddComponent<engine::ParticleBurst>(sparks);
        burst.SetSortingOrder(kImpactOrder);
        burst.SetBlendMode(engine::BlendMode::Additive);
        auto& flicker = impact.AddComponent<GlowFlicker>();
        flicker.glow = &impactGlow;
        flicker.embers = &burst;
        flicker.rate = 60.0f;
        // Hidden once fully built. The player gets this pair as _effectsLighning, and both must
        // start off or the beam would show before the first shot.
        muzzle.SetActive(false);
        impact.SetActive(false);

        // The player was added first, so its fields can be filled only now that the objects they
        // point to exist.
        player._mask = mask;
        player.trnTarget = &target.transform();
        player.DamageLevels = t.DamageLevels;
        player._lighnings = {&core, &fine};
        player._effectsLighning = {&muzzle, &impact};
        player.audioSource = &source;
        player.gun = &gun;
        player.effBullet = HitEffect(look);
        player.colorWing = t.body.colorWing;
    });
    return *ship.scene().Instantiate(prefab, &ship.transform()).GetComponent<Player2>();
}

// Same plan as BuildPlayer1, but the projectile also takes the ember colour, so its trail matches
// the ship's flames.
Character& BuildPlayer3(GameObject& ship, const Player3Tuning& t) {
    const Look& look = LookOf(TypeCharacter::Character3);
    engine::Prefab prefab("Character3", [&](GameObject& body) {
        Hull(body, t.body);
        Flames(body, look);
        GameObject& gun = Gun(body, t.body);
        auto& player = body.AddComponent<Player3>();
        player._trnGun = &gun.transform();
        player._timeAttack = t._timeAttack;
        player.bullet3 = Bullet3Template(t, look.ember);
        player._settings = t._settings;
        player.effBullet = HitEffect(look);
        player.colorWing = t.body.colorWing;
    });
    return *ship.scene().Instantiate(prefab, &ship.transform()).GetComponent<Player3>();
}

}  // namespace

void CharacterTemplates::RegisterArt(engine::TextureLibrary& textures) { ShipArt::Register(textures); }

// Returns copies of the texts and nozzles, so the result does not depend on `tables` staying
// alive.
CharacterTemplates::ShipLook CharacterTemplates::LookOf(TypeCharacter kind, const GunTables& tables) {
    // The leading :: is needed: inside this member the plain name would find the member itself,
    // not the table lookup above.
    const Look& look = ::LookOf(kind);
    const BodyTuning& body = kind == TypeCharacter::Character1   ? tables.character1.body
                             : kind == TypeCharacter::Character2 ? tables.character2.body
                                                                 : tables.character3.body;
    return {body.hull, std::string(look.flame), look.nozzles, look.flameSize};
}

GunTables CharacterTemplates::LoadTables() {
    engine::Engine& engine = engine::Engine::Current();
    // The tables name pictures, which must be registered to be checked.
    RegisterArt(engine.renderWorld().textures());
    return GunTables::Load(engine.resources(), TuningCatalog::Of(engine));
}

// Reads the whole asset on each call. The temporary tables last until the inner Build returns.
Character& CharacterTemplates::Build(TypeCharacter kind, engine::GameObject& ship) {
    return Build(kind, ship, LoadTables());
}

Character& CharacterTemplates::Build(TypeCharacter kind, engine::GameObject& ship, const GunTables& tables) {
    // Repeated here because the caller may bring tables that did not come from LoadTables.
    RegisterArt(engine::Engine::Current().renderWorld().textures());
    switch (kind) {
        case TypeCharacter::Character1:
            return BuildPlayer1(ship, tables.character1);
        case TypeCharacter::Character2:
            return BuildPlayer2(ship, tables.character2);
        case TypeCharacter::Character3:
            // Leaves the switch for the return below, so that every path returns a body.
            break;
    }
    return BuildPlayer3(ship, tables.character3);
}
