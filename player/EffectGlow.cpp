/*
 * Animates a sprite from a single clock, age_, which OnEnable sets to 0 and Update advances by
 * game time. Apply works out scale, angle and colour afresh from that age and the public fields,
 * so no frame builds on the one before.
 */
#include "player/EffectGlow.h"

#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "player/PlayerController.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPi = 3.14159265f;
}

EffectGlow& EffectGlow::Add(engine::GameObject& object, const char* spriteId, int order,
                            engine::Color color, engine::BlendMode blend) {
    auto& renderer = object.AddComponent<engine::SpriteRenderer>(spriteId);
    renderer.SetSortingOrder(order);
    renderer.SetBlendMode(blend);
    renderer.SetColor(color);
    auto& glow = object.AddComponent<EffectGlow>();
    glow.sprite = &renderer;
    glow.color = color;
    return glow;
}

void EffectGlow::OnEnable() {
    age_ = 0.0f;
    Apply();
}

void EffectGlow::Update() {
    age_ += engine().time().deltaTime();
    // Keeps the overshoot: 0.52 s into a 0.5 s flash continues at 0.02 s.
    if (flashLoops && flashSeconds > 0.0f && age_ >= flashSeconds) age_ -= flashSeconds;
    Apply();
    if (hideWhenDone && flashSeconds > 0.0f && age_ >= flashSeconds) gameObject().SetActive(false);
}

void EffectGlow::Apply() {
    float alpha = color.a;
    float scale = baseScale;
    if (flashSeconds > 0.0f) {
        const float t = std::min(age_ / flashSeconds, 1.0f);
        // Eases out: at t = 0.5 the scale has already covered 0.75 of its way.
        const float out = 1.0f - (1.0f - t) * (1.0f - t);
        scale = baseScale + (flashScaleTo - baseScale) * out;
        if (flashFades) alpha *= 1.0f - t;
    }
    if (pulseHz > 0.0f) {
        const float wave = std::sin(age_ * pulseHz * 2.0f * kPi);
        // Alpha is lowest at the wave's peak, where a positive scaleDepth makes the sprite
        // largest.
        alpha *= 1.0f - alphaDepth * (0.5f + 0.5f * wave);
        scale *= 1.0f + scaleDepth * wave;
    }
    if (shieldOf && shieldOf->_shield && shieldOf->_timeEffectShield < kWarnSeconds) {
        // 14 blinks a second, half of each at quarter alpha.
        const float blink = std::sin(age_ * 14.0f * 2.0f * kPi);
        alpha *= blink > 0.0f ? 1.0f : 0.25f;
    }
    transform().SetLocalScale({scale, scale, 1.0f});
    if (spinDegrees != 0.0f) transform().SetLocalAngle(age_ * spinDegrees);
    if (sprite) sprite->SetColor(color.WithAlpha(std::max(alpha, 0.0f)));
}
