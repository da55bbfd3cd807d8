#pragma once

#include <array>

#include "enemies/BulletEnemy.h"

// Kind 16's volley of four: each bullet is aimed from the gun at the ship with a turn of
// id x 20 - 20 degrees, then slides sideways to its place in the row (2.5 and 1.5 units left,
// 1.5 and 2.5 right of the gun) over 0.6 s, still, and only then flies, keeping the direction
// it was given at the start.
class BulletEnemy16 : public BulletEnemy {
public:
    static constexpr float kSlideSeconds = 0.6f;
    static constexpr std::array<float, 4> arrPosX{-2.5f, -1.5f, 1.5f, 2.5f};

    BulletEnemy16() : BulletEnemy(Motion::Aimed, 1.0f, Leave::OffScreen) {}

    // id must be 0 to 3.
    void Init(engine::Vector3 gun, int id) override;
    using Bullet::Init;
};
