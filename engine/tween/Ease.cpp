/*
 * Computes eased progress directly from t with one formula per curve, keeping no state and not
 * clamping t.
 */
#include "engine/tween/Ease.h"

#include "engine/math/Vector.h"

#include <cmath>

namespace engine {

namespace {

// Four parabolas of equal steepness that meet at 1: at t = 1/2.75 the first gives 7.5625/7.5625 =
// 1. The later ones dip to 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InQuad:
            return t * t;
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::OutBack: {
            constexpr float overshoot = 1.70158f;
            // u runs from -1 to 0. At t = 0.5 the result is 1 - 0.338 + 0.425, about 1.088,
            // already past the end value.
            const float u = t - 1.0f;
            return 1.0f + (overshoot + 1.0f) * u * u * u + overshoot * u * u;
        }
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(kPi * t));
    }
    return t;
}

}  // namespace engine
