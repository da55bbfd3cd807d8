#pragma once

#include "engine/random/Random.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleBurst;
class SpriteRenderer;
}  // namespace engine

// A glow that flickers in size and brightness, with an optional stream of embers: the ships'
// engine flames (the embers trail behind as the ship moves) and the beam's muzzle and impact.
// Looks only: its draws come from its own generator, never the game's, and it stands still while
// the time scale is 0.
class GlowFlicker : public engine::Component {
public:
    engine::SpriteRenderer* glow = nullptr;
    engine::ParticleBurst* embers = nullptr;
    // Embers per second of game time.
    float rate = 40.0f;
    // The glow's own scale, about which it flickers.
    float size = 1.0f;

    GlowFlicker();

protected:
    // Every frame while shown: the flicker and the embers due.
    void Update() override;

private:
    engine::Random random_;
    float due_ = 0.0f;
    float phase_ = 0.0f;
};
