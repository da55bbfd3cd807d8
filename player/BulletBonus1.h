#pragma once

#include "engine/math/Vector.h"
#include "player/Bullet.h"

#include <cstdint>

namespace engine {
class Transform;
}

// One shot of the first bonus weapon's fan. Each leaves a moment after the fan was fired (up to
// 0.2 s) from wherever the ship is by then, growing in as it goes, and flies along its own
// heading.
class BulletBonus1 : public Bullet {
public:
    static constexpr float kMaxDelay = 0.2f;
    static constexpr float kStartScale = 0.2f;
    static constexpr float kGrowSeconds = 0.3f;
    static constexpr engine::Vector3 kAhead{0.0f, 1.0f, 0.0f};

    using Bullet::Init;
    void Init(int id, engine::Transform* trn, float angle);

protected:
    // Replaces the base's step: along its own heading while enabled; gone above kTop.
    void Update() override;

private:
    void Leave(uint32_t use);

    // Each start is one use; a delayed departure belongs to the use that scheduled it. Where it
    // leaves from and its heading are kept here, so the timer holds only the use (and needs no
    // heap for its call).
    uint32_t use_ = 0;
    engine::Transform* anchor_ = nullptr;
    float angle_ = 0.0f;
};
