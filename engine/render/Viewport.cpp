/*
 * Fits the picture to the output's full height, or to its full width when that would be too wide.
 */
#include "engine/render/Viewport.h"

#include <cmath>

namespace engine {

Viewport Viewport::Letterbox(int outputWidth, int outputHeight, float aspect) {
    Viewport v;
    v.outputWidth = outputWidth;
    v.outputHeight = outputHeight;
    if (outputWidth <= 0 || outputHeight <= 0) {
        v.width = v.height = v.x = v.y = 0;
        return v;
    }
    float fitWidth = static_cast<float>(outputHeight) * aspect;
    // A 1920x1080 output at aspect 0.5625 gives 607.5, rounded to 608, so x is (1920 - 608) / 2 =
    // 656.
    if (fitWidth <= static_cast<float>(outputWidth)) {
        v.height = outputHeight;
        v.width = static_cast<int>(std::lround(fitWidth));
    } else {
        v.width = outputWidth;
        v.height = static_cast<int>(std::lround(static_cast<float>(outputWidth) / aspect));
    }
    v.x = (outputWidth - v.width) / 2;
    v.y = (outputHeight - v.height) / 2;
    return v;
}

}  // namespace engine
