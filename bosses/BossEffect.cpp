/*
 * Plays a glow and particles from a look read from data. Build makes the renderers once, each
 * activation resets the clock, and Update works out size and alpha afresh from the age, so nothing
 * drifts. Only the spin and the fraction of a particle still due carry over between frames.
 */
#include "bosses/BossEffect.h"

#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kTwoPi = 6.28318531f;
// The last part of a timed effect's life in which its glow fades out.
constexpr float kFadeShare = 0.25f;
}  // namespace

BossEffect::BossEffect(BossEffectLook look) : look_(std::move(look)) {}

void BossEffect::Build() {
    // Both the maker of the effect and Awake call this; the flag keeps the second call from adding
    // the renderers twice.
    if (built_) return;
    built_ = true;
    if (look_.glow) {
        // On a child, so the glow can breathe and spin without scaling the particles' emitter.
        engine::GameObject& o = gameObject().scene().CreateObject("glow", &transform());
        glow_ = &o.AddComponent<engine::SpriteRenderer>(look_.glow->sprite);
        glow_->SetSize(look_.glow->size);
        glow_->SetColor(look_.glow->color);
        glow_->SetSortingOrder(look_.glow->sortingOrder);
        if (look_.glow->additive) glow_->SetBlendMode(engine::BlendMode::Additive);
    }
    if (look_.particles) {
        particles_ = &gameObject().AddComponent<engine::ParticleBurst>(*look_.particles);
        particles_->SetBlendMode(engine::BlendMode::Additive);
        particles_->SetSortingOrder(look_.glow ? look_.glow->sortingOrder + 1 : 25);
    }
}

void BossEffect::Awake() {
    Build();
    GameManager::hideObject.AddListener([this](int) { gameObject().SetActive(false); });
}

void BossEffect::OnEnable() {
    age_ = 0.0f;
    due_ = 0.0f;
    // A growing glow starts at nothing, or it could show at its last size until the first Update.
    if (glow_) glow_->transform().SetLocalScale(look_.grow > 0.0f ? engine::Vector3{0, 0, 1} : engine::Vector3::One());
}

void BossEffect::Update() {
    const float dt = engine().time().deltaTime();
    if (dt <= 0.0f) return;
    age_ += dt;
    if (look_.seconds > 0.0f && age_ >= look_.seconds) {
        gameObject().SetActive(false);
        return;
    }
    if (glow_) {
        const BossGlow& g = *look_.glow;
        float size = look_.grow > 0.0f ? std::min(1.0f, age_ / look_.grow) : 1.0f;
        float alpha = g.color.a;
        if (g.pulse > 0.0f) {
            const float breath = 0.5f + 0.5f * std::sin(age_ * g.pulse * kTwoPi);
            // With depth 1 the glow shrinks to 0.65 of its size and fades out fully at the lowest
            // breath; with depth 0.5 it is 0.825 and half the alpha.
            size *= 1.0f - g.depth * 0.35f * (1.0f - breath);
            alpha *= 1.0f - g.depth * (1.0f - breath);
        }
        if (look_.seconds > 0.0f) {
            // For a 2 s effect the fade takes the last 0.5 s: at age 1.75 this is 0.25 / 0.5, half
            // the alpha.
            const float left = (look_.seconds - age_) / (look_.seconds * kFadeShare);
            alpha *= std::clamp(left, 0.0f, 1.0f);
        }
        glow_->transform().SetLocalScale({size, size, 1.0f});
        if (g.spin != 0.0f) glow_->transform().Rotate(g.spin * dt);
        glow_->SetColor(g.color.WithAlpha(alpha));
    }
    if (particles_ && look_.rate > 0.0f) {
        due_ += dt * look_.rate;
        const int count = static_cast<int>(due_);
        // The fraction is kept: at 30 a second and 60 frames a second, 0.5 is due per frame, so
        // one particle leaves every second frame.
        due_ -= static_cast<float>(count);
        if (count > 0) particles_->Emit(count);
    }
}
