#pragma once

#include "engine/math/Color.h"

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

// 0..1 to 0..255, clamped and rounded.
uint8_t ToByte(float channel);

}  // namespace engine
