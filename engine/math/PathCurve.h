#pragma once

#include "engine/math/Vector.h"

#include <span>
#include <vector>

namespace engine {

// The Catmull-Rom curve through a start and a list of points, sampled (catmull_rom::Sample) with
// the arc length up to each sample, so that a point along it is found by distance: what a path
// tween moves along. Laid once, it can be shared by any number of tweens (a waypoint path's own
// curve), or laid into reused storage by each tween.
struct PathCurve {
    // The start and the points in the plane (z dropped); a first point on the start is not doubled.
    std::vector<Vector3> nodes;
    std::vector<Vector3> samples;
    std::vector<float> distances;  // along the curve, at each sample
    std::vector<float> waypoints;  // progress (0 to 1) at each given point

    // Replaces the curve, keeping the storage. Points are relative to from when asked.
    void Lay(Vector3 from, std::span<const Vector3> points, bool relative = false);
    // The point at a progress from 0 (the start) to 1 (the last point), by distance.
    Vector3 PointAt(float progress) const;
    // From the first node to the last: what an incremental loop adds.
    Vector3 span() const { return nodes.empty() ? Vector3{} : nodes.back() - nodes.front(); }
    void Clear();
};

}  // namespace engine
