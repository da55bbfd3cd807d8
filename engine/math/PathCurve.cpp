/*
 * Lays a sampled curve and finds points on it by distance travelled. Lay rebuilds all four arrays
 * together; samples and distances share their indices, and PointAt relies on that to interpolate
 * between neighbours.
 */
#include "engine/math/PathCurve.h"

#include "engine/math/CatmullRom.h"

#include <algorithm>

namespace engine {

namespace {
// Closer than this, a first point is the start itself.
constexpr float kSamePoint = 1e-4f;
}  // namespace

void PathCurve::Clear() {
    nodes.clear();
    samples.clear();
    distances.clear();
    waypoints.clear();
}

void PathCurve::Lay(Vector3 from, std::span<const Vector3> points, bool relative) {
    const Vector3 flatFrom{from.x, from.y, 0.0f};
    nodes.clear();
    nodes.push_back(flatFrom);
    for (const Vector3& p : points) {
        const Vector3 flat{p.x, p.y, 0.0f};
        nodes.push_back(relative ? flatFrom + flat : flat);
    }
    // A doubled start would bend the first stretch of the curve.
    const bool merged = nodes.size() > 1 && Vector3::Distance(nodes[0], nodes[1]) < kSamePoint;
    // After the merge the curve begins at the first given point, not at from.
    if (merged) nodes.erase(nodes.begin());
    catmull_rom::Sample(nodes, samples);
    distances.clear();
    distances.push_back(0.0f);
    for (size_t i = 1; i < samples.size(); ++i)
        distances.push_back(distances.back() + Vector3::Distance(samples[i - 1], samples[i]));
    const float total = distances.back();
    waypoints.clear();
    // Node k sits at sample 10k. With three points, they fall on samples 10, 20 and 30, or on 0,
    // 10 and 20 once the start is merged.
    const size_t firstNode = merged ? 0 : 1;
    for (size_t i = 0; i < points.size(); ++i) {
        const size_t sample = (firstNode + i) * catmull_rom::kSamplesPerSegment;
        waypoints.push_back(total > 0.0f ? distances[sample] / total : 0.0f);
    }
}

Vector3 PathCurve::PointAt(float progress) const {
    if (samples.size() < 2) return samples.empty() ? Vector3{} : samples.front();
    const float along = Clamp01(progress) * distances.back();
    // distances[0] is 0, so after is never the first entry and i - 1 is valid. For distances 0, 2,
    // 6 and progress 0.5, along is 3, a quarter of the way from sample 1 to sample 2.
    auto after = std::upper_bound(distances.begin(), distances.end(), along);
    if (after == distances.end()) return samples.back();
    const size_t i = static_cast<size_t>(after - distances.begin());
    const float a = distances[i - 1], b = distances[i];
    return Vector3::Lerp(samples[i - 1], samples[i], b > a ? (along - a) / (b - a) : 0.0f);
}

}  // namespace engine
