#pragma once

#include "enemies/BulletEnemy.h"

// Kind 8's shot, fired through the spawner's shared manager. It falls straight down the field
// at 0.7 of its speed, whatever its rotation, until it is below the field.
class BulletEnemy8 : public BulletEnemy {
public:
    static constexpr float kSpeedFactor = 0.7f;

    BulletEnemy8() : BulletEnemy(Motion::Falls, kSpeedFactor, Leave::BelowBottom) {}

    void Init(engine::Vector3 gun, int id) override;
    using Bullet::Init;
};
