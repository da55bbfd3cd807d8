#pragma once

#include "enemies/EnemyVolley.h"

// The arrowhead: on arrival it fires three BulletEnemy20 from its centre, one on the line to the
// ship and one 20 degrees to each side of it, even from beyond the field's edges, then waits 4 to
// 5 s.
class Enemy20 : public EnemyVolley {
public:
    static constexpr int kShots = 3;

protected:
    void Arrived() override { VolleyThenWait(); }
    void Volley() override;
};
