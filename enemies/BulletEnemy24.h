#pragma once

#include "enemies/BulletEnemy.h"

// Kind 24's fan shot: bullet id leaves id x 20 - 40 degrees clockwise of the line to the ship and
// then turns 0.3 degrees every frame it flies, anticlockwise when started from the left, else
// clockwise, so a fan sweeps round as it spreads. Gone when it leaves the field.
class BulletEnemy24 : public BulletEnemy {
public:
    static constexpr float kTurnPerFrame = 0.3f;

    int deltaRotate = 1;

    BulletEnemy24() : BulletEnemy(Motion::Aimed, 1.0f, Leave::OffScreen) {}

    void Init1(engine::Vector3 position, int id, bool left);
    using Bullet::Init;

protected:
    // The turn counts frames, not seconds; a frame in which game time stands still (a panel is
    // open) turns nothing, so a paused field resumes exactly as it stopped.
    void AfterMove() override;
};
