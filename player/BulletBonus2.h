#pragma once

#include "engine/math/Vector.h"
#include "player/Bullet.h"

namespace engine {
class GameObject;
}

// One shot of the second bonus weapon's crossing triple: it grows from nothing to full size over
// 2 s; the outer two head 12 degrees inwards and cross over the middle one, which carries the
// lightning aura (BulletBonus2Eff).
class BulletBonus2 : public Bullet {
public:
    static constexpr float kGrowSeconds = 2.0f;
    static constexpr float kSpacing = 0.2f;
    static constexpr float kTurn = 12.0f;
    // The shot of a triple that carries the aura.
    static constexpr int kAuraShot = 1;

    // The aura under it, shown only on the middle shot; may be null.
    engine::GameObject* aura = nullptr;

    using Bullet::Init;
    void Init(int id, engine::Vector3 pos) override;

protected:
    // Replaces the base's step: along its own heading while enabled; gone above kTop.
    void Update() override;
};
