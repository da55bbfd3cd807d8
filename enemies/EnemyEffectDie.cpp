#include "enemies/EnemyEffectDie.h"

#include "engine/render/ParticleBurst.h"
#include "engine/scene/GameObject.h"

void EnemyEffectDie::Init(engine::Vector2 position, engine::Color colour) {
    transform().SetPosition({position.x, position.y, 0.0f});
    if (particle) {
        // Particles are coloured from the settings as they are drawn, so this also recolours a
        // burst that the pool's activation has emitted already.
        engine::ParticleSettings settings = particle->settings();
        settings.startColor = colour;
        particle->SetSettings(settings);
    }
    gameObject().SetActive(true);
    Invoke("Hide", kShowSeconds, [this] { gameObject().SetActive(false); });
}
