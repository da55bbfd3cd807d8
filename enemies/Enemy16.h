#pragma once

#include "enemies/EnemyVolley.h"

// The spreader: on arrival four BulletEnemy16 leave its gun, slide out into a row and then fly at
// the ship's old place, unless it is beyond the field's edges; then it waits 4 to 5 s.
class Enemy16 : public EnemyVolley {
public:
    static constexpr int kShots = 4;

    engine::Transform* trnGun = nullptr;

    void Configure(EnemyTemplateReader& reader) override;

protected:
    void Arrived() override { VolleyThenWait(); }
    void Volley() override;
};
