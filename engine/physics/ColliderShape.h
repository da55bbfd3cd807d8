#pragma once

// The exact shapes the physics tests against each other: circles and turned boxes in world
// units. Shared by the physics sources; game code sees colliders only.

#include "engine/math/Vector.h"

#include <cstdint>

namespace engine {

// Shapes never shrink below this, so a zero-sized collider still has a place and a direction.
constexpr float kMinShapeExtent = 0.001f;

// An axis-aligned box; a point on its edge is inside.
struct Aabb {
    Vector2 min;
    Vector2 max;

    bool Overlaps(const Aabb& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y &&
               other.min.y <= max.y;
    }
};

// A circle (centre and radius) or a box (centre, half extents along its own axes, and the
// direction of its x axis). Shapes that only touch overlap: a bullet grazing an enemy hits it.
struct ColliderShape {
    enum class Kind : uint8_t { Circle, Box };

    Kind kind = Kind::Circle;
    Vector2 center;
    Vector2 half{kMinShapeExtent, kMinShapeExtent};  // a circle's radius is half.x
    Vector2 axis{1.0f, 0.0f};                        // cos and sin of the box's angle

    static ColliderShape Circle(Vector2 center, float radius);
    static ColliderShape Box(Vector2 center, Vector2 half, Vector2 axis = {1.0f, 0.0f});

    float radius() const { return half.x; }
    // The same shape turned by the rotation (cos, sin) about the origin, then moved by offset.
    ColliderShape Placed(Vector2 rotation, Vector2 offset) const;
    Aabb Bounds() const;
};

bool Overlap(const ColliderShape& a, const ColliderShape& b);

}  // namespace engine
