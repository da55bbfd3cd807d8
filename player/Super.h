#pragma once

#include "engine/math/Vector.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"

#include <functional>
#include <vector>

namespace engine {
class Collider;
}

// Base of the three supers the special-shot button fires. They share one blast that reaches the
// whole play field at once: every enemy takes 10, every boss 50, and every projectile on the
// blast's layers (the enemies' shots) is cleared.
//
// Lifetime: one per character under the play screen, for the screen's life. The button shows only
// the armed one; a hidden super still fires when called.
class Super : public engine::Component {
public:
    // The whole play field with a margin: 7.2 x 12.8 scaled by 1.5.
    static constexpr engine::Vector2 kBlastSize{10.8f, 19.2f};
    static constexpr float kEnemyDamage = 10.0f;
    static constexpr float kBossDamage = 50.0f;

    // Designer: the layers the blast reaches.
    engine::LayerMask mask;

    // Fires the super; nothing in the base.
    virtual void Init() {}
    void Explosion();

protected:
    // Once, when first shown: the clear-field listener.
    void Awake() override;
    // The clear-field signal: each super puts its effects away.
    virtual void OnClearField() {}

    // A step of the super's sequence, seconds of game time from now. It belongs to the run: a
    // super fired just before leaving the play screen (or a REPLAY) never bursts over the menus or
    // into the next attempt; a boss's death lets it run.
    void Later(float seconds, std::function<void()> step);

private:
    std::vector<engine::Collider*> found_;
};
