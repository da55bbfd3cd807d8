#pragma once

#include <vector>

#include "enemies/BulletEnemy.h"

namespace engine {
class SpriteRenderer;
}

// Kind 21's shot: aimed at the ship turned 15 degrees for id -1, -15 for id 0 and not at all for
// any other id, it flies at full speed until it leaves the field, with a trail of sprites that
// rise behind it one after another, shrinking and fading as they go.
class BulletEnemy21 : public BulletEnemy {
public:
    static constexpr float kTrailRise = 2.0f;
    static constexpr float kTrailSeconds = 2.0f;
    static constexpr float kTrailStagger = 0.5f;

    struct Trail {
        engine::Transform* transform = nullptr;
        engine::SpriteRenderer* sprite = nullptr;
    };
    // Designer: the trail sprites, children of the bullet.
    std::vector<Trail> eff;

    BulletEnemy21() : BulletEnemy(Motion::Aimed, 1.0f, Leave::OffScreen) {}

    void Init(engine::Vector3 gun, int id) override;
    using Bullet::Init;

protected:
    // The clear-field reaction, then the trail's endless rise.
    void Awake() override;
};
