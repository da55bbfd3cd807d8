#pragma once

#include <cmath>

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

protected:
    // Makes the gun's pools ready for its top level before the first volley: `shots` (a pool
    // of projectiles) holds every shot of the top level's `volley` still climbing from the
    // bottom of the field to above the top edge at `climb` units a second, a volley every
    // `period` seconds. A hit burst lasts kHitEffectSeconds, so the bursts alive at once are at
    // most the shots fired in that time plus those already climbing when it began, and the pets'.
    template <class Shot>
    void MakeGunReady(Pool<Shot>& shots, int volley, float climb, float period) {
        const int climbing = volley * VolleysInFlight(climb, period);
        shots.Reserve(climbing, kMostMadeAtOnce);
        const int fired = period > 0.0f ? volley * static_cast<int>(std::ceil(kHitEffectSeconds / period)) : 0;
        MakeHitEffectsReady(fired + climbing);
    }
    // poolEffBullet holds `gunHits` bursts and the pets'.
    void MakeHitEffectsReady(int gunHits);
    static int VolleysInFlight(float climb, float period);

private:
    // A bound on the copies made in one call, should a tuning file make the figure absurd.
    static constexpr int kMostMadeAtOnce = 160;
    // The pets' shots strike with the same burst: two pets firing every 0.35 s at the quickest
    // (the pets' tuning file) land at most this many in one burst's life.
    static constexpr int kPetHitsInBurst = 10;
};
