/*
 * Turns the box's size and offset into a scaled shape; half extents drop the sign, so width 3 at
 * scale -2 gives 3.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
    if (size == size_) return;
    size_ = size;
    MarkShapeChanged();
}

ColliderShape BoxCollider2D::LocalShape(Vector3 scale) const {
    return ColliderShape::Box({offset().x * scale.x, offset().y * scale.y},
                              {0.5f * std::fabs(size_.x * scale.x), 0.5f * std::fabs(size_.y * scale.y)});
}

}  // namespace engine
