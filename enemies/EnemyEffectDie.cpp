#include "enemies/EnemyEffectDie.h"

#include "engine/render/ParticleBurst.h"
#include "engine/scene/GameObject.h"

void EnemyEffectDie::Init(engine::Vector2 position, engine::Color colour) {
    transform().SetPosition({position.x, position.y, 0.0f});
    if (particle) {
        // Set before activation so the burst that activation emits already has the colour.
        engine::ParticleSettings settings = particle->settings();
        settings.startColor = colour;
        particle->SetSettings(settings);
    }
    gameObject().SetActive(true);
    Invoke("Hide", kShowSeconds, [this] { gameObject().SetActive(false); });
}
