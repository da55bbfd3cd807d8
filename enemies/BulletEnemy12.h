#pragma once

#include "enemies/BulletEnemy.h"

// Kind 12's shot, one per named event of its attack. It falls straight down the field
// at 0.7 of its speed, whatever its rotation, until it is below the field.
class BulletEnemy12 : public BulletEnemy {
public:
    static constexpr float kSpeedFactor = 0.7f;

    BulletEnemy12() : BulletEnemy(Motion::Falls, kSpeedFactor, Leave::BelowBottom) {}

    void Init(engine::Vector3 gun, int id) override;
    using Bullet::Init;
};
