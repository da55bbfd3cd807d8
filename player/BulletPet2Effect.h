#pragma once

#include "engine/scene/Component.h"

#include <cstdint>

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

class Enemy;

// The ice that holds an enemy struck by the second pet's shot: the enemy is frozen (its movement
// and animation stop; its own timers go on, so it may still fire) for 4 s from the hit. Pooled by
// the play screen.
//
// Each use binds its 4 s timer: when it runs out it thaws the enemy that use froze, and takes the
// ice away only if it still shows that use. So an effect reused early (its enemy was shot, or the
// field cleared) is never thawed or hidden by an older use's timer, and a use whose enemy went
// early thaws nothing: the enemy, started again from its pool, keeps a newer freeze. A second
// freeze of the same enemy adds a second ice; the first timer's thaw comes first and takes both.
class BulletPet2Effect : public engine::Component {
public:
    static constexpr float kFreezeSeconds = 4.0f;

    engine::SpriteRenderer* spriteRender = nullptr;
    // The frozen enemy; none while the effect is not in use.
    Enemy* enemy = nullptr;

    void Init(engine::Transform* trn);
    // Seconds until this use thaws its enemy; 0 when not in use.
    float timeLeft() const;

protected:
    // Once, when first shown: the clear-field signal takes every ice away (each freeze still
    // runs out on its timer, unless its enemy has been started again by then).
    void Awake() override;
    // Every frame while shown: an enemy killed, gone or thawed takes its ice with it at once.
    void Update() override;

private:
    // The enemies of the last few uses, by use: a timer holds only its use (and needs no heap for
    // its call), and finds the enemy it froze here. An ice is reused within 4 s only when its
    // enemy went early, so a use pushed out of this ring had nothing left to thaw.
    static constexpr uint32_t kUses = 4;
    struct Hold {
        uint32_t use = 0;
        Enemy* enemy = nullptr;
        // The field was cleared during the freeze.
        bool cleared = false;
    };

    void Thaw(uint32_t use);

    uint32_t use_ = 0;
    Hold holds_[kUses];
    double thawAt_ = 0.0;
};
