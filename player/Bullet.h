#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

// One projectile of a volley of the first character's gun, as the designer lists it per level.
struct InfoSpawBulletPlayer {
    engine::Vector3 Pos;
    std::string Sprite;
    float Damage = 1.0f;
    float Scale = 1.0f;
};

// Base of every projectile, the ship's and the enemies' alike. A projectile lives in a pool: a
// start places and activates it, deactivation returns it. It never detects its own hits: the
// enemy or boss it touches calls OnHit and then takes _damage.
class Bullet : public engine::Component {
public:
    // Above this height a projectile flying up can never come back into view.
    static constexpr float kTop = 10.0f;
    static constexpr float kLevelBonusFrom = 6.0f;
    static constexpr float kLevelBonus = 0.1f;

    bool _isEnable = false;
    float _speed = 0.0f;
    engine::SpriteRenderer* SpriteRender = nullptr;
    float _damage = 1.0f;

    // Tallies of the ship's fire since launch, for run reports (readers take differences): the
    // ship's projectiles started, and strikes on an enemy or a boss.
    static inline int64_t shipShotsFired = 0;
    static inline int64_t shipShotsHit = 0;

    // The index-first start; nothing in the base.
    virtual void Init(int id, engine::Vector3 pos);
    // The position-first start of enemy weapons and of BulletManager; id fans out a burst.
    virtual void Init(engine::Vector3 gun, int id);
    // The first character's start; `level` is already clamped to the gun's table.
    virtual void InitBulletPlayer(const InfoSpawBulletPlayer& info, engine::Vector3 gun, int level);
    // Back to the pool; with a target, the flying character's hit effect where it struck.
    virtual void OnHit(engine::Transform* trn);

    // What an enemy or boss does with an object it touched: when it carries a Bullet, that
    // bullet's OnHit(target) and its damage; otherwise nothing.
    static std::optional<float> HitBy(engine::GameObject& other, engine::Transform* target);

protected:
    // The creation step: the clear-field signal takes every projectile off the field. A subclass
    // that replaces it keeps that only by calling this first.
    void Awake() override;
    // Straight up the screen while enabled; gone above kTop either way.
    void Update() override;
};
