/*
 * Turns quads into runs of pixels in a caller's surface, with the pixel work left to the kernels
 * in pixels. Begin adopts the surface and resets the clip and counters, and drawing does nothing
 * until it has succeeded. Quad then picks the cheapest route: Rect for upright, evenly coloured
 * quads, which passes texel-for-pixel ones on to Unscaled, and two calls to Triangle for the rest.
 * Blit reaches Unscaled directly. The routes share the clip rectangle, which keeps writes inside
 * the surface, and the pixel counts.
 */
#include "engine/render/SoftwareRasterizer.h"

#include "engine/render/PixelSpans.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using pixels::Op;

// Rows are worked in pieces of this many pixels, so scratch buffers live on the stack.
constexpr int kChunk = 256;
// Texels a stretched row may mix down at once; more (a strong shrink) samples pixel by pixel.
constexpr int kLine = 1024;
// Subpixel steps per pixel for the triangle edges: exact integer arithmetic decides which
// triangle owns a pixel on a shared edge.
constexpr int64_t kSub = 256;
// Coordinates beyond this are clamped before going to fixed point, which keeps every product in
// 64 bits; nothing that size is ever on screen.
constexpr float kFar = 1 << 20;

// Alpha leaves the switch and shares the final return, so a value outside the three cases blends
// as source-over too.
Op OpFor(BlendMode blend) {
    switch (blend) {
        case BlendMode::Additive:
            return Op::Add;
        case BlendMode::Opaque:
            return Op::Copy;
        case BlendMode::Alpha:
            break;
    }
    return Op::Over;
}

uint32_t TintFor(Op op, SDL_Color c) { return pixels::TintOf(op, c.r, c.g, c.b, c.a); }

bool Same(float a, float b) { return std::fabs(a - b) < 1e-3f; }
bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The first pixel whose centre is at or past v, kept within [lo, hi].
int FirstCentre(float v, int lo, int hi) {
    // For v = 2.5 this gives 2, whose centre is exactly 2.5; for v = 2.6 it gives 3. Using it for
    // both ends of a range makes the range half-open, so neighbours sharing an edge never share a
    // pixel. The limits are compared as floats, before the cast, because casting an out-of-range
    // float is undefined.
    const float c = std::ceil(v - 0.5f);
    if (!(c > static_cast<float>(lo))) return lo;  // also catches NaN
    if (c > static_cast<float>(hi)) return hi;
    return static_cast<int>(c);
}

// Integer division in C++ rounds towards zero, which would shift edges at negative coordinates.
// Here -7 / 2 first gives -3 with a remainder, the signs differ, and the result drops to -4.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
// Negating twice turns rounding down into rounding up: 7 over 2 becomes -(-4) = 4.
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// Bilinear samples within a source's bounds. The sample point is in texel units with texel
// centres at whole numbers (the caller takes off the half).
struct Sampler {
    // Held by reference, so the source must outlive the sampler.
    const RasterSource& s;
    bool bilinear;

    // Mixing needs a neighbour in both directions, so a source with fewer than two texels either
    // way falls back to the nearest texel.
    explicit Sampler(const RasterSource& source)
        : s(source), bilinear(source.x1 - source.x0 >= 2 && source.y1 - source.y0 >= 2) {}

    // The row pair and weight for a vertical sample position.
    void Rows(float v, const uint32_t*& row0, const uint32_t*& row1, uint16_t& fy) const {
        // The vertical position is the same for a whole upright row, so Rect calls this once a row
        // and reuses the result for its pixels. Without mixing, both pointers name the same row.
        int y;
        Axis(v, s.y0, s.y1, y, fy);
        row0 = s.pixels + static_cast<ptrdiff_t>(y) * s.pitch;
        row1 = bilinear ? row0 + s.pitch : row0;
    }
    void Column(float u, int& x, uint16_t& fx) const { Axis(u, s.x0, s.x1, x, fx); }
    uint32_t At(const uint32_t* row0, const uint32_t* row1, uint16_t fy, float u) const {
        int x;
        uint16_t fx;
        Axis(u, s.x0, s.x1, x, fx);
        if (!bilinear) return row0[x];
        return pixels::Bilinear({row0 + x, row1 + x, fx, fy});
    }
    uint32_t At(float u, float v) const {
        const uint32_t *row0, *row1;
        uint16_t fy;
        Rows(v, row0, row1, fy);
        return At(row0, row1, fy, u);
    }

  private:
    // Texel t and weight f (0..256) towards t + 1; t + 1 stays inside the bounds.
    void Axis(float p, int lo, int hi, int& t, uint16_t& f) const {
        // Nearest texel: 2.6 becomes 3, then is held within lo and hi - 1. The weight stays 0
        // because there is no second texel to mix in.
        if (!bilinear) {
            const float n = std::floor(p + 0.5f);
            t = n < static_cast<float>(lo)       ? lo
                : n > static_cast<float>(hi - 1) ? hi - 1
                                                 : static_cast<int>(n);
            f = 0;
            return;
        }
        // The negated test also sends NaN to the first texel, before it can reach the integer cast
        // below.
        if (!(p > static_cast<float>(lo))) {
            t = lo;
            f = 0;
            return;
        }
        // At the far edge the pair steps back by one and puts the whole weight on its second
        // texel. With bounds 0 to 4, p = 3.2 gives t = 2 and f = 256, which is texel 3, and
        // nothing past it is read.
        if (p >= static_cast<float>(hi - 1)) {
            t = hi - 2;
            f = 256;
            return;
        }
        // Between the edges, p = 1.25 gives texel 1 with weight 64, a quarter of the way to texel
        // 2.
        const float fl = std::floor(p);
        t = static_cast<int>(fl);
        f = static_cast<uint16_t>((p - fl) * 256.0f);
    }
};

}  // namespace

RasterTexture::RasterTexture(const Bitmap& image)
    : pixels_(static_cast<size_t>(image.width) * static_cast<size_t>(image.height)),
      width_(image.width),
      height_(image.height) {
    // An image that is not valid leaves the words at zero, which draws as fully transparent.
    if (image.valid()) pixels::Premultiply(image.rgba.data(), pixels_.data(), width_ * height_);
}

RasterTexture RasterTexture::Resampled(const RasterSource& source, int width, int height) {
    RasterTexture out;
    // A size below one returns an empty texture with zero width and height.
    if (width < 1 || height < 1) return out;
    out.width_ = width;
    out.height_ = height;
    out.pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    // The surface only wraps the vector's memory, so drawing into it fills the result directly and
    // freeing it leaves the pixels in place. If it cannot be created, the caller gets a texture of
    // the requested size that is fully transparent.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        out.pixels_.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return out;
    SoftwareRasterizer raster;
    if (raster.Begin(surface)) {
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        const float u0 = static_cast<float>(source.x0), u1 = static_cast<float>(source.x1);
        const float v0 = static_cast<float>(source.y0), v1 = static_cast<float>(source.y1);
        // The corners keep their default white, so the texels are not tinted, and the opaque blend
        // replaces the zeros instead of mixing with them.
        const RasterVertex corners[4] = {{0, 0, u0, v0}, {w, 0, u1, v0}, {w, h, u1, v1}, {0, h, u0, v1}};
        raster.Quad(source, corners, BlendMode::Opaque);
        raster.End();
    }
    SDL_FreeSurface(surface);
    return out;
}

// The result points into this texture's vector, so it is valid only while the texture lives and
// its pixels are not replaced.
RasterSource RasterTexture::source() const {
    RasterSource s;
    s.pixels = pixels_.data();
    s.pitch = width_;
    s.x1 = width_;
    s.y1 = height_;
    return s;
}

bool SoftwareRasterizer::Begin(SDL_Surface* surface) {
    // Ending first means that a rejected surface leaves the rasterizer inactive instead of still
    // drawing into the previous one.
    End();
    if (!surface || !surface->pixels || !surface->format ||
        surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(surface) ||
        surface->pitch % 4 != 0)
        return false;
    surface_ = surface;
    pixels_ = static_cast<uint32_t*>(surface->pixels);
    // SDL gives the pitch in bytes; rows are addressed in 32-bit words, which is why a pitch that
    // is not a multiple of 4 is refused above.
    pitch_ = surface->pitch / 4;
    width_ = surface->w;
    height_ = surface->h;
    quads_ = 0;
    ++frame_;
    counts_ = {};
    // Must follow the new width and height, since the full clip is built from them.
    SetClip(nullptr);
    return true;
}

void SoftwareRasterizer::End() {
    // The counters are left alone, so quads() and pixelCounts() can still be read until the next
    // successful Begin.
    surface_ = nullptr;
    pixels_ = nullptr;
}

void SoftwareRasterizer::SetClip(const SDL_Rect* clip) {
    const SDL_Rect all{0, 0, width_, height_};
    // A rectangle wholly outside the surface becomes an empty clip that draws nothing; only a null
    // pointer means the full surface.
    if (!clip || !SDL_IntersectRect(clip, &all, &clip_)) clip_ = clip ? SDL_Rect{} : all;
}

void SoftwareRasterizer::Fill(const SDL_Rect& rect, uint32_t argb) {
    if (!active()) return;
    SDL_Rect r;
    if (!SDL_IntersectRect(&rect, &clip_, &r)) return;
    // Pixels are counted after clipping, and the fill does not count as a quad.
    counts_.filled += int64_t{r.w} * r.h;
    for (int y = r.y; y < r.y + r.h; ++y) std::fill_n(Row(y) + r.x, r.w, argb);
}

void SoftwareRasterizer::Quad(const RasterSource& source, const RasterVertex (&c)[4],
                              BlendMode blend) {
    if (!active() || clip_.w <= 0 || clip_.h <= 0) return;
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const RasterVertex& v : c) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    // Written so that NaN corners are rejected too.
    if (!(maxX > static_cast<float>(clip_.x) && minX < static_cast<float>(clip_.x + clip_.w) &&
          maxY > static_cast<float>(clip_.y) && minY < static_cast<float>(clip_.y + clip_.h)))
        return;
    // Counted once the bounds touch the clip, even if the quad turns out to cover no pixel centre.
    ++quads_;
    const bool uniform = SameColor(c[0].color, c[1].color) && SameColor(c[0].color, c[2].color) &&
                         SameColor(c[0].color, c[3].color);
    // The first side may run across or down, so either winding and any starting corner is
    // recognised. A quad without area goes on to Triangle, which drops it.
    const bool upright =
        (Same(c[0].y, c[1].y) && Same(c[1].x, c[2].x) && Same(c[2].y, c[3].y) &&
         Same(c[3].x, c[0].x)) ||
        (Same(c[0].x, c[1].x) && Same(c[1].y, c[2].y) && Same(c[2].x, c[3].x) &&
         Same(c[3].y, c[0].y));
    if (upright && uniform && maxX - minX > 0.0f && maxY - minY > 0.0f) {
        // The corners at the top left, top right and bottom left fix the mapping; an upright
        // image (no quarter turn) has u changing only across and v only down.
        const RasterVertex *tl = &c[0], *tr = &c[0], *bl = &c[0];
        // Corners are matched by position, not by index, so a mirrored image simply gets a
        // negative step in u or v.
        for (const RasterVertex& v : c) {
            const bool left = Same(v.x, minX), top = Same(v.y, minY);
            if (left && top) tl = &v;
            if (!left && top) tr = &v;
            if (left && !top) bl = &v;
        }
        const float w = maxX - minX, h = maxY - minY;
        const float dudx = (tr->u - tl->u) / w, dvdx = (tr->v - tl->v) / w;
        const float dudy = (bl->u - tl->u) / h, dvdy = (bl->v - tl->v) / h;
        // A quarter-turned image has u changing down the screen, which Rect cannot express, so it
        // falls through to the triangles.
        if (std::fabs(dvdx) < 1e-4f && std::fabs(dudy) < 1e-4f) {
            Rect(source, minX, minY, maxX, maxY, tl->u, tl->v, dudx, dvdy, c[0].color, blend);
            return;
        }
    }
    // Both triangles share the diagonal from corner 0 to corner 2, and the edge rule in Triangle
    // gives each pixel centred on it to just one of them.
    Triangle(source, c[0], c[1], c[2], uniform, blend);
    Triangle(source, c[0], c[2], c[3], uniform, blend);
}

void SoftwareRasterizer::DrawQuads(const RasterSource& source,
                                   std::span<const SDL_Vertex> vertices, BlendMode blend) {
    const float w = static_cast<float>(source.x1 - source.x0);
    const float h = static_cast<float>(source.y1 - source.y0);
    // Vertices left over after the last full group of four are ignored: ten vertices make two
    // quads.
    for (size_t q = 0; q + 4 <= vertices.size(); q += 4) {
        RasterVertex corners[4];
        for (size_t i = 0; i < 4; ++i) {
            const SDL_Vertex& in = vertices[q + i];
            // Texture coordinates are relative to the source's bounds, not to the whole image:
            // with x0 = 10 and x1 = 30, 0.5 becomes texel position 20.
            corners[i] = {in.position.x, in.position.y,
                          static_cast<float>(source.x0) + in.tex_coord.x * w,
                          static_cast<float>(source.y0) + in.tex_coord.y * h, in.color};
        }
        Quad(source, corners, blend);
    }
}

void SoftwareRasterizer::Rect(const RasterSource& source, float x0, float y0, float x1, float y1,
                              float u, float v, float dudx, float dvdy, SDL_Color color,
                              BlendMode blend) {
    const int left = clip_.x, right = clip_.x + clip_.w;
    const int top = clip_.y, bottom = clip_.y + clip_.h;
    const int px0 = FirstCentre(x0, left, right), px1 = FirstCentre(x1, left, right);
    const int py0 = FirstCentre(y0, top, bottom), py1 = FirstCentre(y1, top, bottom);
    if (px0 >= px1 || py0 >= py1) return;
    const Op op = OpFor(blend);
    const uint32_t tint = TintFor(op, color);
    const int n = px1 - px0;
    if (!source.pixels) {
        (op == Op::Copy ? counts_.filled : counts_.blended) += int64_t{n} * (py1 - py0);
        for (int y = py0; y < py1; ++y) pixels::BlendSolid(op, Row(y) + px0, tint, n);
        return;
    }
    // A clear tint makes blending pointless, but a copy has to go on because it replaces what is
    // there.
    if (op != Op::Copy && (tint >> 24) == 0) return;
    // u and v at the centre of the first pixel.
    const float u0 = u + (static_cast<float>(px0) + 0.5f - x0) * dudx;
    const float v0 = v + (static_cast<float>(py0) + 0.5f - y0) * dvdy;
    // Only a quad far larger than any output gets here; its texels could not be addressed.
    if (!(std::fabs(u0) < 1e8f && std::fabs(v0) < 1e8f)) return;
    // Only a step of +1 on both axes qualifies; a mirrored image has a step of -1 and is sampled
    // below.
    if (Same(dudx, 1.0f) && Same(dvdy, 1.0f)) {
        Unscaled(source, px0, px1, py0, py1, static_cast<int>(std::floor(u0)),
                 static_cast<int>(std::floor(v0)), op, tint);
        return;
    }
    const Sampler sampler(source);
    uint32_t buffer[kChunk];
    // Stretched: where each column samples is worked out once for all rows; each row then mixes
    // the texel rows it needs down once and the columns across from those. An axis that is not
    // stretched takes its texels one to one, as a copy does: a picture stretched only across
    // (a sliced card's edge) then lines up with its unstretched parts at any half-pixel place.
    const bool rowsOneToOne = Same(dvdy, 1.0f), columnsOneToOne = Same(dudx, 1.0f);
    const float firstRow = std::floor(v0), firstColumn = std::floor(u0);
    const float across = columnsOneToOne ? 1.0f : dudx;
    int at[kChunk];
    uint16_t fx[kChunk];
    uint32_t line[kLine];
    counts_.stretched += int64_t{n} * (py1 - py0);
    // The quad is worked in vertical strips of up to kChunk columns, each covering every row
    // before the next begins, so at and fx are computed once per strip.
    for (int x = px0; x < px1; x += kChunk) {
        const int count = std::min(kChunk, px1 - x);
        // The half comes off because Sampler puts texel centres at whole numbers. A one-to-one
        // axis already starts from a whole texel index, so nothing is taken off there.
        const float start = columnsOneToOne ? firstColumn + static_cast<float>(x - px0)
                                            : u0 + static_cast<float>(x - px0) * dudx - 0.5f;
        // Starts inside out so that the first column sets both ends. hi ends as the last texel
        // read, counting the right-hand neighbour, so the span is hi - lo + 1 texels.
        int lo = source.x1, hi = source.x0;
        for (int i = 0; i < count; ++i) {
            sampler.Column(start + static_cast<float>(i) * across, at[i], fx[i]);
            lo = std::min(lo, at[i]);
            hi = std::max(hi, at[i] + 1);
        }
        // At 3 texels a pixel a full strip spans about 767 texels and fits in line; at 5 it spans
        // about 1277 and is sampled pixel by pixel.
        const bool separable = sampler.bilinear && hi - lo + 1 <= kLine;
        // line will hold the texels from lo onwards, so the column indices are rebased to match.
        if (separable)
            for (int i = 0; i < count; ++i) at[i] -= lo;
        for (int y = py0; y < py1; ++y) {
            const uint32_t *row0, *row1;
            uint16_t fy;
            sampler.Rows(rowsOneToOne ? firstRow + static_cast<float>(y - py0)
                                      : v0 + static_cast<float>(y - py0) * dvdy - 0.5f,
                         row0, row1, fy);
            if (separable) {
                // Mixing the two texel rows first means that each texel is mixed down once,
                // however many output pixels use it.
                pixels::MixRows(line, row0 + lo, row1 + lo, hi - lo + 1, fy);
                pixels::MixColumns(buffer, line, at, fx, count);
            } else {
                for (int i = 0; i < count; ++i)
                    buffer[i] = sampler.At(row0, row1, fy, start + static_cast<float>(i) * across);
            }
            pixels::Blend(op, Row(y) + x, buffer, count, tint);
        }
    }
}

void SoftwareRasterizer::Blit(const RasterSource& source, int x, int y, int width, int height,
                              int texelX, int texelY, SDL_Color color, BlendMode blend) {
    if (!active() || width <= 0 || height <= 0) return;
    const int left = std::max(x, clip_.x), right = std::min(x + width, clip_.x + clip_.w);
    const int top = std::max(y, clip_.y), bottom = std::min(y + height, clip_.y + clip_.h);
    if (left >= right || top >= bottom) return;
    ++quads_;
    const Op op = OpFor(blend);
    const uint32_t tint = TintFor(op, color);
    if (!source.pixels) {
        (op == Op::Copy ? counts_.filled : counts_.blended) +=
            int64_t{right - left} * (bottom - top);
        for (int row = top; row < bottom; ++row)
            pixels::BlendSolid(op, Row(row) + left, tint, right - left);
        return;
    }
    if (op != Op::Copy && (tint >> 24) == 0) return;
    // Whatever the clip cuts off at the left or top is skipped in the texels too: with x = -3 and
    // a clip starting at 0, drawing begins at texelX + 3.
    Unscaled(source, left, right, top, bottom, texelX + (left - x), texelY + (top - y), op, tint);
}

void SoftwareRasterizer::Unscaled(const RasterSource& source, int px0, int px1, int py0, int py1,
                                  int sx, int sy, pixels::Op op, uint32_t tint) {
    // The nearest texel, row after row, limited to the bounds. Copying replaces the clear texels
    // too, so only blending skips them.
    const int from = std::max(px0, px0 + source.x0 - sx);
    // Pixels whose texel would fall outside the bounds are left untouched, not filled from the
    // edge. For px0 = 10, sx = -2 and x0 = 0, the first pixel written is 12.
    const int to = std::min(px1, px0 + source.x1 - sx);
    const int rowFrom = std::max(py0, py0 + source.y0 - sy);
    const int rowTo = std::min(py1, py0 + source.y1 - sy);
    if (from >= to || rowFrom >= rowTo) return;
    // Texel column tx sits under pixel px0 + tx - sx.
    const int tx = sx + (from - px0);
    const int ty = sy + (rowFrom - py0);
    // Bound once here, so that each run below adds to the right counter.
    int64_t& written = op == Op::Copy ? counts_.copied : counts_.blended;
    pixels::RowRun run;
    run.dstPitch = pitch_;
    run.srcPitch = source.pitch;
    run.width = to - from;
    const bool trim = source.rowSpans && op != Op::Copy;
    if (trim) {
        // Rows above and below the sprite's own (its padding) keep their whole width.
        const int spanFrom = std::clamp(source.spanY - ty, 0, rowTo - rowFrom);
        // Clamping keeps 0 <= spanFrom <= spanTo <= the row count, so the three pieces meet
        // without overlapping. With ty = 2, spanY = 5, spanRows = 10 and 20 rows to draw, they are
        // rows 0 to 3, 3 to 13 and 13 to 20.
        const int spanTo =
            std::clamp(source.spanY + source.spanRows - ty, spanFrom, rowTo - rowFrom);
        auto whole = [&](int r0, int r1) {
            if (r0 >= r1) return;
            run.dst = Row(rowFrom + r0) + from;
            run.src = source.pixels + static_cast<ptrdiff_t>(ty + r0) * source.pitch + tx;
            run.rows = r1 - r0;
            // Needed for the last piece, because run still carries the spans of the middle one.
            run.spans = nullptr;
            written += pixels::BlendRun(op, run, tint);
        };
        whole(0, spanFrom);
        if (spanFrom < spanTo) {
            run.dst = Row(rowFrom + spanFrom) + from;
            run.src = source.pixels + static_cast<ptrdiff_t>(ty + spanFrom) * source.pitch + tx;
            run.rows = spanTo - spanFrom;
            // Two numbers a row, so a run that begins two rows into the spans skips four entries.
            run.spans = source.rowSpans + 2 * (ty + spanFrom - source.spanY);
            // Span columns count from spanX but the run begins at tx, so this converts one to the
            // other: spanX = 4 and tx = 6 give -2.
            run.spanShift = source.spanX - tx;
            written += pixels::BlendRun(op, run, tint);
        }
        whole(spanTo, rowTo - rowFrom);
        return;
    }
    run.dst = Row(rowFrom) + from;
    run.src = source.pixels + static_cast<ptrdiff_t>(ty) * source.pitch + tx;
    run.rows = rowTo - rowFrom;
    written += pixels::BlendRun(op, run, tint);
}

void SoftwareRasterizer::Triangle(const RasterSource& source, const RasterVertex& a,
                                  const RasterVertex& b, const RasterVertex& c, bool uniform,
                                  BlendMode blend) {
    // Positions are rounded to 1/256 of a pixel: 10.3 becomes 2637. Equal corners round equally,
    // so triangles that share two corners test exactly the same edge.
    auto fixed = [](float p) {
        return static_cast<int64_t>(std::lround(std::clamp(p, -kFar, kFar) * kSub));
    };
    const RasterVertex* v[3] = {&a, &b, &c};
    int64_t X[3], Y[3];
    for (int i = 0; i < 3; ++i) {
        X[i] = fixed(v[i]->x);
        Y[i] = fixed(v[i]->y);
    }
    // Twice the signed area. The edge tests need it positive, so a triangle wound the other way
    // has two corners swapped, along with the vertices they belong to so that attributes still
    // match. Corner a always stays first.
    int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    if (area == 0) return;
    if (area < 0) {
        std::swap(v[1], v[2]);
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
        area = -area;
    }
    struct Edge {
        // bias is the least edge value that counts as inside: 0 accepts a centre exactly on the
        // edge, 1 does not. Once both triangles have positive area, an edge between them runs in
        // opposite directions, so exactly one gets 0.
        int64_t dx, dy, x, y, bias;
    };
    Edge edges[3];
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        Edge& e = edges[i];
        e.dx = X[j] - X[i];
        e.dy = Y[j] - Y[i];
        e.x = X[i];
        e.y = Y[i];
        // Pixels centred exactly on an edge belong to the triangle on its right or below it.
        e.bias = (e.dy < 0 || (e.dy == 0 && e.dx > 0)) ? 0 : 1;
    }
    const int64_t minY = std::min({Y[0], Y[1], Y[2]}), maxY = std::max({Y[0], Y[1], Y[2]});
    // Rows are chosen by their centres, half a pixel down: a top at 2.5 is 640 in fixed point, and
    // (640 - 128) / 256 makes row 2 the first. A row centred exactly on the bottom is kept as a
    // candidate, and the edge tests decide.
    const int rowFrom = static_cast<int>(std::max<int64_t>(clip_.y, CeilDiv(minY - kSub / 2, kSub)));
    const int rowTo = static_cast<int>(
        std::min<int64_t>(clip_.y + clip_.h, FloorDiv(maxY - kSub / 2, kSub) + 1));
    if (rowFrom >= rowTo) return;

    // Attributes as planes over the output: value at (x, y) = base + dx * x + dy * y.
    const float x0 = v[0]->x, y0 = v[0]->y;
    const float e1x = v[1]->x - x0, e1y = v[1]->y - y0;
    const float e2x = v[2]->x - x0, e2y = v[2]->y - y0;
    const float det = e1x * e2y - e2x * e1y;
    // The planes use the unrounded corners, so this can be zero even when the fixed-point area is
    // not, and the divisions below need it to be nonzero.
    if (det == 0.0f) return;
    struct Plane {
        float base = 0, dx = 0, dy = 0;
        float At(float x, float y) const { return base + dx * x + dy * y; }
    };
    // Solves for the plane through three corner values. With edges (4, 0) and (0, 2) and values 0,
    // 8, 0, det is 8, dx is 8 * 2 / 8 = 2 and dy is 0: the value rises by 2 for each pixel across.
    auto plane = [&](float f0, float f1, float f2) {
        Plane p;
        p.dx = ((f1 - f0) * e2y - (f2 - f0) * e1y) / det;
        p.dy = ((f2 - f0) * e1x - (f1 - f0) * e2x) / det;
        p.base = f0 - p.dx * x0 - p.dy * y0;
        return p;
    };
    const bool textured = source.pixels != nullptr;
    Plane pu, pv, channel[4];
    if (textured) {
        pu = plane(v[0]->u, v[1]->u, v[2]->u);
        pv = plane(v[0]->v, v[1]->v, v[2]->v);
    }
    if (!uniform) {
        channel[0] = plane(v[0]->color.r, v[1]->color.r, v[2]->color.r);
        channel[1] = plane(v[0]->color.g, v[1]->color.g, v[2]->color.g);
        channel[2] = plane(v[0]->color.b, v[1]->color.b, v[2]->color.b);
        channel[3] = plane(v[0]->color.a, v[1]->color.a, v[2]->color.a);
    }
    const Op op = OpFor(blend);
    const uint32_t tint = TintFor(op, a.color);
    // With differing colours a clear first corner says nothing about the others, so only a uniform
    // triangle may stop here.
    if (uniform && op != Op::Copy && (tint >> 24) == 0) return;
    const Sampler sampler(source);
    uint32_t texels[kChunk], colours[kChunk];

    for (int y = rowFrom; y < rowTo; ++y) {
        const int64_t cy = static_cast<int64_t>(y) * kSub + kSub / 2;
        // A triangle is convex, so each row is a single run; every edge can only move one end of
        // it inwards.
        int64_t from = clip_.x, to = clip_.x + clip_.w;  // pixels [from, to)
        for (const Edge& e : edges) {
            // Inside where -dy * X + k >= bias, X being the pixel centre in fixed point.
            const int64_t A = -e.dy;
            const int64_t k = e.dx * (cy - e.y) + e.dy * e.x;
            const int64_t t = e.bias - k;
            if (A > 0) {
                // A left limit. If the edge lies at 700, (700 - 128) / 256 rounds up to pixel 3,
                // centred at 896; pixel 2, centred at 640, is still outside.
                from = std::max(from, CeilDiv(CeilDiv(t, A) - kSub / 2, kSub));
            } else if (A < 0) {
                // A right limit. The same 700 rounds down to pixel 2, and the added one makes to
                // exclusive.
                to = std::min(to, FloorDiv(FloorDiv(t, A) - kSub / 2, kSub) + 1);
            } else if (k < e.bias) {
                // A horizontal edge either admits the whole row or empties it.
                to = from;
            }
        }
        if (from >= to) continue;
        const float fy = static_cast<float>(y) + 0.5f;
        uint32_t* dst = Row(y);
        (textured ? counts_.sampled : op == Op::Copy ? counts_.filled : counts_.blended) += to - from;
        for (int x = static_cast<int>(from); x < to; x += kChunk) {
            const int count = static_cast<int>(std::min<int64_t>(kChunk, to - x));
            const float fx = static_cast<float>(x) + 0.5f;
            if (!uniform) {
                float ch[4], step[4];
                for (int i = 0; i < 4; ++i) {
                    // Evaluated afresh from the plane for each piece, so stepping errors cannot
                    // build up over a long row.
                    ch[i] = channel[i].At(fx, fy);
                    step[i] = channel[i].dx;
                }
                pixels::ColourRamp(op, colours, ch, step, count);
            }
            if (textured) {
                // Unlike in Rect, both u and v may change along the row, so each pixel needs its
                // own full sample.
                const float u = pu.At(fx, fy) - 0.5f, vv = pv.At(fx, fy) - 0.5f;
                for (int i = 0; i < count; ++i) {
                    const float di = static_cast<float>(i);
                    texels[i] = sampler.At(u + pu.dx * di, vv + pv.dx * di);
                }
                if (uniform) {
                    pixels::Blend(op, dst + x, texels, count, tint);
                } else {
                    // The colours go into the texels first, so the blend that follows takes no
                    // tint.
                    pixels::Modulate(texels, colours, count);
                    pixels::Blend(op, dst + x, texels, count);
                }
            } else if (uniform) {
                pixels::BlendSolid(op, dst + x, tint, count);
            } else {
                pixels::Blend(op, dst + x, colours, count);
            }
        }
    }
}

}  // namespace engine
