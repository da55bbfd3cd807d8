#pragma once

#include "engine/math/Vector.h"

// What the state dump and the autoplay bot read of every boss projectile, bullets and beams alike:
// its motion over the last frame. Each boss projectile class derives from it beside its component
// base and measures itself at the top of its per-frame step, whatever moves it (its own step, a
// tween, a path), so one rule serves them all.
class BossProjectile {
public:
    virtual ~BossProjectile() = default;

    // Units per second of game time, from its last two per-frame steps; zero right after a start.
    engine::Vector2 velocity() const { return velocity_; }

protected:
    void Measure(engine::Vector3 now, float deltaTime) {
        if (deltaTime <= 0.0f) return;
        if (known_) velocity_ = {(now.x - last_.x) / deltaTime, (now.y - last_.y) / deltaTime};
        last_ = now;
        known_ = true;
    }
    // A start places the projectile anew: no motion is carried over from its last use.
    void ResetMotion() {
        known_ = false;
        velocity_ = {};
    }

private:
    engine::Vector3 last_;
    engine::Vector2 velocity_;
    bool known_ = false;
};
