#pragma once

// Box2D details shared by the physics sources; game code never includes this.

#include "engine/math/Vector.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>

namespace engine {

class Collider;

namespace box2d_bridge {

// A degenerate polygon trips Box2D's own checks, so shapes never shrink below this.
constexpr float kMinExtent = 0.001f;

inline Collider* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }

// Box2D pads polygons with a thin skin for stable stacking; our boxes are sensors, so the skin
// is dropped and a hitbox is exactly as large as its data says.
inline void FitBox(b2PolygonShape& shape, float halfWidth, float halfHeight, b2Vec2 center) {
    shape.SetAsBox(std::max(halfWidth, kMinExtent), std::max(halfHeight, kMinExtent), center, 0.0f);
    shape.m_radius = 0.0f;
}

inline void FitCircle(b2CircleShape& shape, float radius, b2Vec2 center) {
    shape.m_p = center;
    shape.m_radius = std::max(radius, kMinExtent);
}

}  // namespace box2d_bridge
}  // namespace engine
