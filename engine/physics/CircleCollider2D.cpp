/*
 * Fits a circle to the object's scale; a new radius only marks the shape dirty, to be refitted
 * when the collider is next placed.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    MarkShapeChanged();
}

ColliderShape CircleCollider2D::LocalShape(Vector3 scale) const {
    float s = std::max(std::fabs(scale.x), std::fabs(scale.y));
    return ColliderShape::Circle({offset().x * scale.x, offset().y * scale.y}, std::fabs(radius_) * s);
}

}  // namespace engine
