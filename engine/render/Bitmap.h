#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <vector>

namespace engine {

// Pixels produced by code: 8-bit RGBA with straight (not premultiplied) alpha, rows from the top,
// four bytes per pixel with no row padding.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Bitmap() = default;
    Bitmap(int width, int height, Color fill = Color::Clear());

    // True when the size is positive and the buffer holds exactly width x height pixels.
    bool valid() const;
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
};

// 0..1 to 0..255, clamped and rounded as lround rounds (halves up), without its library call:
// every sprite's colour comes through here each frame. x - trunc(x) is exact in floats.
inline uint8_t ToByte(float channel) {
    const float x = Clamp01(channel) * 255.0f;
    if (!(x >= 0.0f)) return 0;  // NaN
    const int t = static_cast<int>(x);
    return static_cast<uint8_t>(t + static_cast<int>(x - static_cast<float>(t) >= 0.5f));
}

}  // namespace engine
