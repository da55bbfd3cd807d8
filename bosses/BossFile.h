#pragma once

#include "core/Enums.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/ParticleBurst.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class BoneLink;
class GameObject;
class JsonFields;
class Resources;
class Scene;
class SkeletonAnimation;
class SkeletonData;
class SkeletonLibrary;
class SpriteRenderer;
class Transform;
}  // namespace engine

class Bullet;
class BossTell;

// A contact shape of a boss body or a boss projectile, on the layer "Enemy".
struct BossCollider {
    bool box = false;
    float radius = 0.5f;
    engine::Vector2 size{1.0f, 1.0f};
    engine::Vector2 offset;
};

// A sprite drawn over an object: its picture, size, colour, and how it breathes. Additive by
// default, as glows are.
struct BossGlow {
    std::string sprite = "boss/glow";
    engine::Vector2 size{1.0f, 1.0f};
    engine::Color color = engine::Color::White();
    float pulse = 0.0f;   // breaths per second
    float depth = 0.0f;   // how far it shrinks and dims at the low of a breath, 0..1
    float spin = 0.0f;    // degrees per second
    bool additive = true;
    int sortingOrder = 24;
};

// A visual effect a boss shows while it is active: a glow and a stream or burst of particles,
// growing in over `grow` seconds, hiding itself after `seconds` (0: until its owner hides it).
struct BossEffectLook {
    std::optional<BossGlow> glow;
    std::optional<engine::ParticleSettings> particles;
    float rate = 0.0f;  // particles per second while shown
    float grow = 0.0f;
    float seconds = 0.0f;
};

// Where an effect sits: on a point of the body (or the body itself), or at a place in the field.
struct BossEffectDef {
    BossEffectLook look;
    std::string at;  // a point's name, "center", or "" for the body
    std::optional<engine::Vector2> world;
    engine::Vector2 offset;
};

// A warning line flashed from a point when an animation begins (see BossTell).
struct BossTellDef {
    std::string at;  // a point's name, "center", or "" for the body
    engine::Vector2 from, to;
    float width = 0.25f;
    float seconds = 1.0f;
    engine::Color color = engine::Color::Hex(0xff2a3a);
};

// A named place on the body: a muzzle, a hand, a launcher. With a bone it rides that bone (and its
// angle when `rotation`); otherwise it stands at `at` on its parent, the body or another point.
struct BossPoint {
    std::string name;
    std::string bone;
    std::string parent;
    bool rotation = false;
    engine::Vector2 at;
    float angle = 0.0f;
};

// A projectile's look and reach.
struct BossShotLook {
    std::string name;
    std::string sprite = "boss/orb";
    engine::Vector2 size{0.4f, 0.4f};
    engine::Color color = engine::Color::White();
    BossCollider collider;
    float speed = 0.0f;
    int sortingOrder = 31;
    std::optional<BossGlow> glow;
};

// A beam drawn as a bright core in a coloured glow.
struct BossBeamLook {
    float width = 0.3f;
    float glowWidth = 0.9f;
    engine::Color glowColor = engine::Color::Hex(0xff4060);
    int sortingOrder = 32;
};

// How the boss goes down: explosions over its area for `seconds`, then the last blast.
struct BossWreckLook {
    float seconds = 1.6f;
    int explosions = 8;
    engine::Vector2 area{3.0f, 2.0f};
    engine::Vector2 offset;
    engine::Color color = engine::Color::Hex(0xffb040);
};

// The part of a boss template that every kind shares, read once from the kind's file.
struct BossBody {
    std::string file;
    std::shared_ptr<const engine::SkeletonData> skeleton;
    int sortingOrder = 22;
    std::vector<BossCollider> colliders;
    engine::Vector2 center;
    std::optional<std::pair<engine::Color, engine::Color>> healthBar;  // start (empty), end (full)
    engine::Color flashColor = engine::Color::White();
    float flashSeconds = 0.12f;
    std::vector<BossPoint> points;  // parents before children
    std::map<std::string, BossEffectDef, std::less<>> effects;
    // By animation: the effects shown each time it begins (the tell of that attack).
    std::map<std::string, std::vector<std::string>, std::less<>> charges;
    // By animation: the warning lines flashed each time it begins.
    std::map<std::string, std::vector<BossTellDef>, std::less<>> tells;
    BossWreckLook wreck;
};

// A boss kind's template file, assets/bosses/<kind>.json: the body every kind shares (skeleton,
// colliders, centre, points, effects, health bar colours, hit flash, wreck) and the kind's own
// "settings" and "bullets", which the kind reads through this class while it prepares its
// template. Everything is checked against the skeleton as it is read; any fault throws
// engine::DataError naming the file, the JSON pointer and what is wrong. See docs/bosses.md.
class BossFile {
public:
    static std::string Identifier(TypeBoss kind);  // "bosses/boss1"

    // Reads the file and its skeleton (through `skeletons`, which keeps it).
    BossFile(const engine::Resources& resources, engine::SkeletonLibrary& skeletons, TypeBoss kind);
    ~BossFile();
    BossFile(const BossFile&) = delete;
    BossFile& operator=(const BossFile&) = delete;

    const std::string& file() const { return body_->file; }
    TypeBoss kind() const { return kind_; }

    // Settings. An animation name must be one of the skeleton's; an event name must be emitted by
    // at least one animation.
    std::string Animation(const char* key);
    std::string Event(const char* key);
    // Enemy kind names ("enemy3"), at least one. `levelHealth`: the boss starts them with the
    // level's health for their kind, so the level validator requires it. `mostOnField`: how many
    // of one kind of the list the boss can have on the field at once, which the level makes
    // ready before the fight.
    std::vector<int> EnemyKinds(const char* key, bool levelHealth, int mostOnField);
    bool Flag(const char* key, bool fallback);
    float Number(const char* key, float fallback, float min, float max);

    // Bullets: a projectile's look, a beam's look, a list of other projectiles' names.
    BossShotLook Shot(const char* key);
    BossBeamLook Beam(const char* key);
    std::vector<BossShotLook> Shots(const char* key);
    // An effect nested in a projectile's entry ("bullets/<shot>/<key>").
    BossEffectLook ShotEffect(const char* shot, const char* key);

    // The body must have these.
    void RequirePoint(const char* name);
    void RequireEffect(const char* name);

    // Refuses settings and bullets that nothing asked for, then hands over the body.
    std::shared_ptr<const BossBody> Finish();
    // The enemy kinds read with levelHealth.
    const std::vector<TypeEnemy>& levelHealthMinions() const { return minions_; }
    // Every kind the boss calls in, with the most of it on the field at once.
    const std::vector<std::pair<TypeEnemy, int>>& launches() const { return launches_; }

private:
    void ReadBody(engine::JsonFields& top, engine::SkeletonLibrary& skeletons);
    BossEffectLook ReadEffect(engine::JsonFields& fields);
    std::optional<BossGlow> ReadGlow(engine::JsonFields& fields, const char* key);
    engine::JsonFields& Settings();
    engine::JsonFields& Bullets();
    engine::JsonFields& ShotFields(const char* key);

    TypeBoss kind_;
    std::string fileName_;
    nlohmann::json document_;
    nlohmann::json presets_;
    std::string presetsFile_;
    std::shared_ptr<BossBody> body_;
    std::unique_ptr<engine::JsonFields> top_;
    std::unique_ptr<engine::JsonFields> settings_;
    std::unique_ptr<engine::JsonFields> bullets_;
    std::map<std::string, std::unique_ptr<engine::JsonFields>, std::less<>> shots_;
    std::vector<TypeEnemy> minions_;
    std::vector<std::pair<TypeEnemy, int>> launches_;
};

// A boss body being built from its template: the kind's setup asks it for the objects the body
// file names. Every name was checked when the file was read.
class BossParts {
public:
    BossParts(engine::GameObject& root, const BossBody& body);

    engine::GameObject& root() const { return root_; }
    engine::SkeletonAnimation& skeleton() const { return *skeleton_; }
    const BossBody& body() const { return body_; }
    engine::Transform& center() const { return *center_; }
    engine::Transform& Point(std::string_view name) const;
    // The point's bone link; nullptr for a point that rides no bone.
    engine::BoneLink* Link(std::string_view name) const;
    // Made inactive; shown by the kind.
    engine::GameObject& Effect(std::string_view name) const;
    // The warning lines of `tells`, in the file's order per animation.
    const std::vector<std::pair<std::string, std::vector<BossTell*>>>& tells() const { return tells_; }

private:
    engine::GameObject& root_;
    const BossBody& body_;
    engine::SkeletonAnimation* skeleton_ = nullptr;
    engine::Transform* center_ = nullptr;
    std::map<std::string, engine::Transform*, std::less<>> points_;
    std::map<std::string, engine::GameObject*, std::less<>> effects_;
    std::vector<std::pair<std::string, std::vector<BossTell*>>> tells_;
};

// Builders shared by the kinds' projectiles: an object on the layer "Enemy" with its trigger
// collider, sprite and glow, and the projectile component.
namespace BossShots {

// The body of a projectile; returns its sprite.
engine::SpriteRenderer& Build(engine::GameObject& root, const BossShotLook& look);
// A warning line object under `parent` (inactive), flashing in `color`.
BossTell& Tell(engine::Scene& scene, engine::Transform* parent, engine::Color color);
// An effect object under `parent`, or at the top of the scene without one; made inactive.
engine::GameObject& Effect(engine::Scene& scene, engine::Transform* parent, const char* name,
                           const BossEffectLook& look);

// A projectile template: T on a body built from `look`, with the look's speed; `extra` finishes it
// (effects, fragment templates). The copies start inactive, as a pool keeps them.
template <class T>
engine::Prefab Template(const BossShotLook& look, std::function<void(T&)> extra = {}) {
    return engine::Prefab(look.name, [look, extra](engine::GameObject& root) {
        engine::SpriteRenderer& sprite = Build(root, look);
        T& shot = root.AddComponent<T>();
        shot._speed = look.speed;
        shot.SpriteRender = &sprite;
        if (extra) extra(shot);
        root.SetActive(false);
    });
}

}  // namespace BossShots
