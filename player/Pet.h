#pragma once

#include "core/Enums.h"
#include "core/Pool.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/timer/TimerManager.h"
#include "player/BulletPet.h"

#include <string>

namespace engine {
class GameObject;
class SkeletonAnimation;
class Transform;
}  // namespace engine

// One of the two companions that fly beside the ship. A Pet1 or Pet2 pickup switches it on for
// LifeTimeDefault seconds (a second pickup while it is on starts that time afresh), and while on it
// fires a BulletPet every TimeAttack seconds.
//
// Lifetime: a child of the ship for the scene's life; hidden at every start and revive. Its
// position beside the ship is where the enemies that aim at it shoot, shown or not.
class Pet : public engine::Component {
public:
    TypePet _typePet = TypePet::Pet1;
    engine::SkeletonAnimation* _skAni = nullptr;
    engine::Transform* _trnGun = nullptr;
    // Designer: the projectile.
    engine::Prefab _bulletPet;
    Pool<BulletPet> poolBulletPet;
    float LifeTimeDefault = 1.0f;
    float TimeAttack = 1.0f;
    bool _isEnable = false;
    // Seconds since the pet was switched on.
    float delta = 0.0f;

    // Looks: the flash at the gun on each shot, and the body's animations (designer names).
    engine::GameObject* muzzleFlash = nullptr;
    std::string STATE_IDLE = "idle";
    std::string STATE_SHOOT = "shoot";

    ~Pet() override;

    // The projectile pool and the body's listener, made once: by the ship that builds the pet,
    // so that the pickup that first shows it makes none of them (else when first shown).
    void MakeReady();
    void Init();
    void Hide();
    // Seconds until the pet switches itself off; 0 while it is off.
    float timeLeft() const;

protected:
    // Once, when first shown: what MakeReady makes if not made yet, and the shot clock
    // (TimeAttack read now).
    void Awake() override;
    // Every frame while shown: the lifetime.
    void Update() override;

private:
    void Fire();

    engine::TimerHandle clock_;
    bool ready_ = false;
};
