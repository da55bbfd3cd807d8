#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleBurst;
}

// The pooled burst shown where an enemy is shot down, in the enemy's own colour.
class EnemyEffectDie : public engine::Component {
public:
    static constexpr float kShowSeconds = 1.5f;

    engine::ParticleBurst* particle = nullptr;

    // Places the burst, colours its particles and shows it; it returns itself to its pool by
    // deactivating after kShowSeconds.
    void Init(engine::Vector2 position, engine::Color colour);
};
