#pragma once

#include "engine/math/Vector.h"
#include "player/Bullet.h"

namespace engine {
class TrailRenderer;
}

// One snake of the third bonus weapon: fast and short-lived, it leaves heading up to 64 degrees
// off straight, swings across straight up and curls the other way ever faster, a trail behind.
class BulletBonus3 : public Bullet {
public:
    static constexpr float kMinSpeed = 16.0f;
    static constexpr float kMaxSpeed = 20.0f;
    static constexpr float kMaxTurn = 8.0f;
    static constexpr float kStartPhase = -8.0f;

    // Turn rate factor, its own speed (not the base's), and the turn phase.
    float vl = 0.0f;
    float speed = 0.0f;
    float dy = 0.0f;
    engine::TrailRenderer* trailRender = nullptr;

    using Bullet::Init;
    void Init(int id, engine::Vector3 pos) override;

protected:
    // Replaces the base's step: the curl, and gone once off the field.
    void Update() override;
};
