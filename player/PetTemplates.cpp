/*
 * Assembles the pets and the ice effect as game objects from PetTables and the painted art. Build
 * makes each pet at once as a hidden child of the ship, while its shots and the ice are returned
 * as prefabs whose functions run later, when a pool needs an object. That difference decides what
 * each function may capture. The art is registered before tables are checked or objects are built,
 * since both refer to pictures by name.
 */
#include "player/PetTemplates.h"

#include "core/Enums.h"
#include "engine/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resource/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/BoneLink.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonLibrary.h"
#include "engine/skeleton/SkeletonSystem.h"
#include "player/BulletPet.h"
#include "player/BulletPet2Effect.h"
#include "player/EffectGlow.h"
#include "player/GlowFlicker.h"
#include "player/Pet.h"
#include "player/PetArt.h"
#include "player/PetTables.h"
#include "player/ShipArt.h"

#include <string>

namespace {

using engine::Color;
using engine::GameObject;

// Under the ship's hull (30), over its shots (8).
constexpr int kPetOrder = 26;
// One above the ship's own shots, and under the enemies.
constexpr int kShotOrder = 9;
// Just over the pet's body and still under the hull: 26 < 27 < 30.
constexpr int kMuzzleOrder = 27;
// Over the enemies (20).
constexpr int kIceOrder = 23;

// By TypePet; gives the white muzzle picture its colour.
const Color kFlash[] = {Color::Hex(0xb8ffb0), Color::Hex(0xbfefff)};

engine::Prefab Shot(const PetTables& tables, TypePet kind) {
    // The infos and the radius are copied into the function because it outlives the tables:
    // Build(ship) passes a temporary that is gone before the first pickup.
    return engine::Prefab("bullet pet", [infos = tables.InfoBulletPets, radius = tables.radius,
                                         kind](GameObject& root) {
        root.layer = engine::Physics::NameToLayer("PlayerBullet");
        root.AddComponent<engine::CircleCollider2D>(radius).isTrigger = true;
        auto& picture =
            root.AddComponent<engine::SpriteRenderer>(infos[static_cast<size_t>(kind)].Sprite);
        picture.SetSortingOrder(kShotOrder);
        picture.SetBlendMode(engine::BlendMode::Additive);
        auto& bullet = root.AddComponent<BulletPet>();
        bullet.SpriteRender = &picture;
        bullet.InfoBulletPets = infos;
        // Called last, when the picture and the list of infos are already in place.
        bullet.SetTypePet(kind);
    });
}

Pet& BuildPet(GameObject& ship, const PetTables& tables, TypePet kind) {
    const PetTuning& t = tables.pets[static_cast<size_t>(kind)];
    engine::Engine& engine = engine::Engine::Current();
    auto data = engine.skeletons().library().Get(t.skeleton);
    // Captures by reference, which holds only because Instantiate runs it before BuildPet returns.
    // This prefab must not be kept for later use.
    engine::Prefab prefab(kind == TypePet::Pet1 ? "Pet1" : "Pet2", [&](GameObject& root) {
        root.transform().SetLocalPosition(t.at);
        auto& body = root.AddComponent<engine::SkeletonAnimation>(data);
        root.AddComponent<engine::SkeletonRenderer>().SetSortingOrder(kPetOrder);
        // The gun rides the bobbing body.
        GameObject& gun = engine.scene().CreateObject("gun", &root.transform());
        gun.AddComponent<engine::BoneLink>(body, "body", engine::BoneLink::Mode::Follow, false);
        GameObject& muzzle = engine.scene().CreateObject("muzzle", &gun.transform());
        // The offset is on a child of the linked object, so the bone link can drive the gun's
        // transform while the muzzle keeps its distance from it.
        muzzle.transform().SetLocalPosition(t.gun);
        EffectGlow& flash =
            EffectGlow::Add(muzzle, std::string(PetArt::kMuzzle).c_str(), kMuzzleOrder,
                            kFlash[static_cast<size_t>(kind)], engine::BlendMode::Additive);
        flash.baseScale = 0.5f;
        flash.flashScaleTo = 1.2f;
        // May be longer than the time between shots, which can be as short as 0.05 seconds.
        // Pet::Fire therefore switches the object off and on to start the flash again.
        flash.flashSeconds = 0.12f;
        flash.hideWhenDone = true;
        // Hidden until the first shot, or a flash would show as soon as the pet appears.
        muzzle.SetActive(false);
        auto& pet = root.AddComponent<Pet>();
        pet._typePet = kind;
        pet._skAni = &body;
        // The muzzle, not the gun object, is where Pet::Fire starts its shots, so flash and shot
        // share one point.
        pet._trnGun = &muzzle.transform();
        pet._bulletPet = Shot(tables, kind);
        pet.LifeTimeDefault = t.LifeTimeDefault;
        pet.TimeAttack = t.TimeAttack;
        pet.muzzleFlash = &muzzle;
        // Off until a pickup; its hooks run then.
        root.SetActive(false);
    });
    Pet& pet = *ship.scene().Instantiate(prefab, &ship.transform()).GetComponent<Pet>();
    // Must follow the instantiation: MakeReady works once, and takes the shot prefab and the
    // skeleton that the function above has set.
    pet.MakeReady();
    return pet;
}

}  // namespace

void PetTemplates::RegisterArt(engine::TextureLibrary& textures) {
    // The ship's art is needed as well, for the spark picture in the ice's frost.
    ShipArt::Register(textures);
    PetArt::Register(textures);
}

PetTables PetTemplates::LoadTables() {
    engine::Engine& engine = engine::Engine::Current();
    // Before the tables are read, because sprite names are checked against the pictures this
    // engine has. Otherwise a shot that names one of the pets' own pictures could be refused.
    RegisterArt(engine.renderWorld().textures());
    return PetTables::Load(engine.resources(), TuningCatalog::Of(engine));
}

std::array<Pet*, 2> PetTemplates::Build(GameObject& ship) { return Build(ship, LoadTables()); }

std::array<Pet*, 2> PetTemplates::Build(GameObject& ship, const PetTables& tables) {
    // Repeated here for callers that bring their own tables and never went through LoadTables. The
    // list below is built from left to right, so Pet1 is made first and lands at index 0.
    RegisterArt(engine::Engine::Current().renderWorld().textures());
    return {&BuildPet(ship, tables, TypePet::Pet1), &BuildPet(ship, tables, TypePet::Pet2)};
}

engine::Prefab PetTemplates::IceEffect() {
    return engine::Prefab("ice", [](GameObject& root) {
        engine::Engine& engine = engine::Engine::Current();
        // Runs when an ice block is made, not when the prefab is, so the prefab can be created
        // before the art exists.
        RegisterArt(engine.renderWorld().textures());
        // On a child, so the glow's breathing leaves the root's size to fit the enemy.
        GameObject& ice = engine.scene().CreateObject("block", &root.transform());
        EffectGlow& glow =
            EffectGlow::Add(ice, std::string(PetArt::kIce).c_str(), kIceOrder,
                            Color::White().WithAlpha(0.95f), engine::BlendMode::Alpha);
        glow.pulseHz = 0.8f;
        glow.alphaDepth = 0.15f;
        glow.scaleDepth = 0.02f;
        engine::ParticleSettings frost;
        frost.sprite = std::string(ShipArt::kSpark);
        frost.startColor = Color::Hex(0xf0fcff);
        frost.endColor = Color::Hex(0x6ac8ff, 0.0f);
        frost.startSize = 0.16f;
        frost.endSize = 0.02f;
        frost.minSpeed = 0.3f;
        frost.maxSpeed = 1.6f;
        frost.minLifetime = 0.3f;
        frost.maxLifetime = 0.8f;
        frost.drag = 1.0f;
        // Leaves room for 22 more beyond the 18 released each time the effect is switched on.
        frost.maxParticles = 40;
        frost.emitOnEnable = 18;
        GameObject& sparkle = engine.scene().CreateObject("frost", &root.transform());
        auto& burst = sparkle.AddComponent<engine::ParticleBurst>(frost);
        // Over the ice at 23, yet under the pets at 26.
        burst.SetSortingOrder(kIceOrder + 1);
        burst.SetBlendMode(engine::BlendMode::Additive);
        auto& glint = sparkle.AddComponent<GlowFlicker>();
        glint.embers = &burst;
        glint.rate = 6.0f;
        auto& effect = root.AddComponent<BulletPet2Effect>();
        // The picture is on the child, so the effect on the root is handed it directly.
        effect.spriteRender = glow.sprite;
    });
}
