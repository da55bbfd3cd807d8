#pragma once

#include "enemies/BulletEnemy.h"

// The shot of kinds 2, 3, 9 and 10: aimed once at the ship, or at a pet for ids 1 and 2, and
// flown straight at 0.8 of its speed until it falls below the field.
class BulletEnemy2 : public BulletEnemy {
public:
    static constexpr float kSpeedFactor = 0.8f;

    BulletEnemy2() : BulletEnemy(Motion::Aimed, kSpeedFactor, Leave::BelowBottom) {}

    void Init(engine::Vector3 gun, int id) override;
    using Bullet::Init;
};
