/*
 * Moves transforms along waypoint paths, turns them toward a point and tests whether they have
 * left the play field. Looking up a path by name ends in the overload that takes the path itself.
 */
#include "core/Extensions.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/path/PathLibrary.h"
#include "engine/tween/TweenManager.h"

namespace Extensions {

engine::Tween MovePath(engine::Transform& object, float speed, const std::string& pathName, int loops) {
    return MovePath(object, speed, engine::Engine::Current().paths().Get(pathName), loops);
}

engine::Tween MovePath(engine::Transform& object, float speed, const engine::WaypointPath& path, int loops) {
    engine::Engine& engine = engine::Engine::Current();
    // Must come before the new tween starts: the object's address is the key, so killing
    // afterwards would stop that one too.
    engine.tweens().Kill(&object);
    object.SetPosition(path.start);
    // The path's own curve is shared, not copied: a spawn lays and allocates nothing.
    return engine.tweens()
        .Path(object, path.curve, path.length / speed)
        .SetEase(engine::Ease::Linear)
        .SetLoops(loops, engine::LoopType::Restart);
}

float GetRotation(const engine::Transform& object, engine::Vector2 target, float offset) {
    engine::Vector3 p = object.position();
    float radians = std::atan2(target.y - p.y, target.x - p.x);
    // A target straight below gives atan2 = -90, so the result is 0 - offset; one straight to the
    // right gives 90 - offset.
    return radians * 180.0f / engine::kPi + 90.0f - offset;
}

void FixRotation(engine::Transform& object, engine::Vector2 target, float offset) {
    object.SetAngle(GetRotation(object, target, offset));
}

bool CheckOut(const engine::Transform& object) {
    engine::Vector3 p = object.position();
    return p.x < -kFieldHalfWidth || p.x > kFieldHalfWidth || p.y < -kFieldHalfHeight ||
           p.y > kFieldHalfHeight;
}

}  // namespace Extensions
