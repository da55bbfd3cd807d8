#include "enemies/EnemyEffectDie.h"

#include "engine/render/ParticleBurst.h"
#include "engine/scene/GameObject.h"

void EnemyEffectDie::Init(engine::Vector2 position, engine::Color colour) {
    transform().SetPosition({position.x, position.y, 0.0f});
    if (particle) {
        engine::ParticleSettings settings = particle->settings();
        settings.startColor = colour;
        particle->SetSettings(settings);
        // A pool hands the burst out active: its activation burst went off where it stood before.
        if (gameObject().activeInHierarchy()) particle->Restart();
    }
    gameObject().SetActive(true);
    Invoke("Hide", kShowSeconds, [this] { gameObject().SetActive(false); });
}
