#pragma once

#include "enemies/BulletEnemy.h"

// Kind 19's volleys: bullet id leaves id x 20 degrees clockwise of the line to the ship (ids run
// symmetrically about 0), at 0.3 of its size, growing to full size over 0.5 s as it flies, until
// it leaves the field.
class BulletEnemy19 : public BulletEnemy {
public:
    static constexpr float kStartScale = 0.3f;
    static constexpr float kGrowSeconds = 0.5f;

    BulletEnemy19() : BulletEnemy(Motion::Aimed, 1.0f, Leave::OffScreen) {}

    void Init(engine::Vector3 gun, int id) override;
    using Bullet::Init;
};
