#pragma once

#include "enemies/EnemyVolley.h"

// The hydra: on arrival it fires three growing volleys 2 s apart, of 3, 5 and 7 BulletEnemy19
// spread symmetrically about the line to the ship, then moves on. Killed between volleys, it
// fires no more.
class Enemy19 : public EnemyVolley {
public:
    static constexpr float kVolleyGap = 2.0f;

protected:
    void Arrived() override;

private:
    // false when the cycle ends here (a falling row).
    bool Volley(int count);
};
