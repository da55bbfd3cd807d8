#pragma once

#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// The smooth curve through every point of a path, shared by path tweens and the waypoint-path
// service so that a path's length and the motion along it agree.
namespace catmull_rom {

constexpr int kSamplesPerSegment = 10;

// The point at t (0..1) of the segment from p1 to p2, with p0 and p3 as its neighbours.
inline Vector3 Point(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return ((p1 * 2.0f) + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

// Samples the curve through the points (z ignored: paths are two-dimensional). The ends are
// extended by reflection so the curve starts at the first point and ends at the last. The result
// starts with the first point and holds samplesPerSegment points per segment after it.
inline void Sample(const std::vector<Vector3>& points, std::vector<Vector3>& out,
                   int samplesPerSegment = kSamplesPerSegment) {
    out.clear();
    if (points.empty()) return;
    auto flat = [](Vector3 v) { return Vector3{v.x, v.y, 0.0f}; };
    out.push_back(flat(points.front()));
    const size_t n = points.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        Vector3 p1 = flat(points[i]), p2 = flat(points[i + 1]);
        Vector3 p0 = i > 0 ? flat(points[i - 1]) : p1 * 2.0f - p2;
        Vector3 p3 = i + 2 < n ? flat(points[i + 2]) : p2 * 2.0f - p1;
        for (int s = 1; s <= samplesPerSegment; ++s)
            out.push_back(Point(p0, p1, p2, p3, static_cast<float>(s) / samplesPerSegment));
    }
}

inline float PolylineLength(const std::vector<Vector3>& samples) {
    float length = 0.0f;
    for (size_t i = 1; i < samples.size(); ++i) length += Vector3::Distance(samples[i - 1], samples[i]);
    return length;
}

inline float Length(const std::vector<Vector3>& points, int samplesPerSegment = kSamplesPerSegment) {
    std::vector<Vector3> samples;
    Sample(points, samples, samplesPerSegment);
    return PolylineLength(samples);
}

}  // namespace catmull_rom
}  // namespace engine
