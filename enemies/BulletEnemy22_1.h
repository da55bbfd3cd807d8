#pragma once

#include "enemies/BulletEnemy.h"

// A fragment of kind 22's bomb: it flies `rotation` degrees clockwise of +x from where the bomb
// burst, at full speed, until it leaves the field.
class BulletEnemy22_1 : public BulletEnemy {
public:
    BulletEnemy22_1() : BulletEnemy(Motion::Aimed, 1.0f, Leave::OffScreen) {}

    void Init(engine::Vector2 position, float rotation);
    using Bullet::Init;
};
