#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A circle around the offset; its radius scales with the larger of the absolute lossy scales
// on x and y.
class CircleCollider2D : public Collider {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius, Vector2 offset = {}) : radius_(radius) {
        SetOffset(offset);
    }

    float radius() const { return radius_; }
    void SetRadius(float radius);

private:
    ColliderShape LocalShape(Vector3 scale) const override;

    float radius_ = 0.5f;
};

}  // namespace engine
