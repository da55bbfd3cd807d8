#pragma once

#include "core/Pool.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/ParticleBurst.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace engine {
class SkeletonAnimation;
}

// One of the ship's three bodies with its main gun. The ship shows only the flying one; its gun
// fires by itself while PlayerController::_isAttack is true.
class Character : public engine::Component {
public:
    static constexpr float kHitEffectSeconds = 1.5f;

    engine::SkeletonAnimation* skAni = nullptr;
    // Designer: the small burst every projectile of the ship shows where it strikes.
    engine::Prefab effBullet;
    // Made from effBullet by each subclass when it is created.
    Pool<engine::ParticleBurst> poolEffBullet;
    // Tint of the bonus-weapon wing.
    engine::Color colorWing = engine::Color::White();

    // Shows or hides the body.
    virtual void Init(bool isEnable);
    // Sets the ship's class-wide _isAttack.
    virtual void Attack(bool isAttack);
    // A pooled hit effect at `position`, taken back after kHitEffectSeconds.
    void SpawmEffect(engine::Vector3 position);
};
