#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {
struct WaypointPath;
}

// Small helpers used all over the play field.
namespace Extensions {

// The field's edges: an object beyond them has left the play field.
constexpr float kFieldHalfWidth = 4.2f;
constexpr float kFieldHalfHeight = 7.5f;
// The longest straight flight inside the field, corner to corner (rounded up).
constexpr float kFieldDiagonal = 17.2f;
static_assert(kFieldDiagonal * kFieldDiagonal >=
              4.0f * (kFieldHalfWidth * kFieldHalfWidth + kFieldHalfHeight * kFieldHalfHeight));

// Starts the object on the named waypoint path at speed units per second, loops times from its
// start (-1: forever), linear and without turning the object. Stops the object's other tweens
// first. Throws when no path has that name.
engine::Tween MovePath(engine::Transform& object, float speed, const std::string& pathName, int loops);
// The same on a path already looked up.
engine::Tween MovePath(engine::Transform& object, float speed, const engine::WaypointPath& path, int loops);

// atan2 of the direction to the target in degrees, plus 90, minus the offset: the rotation that
// points the object's local downward axis at the target.
float GetRotation(const engine::Transform& object, engine::Vector2 target, float offset);
void FixRotation(engine::Transform& object, engine::Vector2 target, float offset);
// True beyond the field's edges; false on the edges themselves.
bool CheckOut(const engine::Transform& object);

// True when the text form of the value equals that of any entry.
template <class V, class L>
bool CheckEquals(const V& value, const std::vector<L>& list) {
    for (const L& entry : list)
        if (std::string(ToString(entry)) == std::string(ToString(value))) return true;
    return false;
}

}  // namespace Extensions
