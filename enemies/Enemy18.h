#pragma once

#include "enemies/EnemyVolley.h"

// The eye: on arrival it fires one or two growing BulletEnemy18 straight at the ship and moves on
// at once, so it keeps the pressure up with short hops.
class Enemy18 : public EnemyVolley {
public:
    static constexpr int kMinShots = 1, kMaxShots = 2;

protected:
    void Arrived() override;
};
