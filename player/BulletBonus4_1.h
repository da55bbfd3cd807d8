#pragma once

#include "engine/math/Vector.h"
#include "player/Bullet.h"

// A fragment of the fourth bonus weapon's bomb: it flies straight out of the burst and is spent on
// its first hit. Its bomb takes it back when the bomb goes or is fired again.
class BulletBonus4_1 : public Bullet {
public:
    void Init(engine::Vector3 pos, float rotation);
    void Hide();

protected:
    // Replaces the base's step: outwards along its own heading while enabled.
    void Update() override;
};
