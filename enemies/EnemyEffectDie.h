#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

#include "engine/render/ParticleBurst.h"

// The pooled burst shown where an enemy is shot down, in the enemy's own colour.
class EnemyEffectDie : public engine::Component {
public:
    static constexpr float kShowSeconds = 1.5f;

    engine::ParticleBurst* particle = nullptr;
    // The white-hot core that flares for a moment at the middle of the debris (optional).
    engine::ParticleBurst* flash = nullptr;

    // Places the burst, colours its particles and shows it; it returns itself to its pool by
    // deactivating after kShowSeconds. `size` scales the burst to the body it replaces (1: an
    // enemy of one unit across).
    void Init(engine::Vector2 position, engine::Color colour, float size = 1.0f);

private:
    // The burst's look at size 1, taken from its template the first time it is used.
    engine::ParticleSettings base_;
    engine::ParticleSettings flashBase_;
    bool hasBase_ = false;
};
