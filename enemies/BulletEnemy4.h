#pragma once

#include "enemies/BulletEnemy.h"

// Kind 4's triple, fired through the spawner's shared manager: id 0 at the ship, 1 and 2 at the
// pets, each flown straight at 0.8 of its speed until it falls below the field.
class BulletEnemy4 : public BulletEnemy {
public:
    static constexpr float kSpeedFactor = 0.8f;

    BulletEnemy4() : BulletEnemy(Motion::Aimed, kSpeedFactor, Leave::BelowBottom) {}

    void Init(engine::Vector3 gun, int id) override;
    using Bullet::Init;
};
