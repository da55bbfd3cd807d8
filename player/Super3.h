#pragma once

#include "core/Pool.h"
#include "engine/scene/Prefab.h"
#include "player/Super.h"
#include "player/Super3Bullet.h"

// The third character's super: five rockets rise from below the screen at random moments within a
// second, and each one's arrival sets off a blast.
class Super3 : public Super {
public:
    static constexpr int kRockets = 5;
    static constexpr float kMinDelay = 0.4f;
    static constexpr float kMaxDelay = 1.0f;

    engine::Prefab super3Bullet;
    Pool<Super3Bullet> poolSuper3Bullet;

    void Init() override;

protected:
    // Once, when first shown: the rocket pool and the clear-field listener.
    void Awake() override;
    // The clear-field signal hides the super itself; the button shows it again at the next reset.
    void OnClearField() override;
};
