#pragma once

#include "enemies/Enemy.h"
#include "engine/tween/Tween.h"

// What every enemy kind does until its own class brings its attack: in a free wave it roams the
// field with the family's move step, one move after another, until it is shot; on a path or in a
// falling row it only follows the motion it was started with.
class PlainEnemy : public Enemy {
public:
    static constexpr float kMinX = -3.0f, kMaxX = 3.0f;
    static constexpr float kMinY = -4.0f, kMaxY = 4.0f;
    static constexpr float kMinSeconds = 2.5f, kMaxSeconds = 4.0f;

    engine::Tween tweener;

    using Enemy::Init;
    void Init(bool movePath) override;

private:
    void Move();
};
