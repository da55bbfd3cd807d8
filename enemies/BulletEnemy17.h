#pragma once

#include "enemies/BulletEnemy.h"

// Kind 17's spray: each shot is aimed at the ship turned by a number from -20 to 20 degrees (its
// id is ignored) and flies at 0.8 x delta of its speed, delta drawn per shot from 0.8 to 1.3, so
// a volley comes as a ragged cloud.
class BulletEnemy17 : public BulletEnemy {
public:
    static constexpr float kSpeedFactor = 0.8f;
    static constexpr float kMaxTurn = 20.0f;
    static constexpr float kMinDelta = 0.8f;
    static constexpr float kMaxDelta = 1.3f;

    float delta = 1.0f;

    BulletEnemy17() : BulletEnemy(Motion::Aimed, kSpeedFactor, Leave::OffScreen) {}

    void Init(engine::Vector3 gun, int id) override;
    using Bullet::Init;

protected:
    float SpeedFactor() const override { return kSpeedFactor * delta; }
};
