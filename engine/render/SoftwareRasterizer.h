#pragma once

#include "engine/render/Bitmap.h"
#include "engine/render/DrawContext.h"
#include "engine/render/PixelSpans.h"

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Texels a quad reads: premultiplied 0xAARRGGBB words, rows `pitch` words apart. Sampling never
// leaves [x0, x1) x [y0, y1) (it clamps to the edge). No pixels means untextured: plain white.
struct RasterSource {
    const uint32_t* pixels = nullptr;
    int pitch = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Optional, for unscaled copies: for each row from spanY, the columns [first, end) from spanX
    // that are not fully transparent, two numbers a row; the rest of the row is skipped.
    const uint16_t* rowSpans = nullptr;
    int spanX = 0, spanY = 0, spanRows = 0;
};

// A quad corner: output pixel (origin top left, +y down), texel position in the source's pixel
// units (texel centres at +0.5), and the straight-alpha colour that multiplies the texel.
struct RasterVertex {
    float x = 0.0f, y = 0.0f;
    float u = 0.0f, v = 0.0f;
    SDL_Color color{255, 255, 255, 255};
};

// An image converted once for drawing with SoftwareRasterizer: what a user-interface pass would
// keep next to its SDL_Texture to draw it through SdlRenderer::RasterizerFor.
class RasterTexture {
  public:
    RasterTexture() = default;
    explicit RasterTexture(const Bitmap& image);
    // The whole of the source resampled to width x height, exactly as drawing it stretched over
    // that many pixels samples it: a copy to draw unscaled instead.
    static RasterTexture Resampled(const RasterSource& source, int width, int height);
    RasterSource source() const;
    size_t pixelCount() const { return pixels_.size(); }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    std::vector<uint32_t> pixels_;
    int width_ = 0, height_ = 0;
};

// Draws textured, coloured quads straight into the pixels of a 32-bit ARGB8888 surface, with the
// same blending as SDL's renderers: source-over, additive and copy. SDL's software renderer
// blends a few nanoseconds a pixel through its generic blitters; this works on whole rows, four
// pixels at a time where SSE2 is there, skips clear texels and copies opaque ones.
//
// Coverage follows pixel centres with a top-left rule, so quads that share an edge meet with no
// gap and no pixel drawn twice. Upright quads are taken whole: unscaled ones (texel for pixel)
// are copied row by row, scaled ones sampled bilinearly. Anything else is two triangles a-b-c and
// a-c-d with colours and texture coordinates interpolated across each, sampled bilinearly.
//
// Nothing is allocated while drawing.
class SoftwareRasterizer {
  public:
    // Draws into surface until End. False, and nothing is drawn, when the surface is not
    // ARGB8888 or needs locking.
    bool Begin(SDL_Surface* surface);
    void End();
    bool active() const { return pixels_ != nullptr; }
    SDL_Surface* surface() const { return surface_; }

    // Only pixels inside this rectangle (and the surface) change; nullptr for the whole surface.
    void SetClip(const SDL_Rect* clip);
    // An opaque rectangle, 0xAARRGGBB.
    void Fill(const SDL_Rect& rect, uint32_t argb);
    void Quad(const RasterSource& source, const RasterVertex (&corners)[4], BlendMode blend);
    // An upright quad at whole pixels, texel for pixel: the rectangle [x, x + width) x
    // [y, y + height) from the texels starting at (texelX, texelY), tinted by color. The same
    // pixels as the Quad with those corners, without working out that it is one.
    void Blit(const RasterSource& source, int x, int y, int width, int height, int texelX,
              int texelY, SDL_Color color, BlendMode blend);
    // Quads in SDL's terms, four vertices each in order around the quad, texture coordinates 0..1
    // across the source's bounds; a user-interface pass can hand over what it would give
    // SDL_RenderGeometry.
    void DrawQuads(const RasterSource& source, std::span<const SDL_Vertex> vertices,
                   BlendMode blend);

    // Quads drawn since Begin.
    int quads() const { return quads_; }
    // Counts the calls to Begin: tells one frame from the next.
    uint64_t frame() const { return frame_; }
    // Pixels written since Begin, by the kernel that wrote them: what the frame costs at the
    // least (the render benchmark times the bare kernels over the same counts).
    struct PixelCounts {
        int64_t filled = 0;     // one colour replaces the pixel
        int64_t copied = 0;     // a texel replaces the pixel
        int64_t blended = 0;    // a texel (or a colour) blended onto the pixel, a texel a pixel
        int64_t stretched = 0;  // an upright quad sampled bilinearly, then blended
        int64_t sampled = 0;    // a triangle sampled bilinearly, then blended
    };
    const PixelCounts& pixelCounts() const { return counts_; }

  private:
    void Rect(const RasterSource& source, float x0, float y0, float x1, float y1, float u,
              float v, float dudx, float dvdy, SDL_Color color, BlendMode blend);
    // Pixels [px0, px1) x [py0, py1) from the texels starting at (sx, sy), within the bounds.
    void Unscaled(const RasterSource& source, int px0, int px1, int py0, int py1, int sx, int sy,
                  pixels::Op op, uint32_t tint);
    void Triangle(const RasterSource& source, const RasterVertex& a, const RasterVertex& b,
                  const RasterVertex& c, bool uniform, BlendMode blend);
    uint32_t* Row(int y) const { return pixels_ + static_cast<ptrdiff_t>(y) * pitch_; }

    SDL_Surface* surface_ = nullptr;
    uint32_t* pixels_ = nullptr;
    int pitch_ = 0;  // in pixels
    int width_ = 0, height_ = 0;
    SDL_Rect clip_{};
    int quads_ = 0;
    uint64_t frame_ = 0;
    PixelCounts counts_;
};

}  // namespace engine
