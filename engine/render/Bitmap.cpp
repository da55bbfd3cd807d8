/*
 * Fills, checks and accesses a byte buffer of four channels per pixel. Colours pass through ToByte
 * on the way in and are divided by 255 on the way out, so 0.5 is stored as 128 and reads back as
 * about 0.502.
 */
#include "engine/render/Bitmap.h"

#include "engine/math/Vector.h"

#include <cassert>
#include <cmath>
#include <cstring>

namespace engine {

Bitmap::Bitmap(int width_, int height_, Color fill) : width(width_), height(height_) {
    assert(width > 0 && height > 0);
    // Widened before multiplying, so the byte count of a large picture does not overflow int.
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    if ((px[0] | px[1] | px[2] | px[3]) == 0) return;  // resize cleared it
    for (size_t i = 0; i < rgba.size(); i += 4) std::memcpy(&rgba[i], px, 4);
}

bool Bitmap::valid() const {
    return width > 0 && height > 0 &&
           rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

Color Bitmap::GetPixel(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < width && y < height);
    // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p =
        &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Bitmap::SetPixel(int x, int y, Color color) {
    assert(x >= 0 && y >= 0 && x < width && y < height);
    uint8_t* p =
        &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

}  // namespace engine
