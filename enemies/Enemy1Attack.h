#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class CircleCollider2D;
}

// Kind 1's explosion, pooled by the spawner. Its circle on the layer "Enemy" destroys the ship
// only in the first kLethalSeconds; the rest of its kShowSeconds is fire and smoke.
class Enemy1Attack : public engine::Component {
public:
    static constexpr float kLethalSeconds = 0.4f;
    static constexpr float kShowSeconds = 2.0f;

    engine::CircleCollider2D* circleCollider2D = nullptr;

    void Init(engine::Vector2 position);

protected:
    // The clear-field signal takes the explosion off the field.
    void Start() override;

private:
    // Each use's timers act on that use only: an explosion cleared and used again at once keeps
    // its full lethal time.
    int use_ = 0;
};
