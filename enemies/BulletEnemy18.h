#pragma once

#include "enemies/BulletEnemy.h"

// Kind 18's shot: aimed straight at the ship (its id is ignored), it leaves at 0.3 of its size
// and grows to full size over its first 0.5 s while it flies, until it leaves the field.
class BulletEnemy18 : public BulletEnemy {
public:
    static constexpr float kStartScale = 0.3f;
    static constexpr float kGrowSeconds = 0.5f;

    BulletEnemy18() : BulletEnemy(Motion::Aimed, 1.0f, Leave::OffScreen) {}

    void Init(engine::Vector3 gun, int id) override;
    using Bullet::Init;
};
