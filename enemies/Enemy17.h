#pragma once

#include "enemies/EnemyVolley.h"

// The hive: on arrival it sprays six to eight BulletEnemy17 from its centre in a ragged cloud at
// the ship, unless it is beyond the field's edges, then waits 4 to 5 s.
class Enemy17 : public EnemyVolley {
public:
    static constexpr int kMinShots = 6, kMaxShots = 8;

protected:
    void Arrived() override { VolleyThenWait(); }
    void Volley() override;
};
