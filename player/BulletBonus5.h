#pragma once

#include "engine/math/Vector.h"
#include "player/Bullet.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

// The fifth bonus weapon: a golden wave as wide as the field that sweeps up it from y = -5 to 6,
// again and again, hurting everything it passes without being spent. The launcher starts one when
// the bonus begins and takes it back when the bonus ends.
class BulletBonus5 : public Bullet {
public:
    static constexpr engine::Vector3 kStart{0.0f, -5.0f, 0.0f};
    static constexpr float kEnd = 6.0f;

    // Its glow.
    engine::GameObject* eff = nullptr;
    // Played at the start of each sweep.
    const engine::AudioClip* cue = nullptr;

    void Init(engine::Vector3 pos);
    // Pierces: a hit takes nothing from it.
    void OnHit(engine::Transform* trn) override;

protected:
    // Replaces the base's step: up along its own axes, and from the bottom again past kEnd.
    void Update() override;
};
