/*
 * Draws a charge glow from two numbers: lead_, where zero means idle, and age_, the game time
 * since Charge. Update advances the age, and Apply turns both into scale and alpha.
 */
#include "enemies/AttackTell.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

void AttackTell::Charge(float seconds) {
    // The floor keeps Apply's division by lead_ defined and lets even Charge(0) show briefly.
    lead_ = std::max(seconds, 0.05f);
    age_ = 0.0f;
    Apply();
}

void AttackTell::Stop() {
    lead_ = 0.0f;
    Apply();
}

void AttackTell::OnEnable() { Stop(); }

void AttackTell::Update() {
    if (lead_ <= 0.0f) return;
    age_ += engine().time().deltaTime();
    // charging() stays true through the flare: after Charge(0.5) it ends at 0.68 seconds.
    if (age_ >= lead_ + kFlareSeconds) lead_ = 0.0f;
    Apply();
}

void AttackTell::Apply() {
    if (!sprite) return;
    float alpha = 0.0f, scale = 0.0f;
    if (lead_ > 0.0f) {
        if (age_ < lead_) {
            const float t = age_ / lead_;
            alpha = 0.25f + 0.6f * t;
            scale = 0.3f + 0.5f * t;
            // A quickening flicker in the last third, so the moment reads at a glance.
            if (t > 0.66f && static_cast<int>(age_ * 30.0f) % 2 == 0) alpha *= 0.7f;
        } else {
            const float t = (age_ - lead_) / kFlareSeconds;
            alpha = 1.0f - t;
            scale = 0.8f + 0.6f * t;
        }
    }
    transform().SetLocalScale({scale * size, scale * size, 1.0f});
    sprite->SetColor(color.WithAlpha(std::clamp(alpha, 0.0f, 1.0f) * color.a));
}
