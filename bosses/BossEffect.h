#pragma once

#include "bosses/BossFile.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleBurst;
class SpriteRenderer;
}  // namespace engine

// A boss's visual effect (a charge glow, a shield, a burst, the rain's storm front): a glow that
// grows in and breathes, and particles streamed or burst while it is shown. It hides itself after
// its time, if it has one, and whenever the field is cleared, so an effect left on when a fight
// ended does not come back with the next fight.
class BossEffect : public engine::Component {
public:
    explicit BossEffect(BossEffectLook look);

    // The glow and particle renderers from the look, made once: by whoever makes the effect, so
    // that its first showing in a fight makes nothing (else at its first activation).
    void Build();

    engine::SpriteRenderer* glow() const { return glow_; }
    engine::ParticleBurst* particles() const { return particles_; }
    // Seconds shown since it was last activated.
    float age() const { return age_; }

protected:
    // Once: the renderers if not built yet, and the clear-field listener.
    void Awake() override;
    // Each activation starts the growth and the clock again.
    void OnEnable() override;
    // Every frame while shown: growth, breath, spin, particles due, its own end.
    void Update() override;

private:
    BossEffectLook look_;
    engine::SpriteRenderer* glow_ = nullptr;
    engine::ParticleBurst* particles_ = nullptr;
    float age_ = 0.0f;
    float due_ = 0.0f;
    bool built_ = false;
};
