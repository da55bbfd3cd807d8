#pragma once

#include "engine/math/Vector.h"

namespace engine {

// Where the 9:16 game picture sits in the output (window or headless surface): the largest
// rectangle of the game's aspect centred in it, the rest letterboxed. Screen positions are output
// pixels with the origin at the bottom left and +y up (input uses the same).
struct Viewport {
    static constexpr float kAspect = 0.5625f;  // width over height

    int outputWidth = 720;
    int outputHeight = 1280;
    int x = 0;  // left edge of the picture, in output pixels
    int y = 0;  // bottom edge of the picture
    int width = 720;
    int height = 1280;

    static Viewport Letterbox(int outputWidth, int outputHeight, float aspect = kAspect);

    // From screen pixels to 0..1 across the picture (outside the picture gives values outside).
    Vector2 ScreenToNormalized(Vector2 screen) const {
        return {(screen.x - static_cast<float>(x)) / static_cast<float>(width),
                (screen.y - static_cast<float>(y)) / static_cast<float>(height)};
    }
    Vector2 NormalizedToScreen(Vector2 n) const {
        return {static_cast<float>(x) + n.x * static_cast<float>(width),
                static_cast<float>(y) + n.y * static_cast<float>(height)};
    }
};

}  // namespace engine
