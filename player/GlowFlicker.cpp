/*
 * Drives a glow's scale and alpha from two sine waves plus noise and emits embers at a steady
 * rate; either part may be absent.
 */
#include "player/GlowFlicker.h"

#include <cmath>
#include <cstdint>

#include "engine/Engine.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {
uint64_t nextSeed = 0x5eed0e41;
}

// Each instance takes the next seed, so neighbouring flames do not share their noise.
GlowFlicker::GlowFlicker() : random_(nextSeed++) {}

void GlowFlicker::Update() {
    const float dt = engine().time().deltaTime();
    if (dt <= 0.0f) return;
    phase_ += dt * 31.0f;
    if (glow) {
        // Two beating waves and a little noise read as a living flame rather than a pulse.
        float flicker = 0.88f + 0.07f * std::sin(phase_) + 0.05f * std::sin(phase_ * 2.7f + 1.3f) +
                        random_.Range(-0.04f, 0.04f);
        glow->transform().SetLocalScale({size * (0.92f + 0.08f * flicker), size * flicker, 1.0f});
        glow->SetColor(engine::Color::White().WithAlpha(0.75f + 0.25f * flicker));
    }
    if (embers) {
        due_ += dt * rate;
        int count = static_cast<int>(due_);
        // The fraction is carried over: at 45 a second and 0.02 s frames, 0.9 is due and none
        // leaves, then 1.8 is due, one leaves and 0.8 remains.
        due_ -= static_cast<float>(count);
        if (count > 0) embers->Emit(count);
    }
}
