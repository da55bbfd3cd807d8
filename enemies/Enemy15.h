#pragma once

#include "enemies/EnemyVolley.h"

// The fang: on arrival it fires four BulletEnemy15 from its gun in a lopsided fan (-20 to 40
// degrees off the line to the ship), unless it is beyond the field's edges, then waits 4 to 5 s.
class Enemy15 : public EnemyVolley {
public:
    static constexpr int kShots = 4;

    engine::Transform* trnGun = nullptr;

    void Configure(EnemyTemplateReader& reader) override;

protected:
    void Arrived() override { VolleyThenWait(); }
    void Volley() override;
};
