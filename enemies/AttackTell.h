#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class SpriteRenderer;
}

// The warning a player reads before a shot that no attack animation announces: a glow at the
// muzzle that swells over the lead time and flares as the shot leaves. It only shows; it never
// decides when anything fires.
class AttackTell : public engine::Component {
public:
    static constexpr float kFlareSeconds = 0.18f;

    engine::SpriteRenderer* sprite = nullptr;
    engine::Color color = engine::Color::White();
    // World size of the glow at full charge, before the enemy's scale.
    float size = 0.9f;

    // Swells from nothing to full over `seconds`, then flares out.
    void Charge(float seconds);
    // Gone at once (the enemy died, or its attack was cancelled).
    void Stop();
    bool charging() const { return lead_ > 0.0f; }

protected:
    void OnEnable() override;
    // Every frame while shown: the charge and its flare run on game time.
    void Update() override;

private:
    void Apply();

    float lead_ = 0.0f;
    float age_ = 0.0f;
};
