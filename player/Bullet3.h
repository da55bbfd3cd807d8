#pragma once

#include "engine/math/Vector.h"
#include "player/Bullet.h"
#include "player/Player3.h"

namespace engine {
class ParticleBurst;
}

// The third character's projectile: it leaves the gun at its start angle and turns towards its
// end angle, closing the same fraction of the remaining turn each frame, flying along its own up.
class Bullet3 : public Bullet {
public:
    // Trail looks of the two types: the lifetime in seconds and the size in world units of the
    // glowing specks it leaves behind.
    static constexpr float kTrailTimeType1 = 0.1f;
    static constexpr float kTrailSizeType1 = 0.3f;
    static constexpr float kTrailTimeType2 = 0.15f;
    static constexpr float kTrailSizeType2 = 0.5f;

    // The gun level's entry it was started with: the character's own, never copied (a copy of
    // its sprite name would allocate at a volley).
    const Player3::InfoSpawBulletPlayer3* _settings = nullptr;
    // The trail: specks left where it flew, each fading in place.
    engine::ParticleBurst* particleSystem = nullptr;

    using Bullet::Init;
    void Init(const Player3::InfoSpawBulletPlayer3& settings, engine::Vector3 gun);

    // The angle a normalised interpolation of the two rotations gives at fraction t (0..1),
    // taking the shorter way round.
    static float Nlerp(float fromDegrees, float toDegrees, float t);

protected:
    // Replaces the base's step: the turn and the flight along its own axes, and gone above kTop.
    void Update() override;
};
