#pragma once

#include <cstdint>

namespace engine::pixels {

// Rows of 32-bit pixels 0xAARRGGBB (SDL_PIXELFORMAT_ARGB8888 in memory). Sources are
// premultiplied by their alpha; the destination is whatever the output holds (opaque in practice).
//
// A tint multiplies each source channel by its byte / 255. For alpha and additive blending it is
// premultiplied like the texels (r * a, g * a, b * a, a), so a half-transparent tint fades the
// colour too; kNoTint leaves the source as it is.
constexpr uint32_t kNoTint = 0xffffffffu;

enum class Op : uint8_t {
    Over,  // src + dst * (1 - src alpha): premultiplied source-over
    Add,   // dst + src, saturating; the destination keeps its alpha
    Copy,  // src replaces dst
};

// dst[i] = src[i] (tinted) combined with dst[i] by op, for n pixels.
void Blend(Op op, uint32_t* dst, const uint32_t* src, int n, uint32_t tint = kNoTint);
// An unscaled sprite's rows: row r blends `width` texels from src + r * srcPitch onto
// dst + r * dstPitch, each row cut further to its span when spans are given (two numbers a row,
// [first, end) in texel columns; texel column c lands on pixel spanShift + c of the row). The
// same arithmetic as Blend, row for row, without a call per row. Returns the pixels written.
struct RowRun {
    uint32_t* dst = nullptr;
    int dstPitch = 0;
    const uint32_t* src = nullptr;
    int srcPitch = 0;
    int rows = 0;
    int width = 0;
    const uint16_t* spans = nullptr;
    int spanShift = 0;
};
int64_t BlendRun(Op op, const RowRun& run, uint32_t tint = kNoTint);
// The same with one source colour for the whole row.
void BlendSolid(Op op, uint32_t* dst, uint32_t colour, int n);
// px[i] *= k[i] / 255, channel by channel (a colour per pixel over texels).
void Modulate(uint32_t* px, const uint32_t* k, int n);
// A colour interpolated along a row: out[i] is the tint op puts on the straight-alpha colour
// start + i * step, channels r, g, b, a from 0 to 255, each clamped and rounded to a byte.
void ColourRamp(Op op, uint32_t* out, const float (&start)[4], const float (&step)[4], int n);
// Straight-alpha RGBA bytes to premultiplied 0xAARRGGBB.
void Premultiply(const uint8_t* rgba, uint32_t* out, int n);
// Bilinear samples of a premultiplied image, one per output pixel: texel (x, y) with weights
// fx, fy in 0..256 towards (x + 1, y + 1). Each row pointer addresses texel x of its row.
struct Tap {
    const uint32_t* row0;  // texel (x, y)
    const uint32_t* row1;  // texel (x, y + 1)
    uint16_t fx, fy;
};
uint32_t Bilinear(const Tap& tap);
// The same in two passes for a stretched row, with the same result: the source row pair mixed
// down by fy into line (n texels), then out[i] mixed across from line[at[i]] and line[at[i] + 1]
// by fx[i].
void MixRows(uint32_t* line, const uint32_t* row0, const uint32_t* row1, int n, int fy);
void MixColumns(uint32_t* out, const uint32_t* line, const int* at, const uint16_t* fx, int n);

// The plain C versions, always built: the fallback on CPUs without SSE2 and the reference the
// vector versions are tested against.
namespace scalar {
void Blend(Op op, uint32_t* dst, const uint32_t* src, int n, uint32_t tint = kNoTint);
int64_t BlendRun(Op op, const RowRun& run, uint32_t tint = kNoTint);
void BlendSolid(Op op, uint32_t* dst, uint32_t colour, int n);
void Modulate(uint32_t* px, const uint32_t* k, int n);
void ColourRamp(Op op, uint32_t* out, const float (&start)[4], const float (&step)[4], int n);
uint32_t Bilinear(const Tap& tap);
void MixRows(uint32_t* line, const uint32_t* row0, const uint32_t* row1, int n, int fy);
void MixColumns(uint32_t* out, const uint32_t* line, const int* at, const uint16_t* fx, int n);
}  // namespace scalar

// Rounded x / 255 for x in 0..65025.
constexpr uint32_t Div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// The tint that colour (straight alpha, bytes) puts on a source blended by op.
constexpr uint32_t TintOf(Op op, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (op != Op::Copy) {
        r = static_cast<uint8_t>(Div255(uint32_t{r} * a));
        g = static_cast<uint8_t>(Div255(uint32_t{g} * a));
        b = static_cast<uint8_t>(Div255(uint32_t{b} * a));
    }
    return uint32_t{a} << 24 | uint32_t{r} << 16 | uint32_t{g} << 8 | uint32_t{b};
}

}  // namespace engine::pixels
