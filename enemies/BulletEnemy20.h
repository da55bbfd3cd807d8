#pragma once

#include "enemies/BulletEnemy.h"

// Kind 20's volley of three: bullet id leaves id x 20 - 20 degrees clockwise of the line to the
// ship, at its full speed, until it leaves the field.
class BulletEnemy20 : public BulletEnemy {
public:
    BulletEnemy20() : BulletEnemy(Motion::Aimed, 1.0f, Leave::OffScreen) {}

    void Init(engine::Vector3 gun, int id) override;
    using Bullet::Init;
};
