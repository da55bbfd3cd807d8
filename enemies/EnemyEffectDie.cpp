#include "enemies/EnemyEffectDie.h"

#include "engine/scene/Transform.h"
#include "engine/render/ParticleBurst.h"
#include "engine/scene/GameObject.h"

void EnemyEffectDie::Init(engine::Vector2 position, engine::Color colour, float size) {
    transform().SetPosition({position.x, position.y, 0.0f});
    if (particle) {
        if (!hasBase_) {
            base_ = particle->settings();
            hasBase_ = true;
        }
        engine::ParticleSettings settings = base_;
        settings.startColor = colour;
        settings.startSize *= size;
        settings.endSize *= size;
        settings.minSpeed *= size;
        settings.maxSpeed *= size;
        particle->SetSettings(settings);
        // A pool hands the burst out active: its activation burst went off where it stood before.
        if (gameObject().activeInHierarchy()) particle->Restart();
    }
    gameObject().SetActive(true);
    Invoke("Hide", kShowSeconds, [this] { gameObject().SetActive(false); });
}
