#include "enemies/EnemyEffectDie.h"

#include "engine/scene/Transform.h"
#include "engine/render/ParticleBurst.h"
#include "engine/scene/GameObject.h"

namespace {

engine::ParticleSettings Scaled(engine::ParticleSettings settings, float size) {
    settings.startSize *= size;
    settings.endSize *= size;
    settings.minSpeed *= size;
    settings.maxSpeed *= size;
    return settings;
}

}  // namespace

void EnemyEffectDie::Init(engine::Vector2 position, engine::Color colour, float size) {
    transform().SetPosition({position.x, position.y, 0.0f});
    if (!hasBase_) {
        if (particle) base_ = particle->settings();
        if (flash) flashBase_ = flash->settings();
        hasBase_ = true;
    }
    // A pool hands the burst out active: its activation burst went off where it stood before.
    const bool shown = gameObject().activeInHierarchy();
    if (particle) {
        engine::ParticleSettings settings = Scaled(base_, size);
        settings.startColor = colour;
        particle->SetSettings(settings);
        if (shown) particle->Restart();
    }
    if (flash) {
        // The core cools from white heat to the enemy's colour as it fades.
        engine::ParticleSettings settings = Scaled(flashBase_, size);
        settings.endColor = colour.WithAlpha(0.0f);
        flash->SetSettings(settings);
        if (shown) flash->Restart();
    }
    gameObject().SetActive(true);
    Invoke("Hide", kShowSeconds, [this] { gameObject().SetActive(false); });
}
