#pragma once

#include "engine/math/Vector.h"
#include "player/Bullet.h"

// A fragment of the fourth bonus weapon's bomb: it flies straight out of the burst and is spent on
// its first hit or once out of sight. Its bomb takes it back when the bomb goes or is fired
// again.
class BulletBonus4_1 : public Bullet {
public:
    // How far beyond the field's edges a piece is wholly out of sight.
    static constexpr float kOutOfSight = 0.5f;

    void Init(engine::Vector3 pos, float rotation);
    void Hide();

protected:
    // Replaces the base's step: outwards along its own heading while enabled, and gone
    // beyond the field's edges.
    void Update() override;
};
