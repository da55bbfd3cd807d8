#pragma once

#include "engine/math/PathCurve.h"
#include "engine/math/Vector.h"

#include <string>
#include <vector>

namespace engine {

// A named route for enemies: an object is put at start and moved through points along the
// Catmull-Rom curve through start and the points. length is measured along that curve as the path
// tween samples it, so length / speed is the time the move takes.
struct WaypointPath {
    std::string name;
    Vector3 start;
    std::vector<Vector3> points;
    float length = 0.0f;
    // The curve from start through the points, laid once: path tweens share it
    // (TweenManager::Path with a curve) instead of each laying a copy.
    PathCurve curve;
};

}  // namespace engine
