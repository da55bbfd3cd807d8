#pragma once

#include "enemies/BulletEnemy.h"

// Kind 15's volley of four: bullet id leaves id x 20 - 20 degrees clockwise of the line to the
// ship (-20, 0, 20, 40: the fan leans one way), at 0.7 of its speed, until it leaves the field.
class BulletEnemy15 : public BulletEnemy {
public:
    static constexpr float kSpeedFactor = 0.7f;

    BulletEnemy15() : BulletEnemy(Motion::Aimed, kSpeedFactor, Leave::OffScreen) {}

    void Init(engine::Vector3 gun, int id) override;
    using Bullet::Init;
};
