#pragma once

// Box2D details shared by the physics sources; game code never includes this.

#include "engine/math/Vector.h"
#include "engine/physics/ColliderShape.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

namespace engine::box2d_bridge {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }

// Box2D pads polygons with a thin skin for stable stacking; our shapes only detect, so the
// skin is dropped and a box is exactly as large as its data says.
inline void FitBox(b2PolygonShape& shape, float halfWidth, float halfHeight, b2Vec2 center) {
    shape.SetAsBox(halfWidth, halfHeight, center, 0.0f);
    shape.m_radius = 0.0f;
}

// Where Box2D would stand a body carrying the shape about its own centre.
inline b2Transform PoseOf(const ColliderShape& shape) {
    b2Transform pose;
    pose.p = ToB2(shape.center);
    pose.q.c = shape.axis.x;
    pose.q.s = shape.axis.y;
    return pose;
}

// A Box2D copy of one of our shapes, centred on its body (see PoseOf), or in its object's
// frame when the shape is a local one (centre kept, unturned).
class Shape {
public:
    explicit Shape(const ColliderShape& shape, bool keepCenter = false) {
        b2Vec2 center = keepCenter ? ToB2(shape.center) : b2Vec2{0.0f, 0.0f};
        if (shape.kind == ColliderShape::Kind::Circle) {
            circle_.m_p = center;
            circle_.m_radius = shape.radius();
            shape_ = &circle_;
        } else {
            FitBox(box_, shape.half.x, shape.half.y, center);
            shape_ = &box_;
        }
    }
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;

    const b2Shape* get() const { return shape_; }

private:
    b2CircleShape circle_;
    b2PolygonShape box_;
    const b2Shape* shape_;
};

}  // namespace engine::box2d_bridge
