#include "engine/render/DrawContext.h"

#include "engine/render/GeometryBatch.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RasterAtlas.h"
#include "engine/render/SoftwareRasterizer.h"

#include <cmath>

namespace engine {

namespace {

// std::lround for values well inside int's range, without the library call: halves go away from
// zero. x - trunc(x) is exact in floats, so this rounds exactly as lround does. Positions land
// anywhere within a pixel, so the fraction's side is a coin toss: decided without branches.
int RoundHalfAway(float x) {
    const int t = static_cast<int>(x);
    const float rest = x - static_cast<float>(t);
    return t + static_cast<int>(rest >= 0.5f) - static_cast<int>(rest <= -0.5f);
}

// std::round, the same way, for any float.
float Round(float x) {
    if (!(std::fabs(x) < 1e9f)) return std::round(x);
    return static_cast<float>(RoundHalfAway(x));
}

}  // namespace

int TurnStep(float y, float x, float& margin) {
    constexpr float kStepsPerRadian = TextureLibrary::kAngleSteps / (2.0f * kPi);
    const float ax = std::fabs(x), ay = std::fabs(y);
    const float hi = std::max(ax, ay), lo = std::min(ax, ay);
    if (hi > 0.0f && hi < 1e30f) {
        // atan2 to within 2e-5 radians (a minimax polynomial over [0, 1] and the octant's
        // symmetries), which settles the step unless the angle is almost halfway between two.
        const float a = lo / hi, q = a * a;
        float r = ((-0.0464964749f * q + 0.15931422f) * q - 0.327622764f) * q * a + a;
        if (ay > ax) r = 0.5f * kPi - r;
        if (std::signbit(x)) r = kPi - r;
        if (std::signbit(y)) r = -r;
        const float t = r * kStepsPerRadian;
        const float rest = t - std::floor(t);
        margin = std::fabs(rest - 0.5f);
        if (margin > 0.01f) return RoundHalfAway(t);
    }
    margin = 0.0f;
    const float turns = std::atan2(y, x) / (2.0f * kPi);
    return static_cast<int>(std::lround(turns * TextureLibrary::kAngleSteps));
}

int TurnStep(float y, float x) {
    float margin;
    return TurnStep(y, x, margin);
}

SDL_Color ToSdlColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

SDL_BlendMode ToSdlBlend(BlendMode blend) {
    switch (blend) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

bool DrawContext::Uploaded(const SpriteFrame& frame) const {
    if (atlas_) {
        // Only an image added since the last look needs the atlas brought up to date.
        if (!atlas_->Holds(frame)) atlas_->Sync(textures_);
        return atlas_->Holds(frame);
    }
    const size_t page = static_cast<size_t>(frame.page);
    return page < pages_.size() && pages_[page].texture &&
           pages_[page].revision >= frame.pageRevision;
}

void DrawContext::Sprite(SpriteId sprite, const Vector2 (&corners)[4], Color color, BlendMode blend,
                         bool flipX, bool flipY) {
    if (software_) {
        const SDL_Color c = ToSdlColor(color);
        // Tested before resampling so that an invisible sprite costs no derived copy. Opaque
        // blending overwrites the target even at zero alpha, so the test is tied to Alpha.
        if (c.a == 0 && blend == BlendMode::Alpha) return;
        if (BlitResampled(sprite, corners, c, blend, flipX, flipY)) return;
    }
    // Flipping swaps the ends of the texture range: with flipX, u runs from 1 to 0.
    float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
    float v0 = flipY ? 1.0f : 0.0f, v1 = 1.0f - v0;
    SpriteRegion(sprite, corners, u0, v0, u1, v1, color, blend);
}

void DrawContext::Sprite(SpriteId sprite, const Vector2 (&corners)[4], const Vector2 (&axes)[2],
                         CopyMemo& memo, Color color, BlendMode blend, bool flipX, bool flipY) {
    if (!software_) return Sprite(sprite, corners, color, blend, flipX, flipY);
    const SDL_Color c = ToSdlColor(color);
    if (c.a == 0 && blend == BlendMode::Alpha) return;
    if (memo.sprite == sprite && memo.across == axes[0] && memo.up == axes[1] &&
        memo.scaleX == view_.scaleX && memo.scaleY == view_.scaleY && memo.flipX == flipX &&
        memo.flipY == flipY) {
        BlitCopy(memo.drawn, corners, c, blend);
        return;
    }
    if (BlitResampled(sprite, corners, c, blend, flipX, flipY, &memo, axes)) return;
    float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
    float v0 = flipY ? 1.0f : 0.0f, v1 = 1.0f - v0;
    SpriteRegion(sprite, corners, u0, v0, u1, v1, color, blend);
}

void DrawContext::SpriteRegion(SpriteId sprite, const Vector2 (&corners)[4], float u0, float v0,
                               float u1, float v1, Color color, BlendMode blend) {
    SDL_Color c = ToSdlColor(color);
    if (c.a == 0 && blend == BlendMode::Alpha) return;
    const float u[4] = {u0, u1, u1, u0};
    // Texture rows run from the top while the corners begin at the bottom, so v1 comes first.
    const float v[4] = {v1, v1, v0, v0};
    const SDL_Color colors[4] = {c, c, c, c};
    const Vector2 pixels[4] = {view_.ToPixels(corners[0]), view_.ToPixels(corners[1]),
                               view_.ToPixels(corners[2]), view_.ToPixels(corners[3])};
    Emit(sprite, pixels, u, v, colors, blend);
}

void DrawContext::SolidQuad(const Vector2 (&corners)[4], const Color (&colors)[4],
                            BlendMode blend) {
    // The whole white block, as a sprite would map it: SDL's software renderer mishandles
    // rectangles whose texture coordinates all coincide (it overwrites instead of blending).
    const float u[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    const float v[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    const SDL_Color c[4] = {ToSdlColor(colors[0]), ToSdlColor(colors[1]), ToSdlColor(colors[2]),
                            ToSdlColor(colors[3])};
    const Vector2 pixels[4] = {view_.ToPixels(corners[0]), view_.ToPixels(corners[1]),
                               view_.ToPixels(corners[2]), view_.ToPixels(corners[3])};
    Emit(textures_.white(), pixels, u, v, c, blend);
}

bool DrawContext::BlitResampled(SpriteId sprite, const Vector2 (&corners)[4], SDL_Color color,
                                BlendMode blend, bool flipX, bool flipY, CopyMemo* memo,
                                const Vector2* axes) {
    const Vector2 across = corners[1] - corners[0];
    const Vector2 up = corners[3] - corners[0];
    const float lenW = across.Magnitude(), lenH = up.Magnitude();
    if (lenW <= 0.0f || lenH <= 0.0f) return true;  // nothing to see
    const float cross = across.x * up.y - across.y * up.x;
    const float dot = across.x * up.x + across.y * up.y;
    if (std::fabs(dot) > 1e-3f * lenW * lenH) return false;  // sheared by a parent's scale
    // A camera whose aspect differs from the picture's stretches sprites; leave those to the
    // triangles.
    const float scale = view_.scaleY;
    if (std::fabs(view_.scaleX - scale) > 0.01f * scale) return false;
    const float pixelsW = lenW * scale, pixelsH = lenH * scale;
    if (!(pixelsW < 1e6f && pixelsH < 1e6f)) return false;  // far beyond any copy's size
    const int w = RoundHalfAway(pixelsW);
    const int h = RoundHalfAway(pixelsH);
    if (w < 1 || h < 1) return true;
    float turnMargin = 0.0f;
    const int step = TurnStep(across.y, across.x, turnMargin);
    const bool mirrored = cross < 0.0f;
    const SpriteFrame& source = textures_.frame(sprite);
    SpriteId drawn = sprite;
    const bool native = step % TextureLibrary::kAngleSteps == 0 && !mirrored && !flipX && !flipY &&
                        w == source.width && h == source.height;
    if (!native) drawn = textures_.Derive(sprite, w, h, step, mirrored, flipX, flipY);
    if (drawn == kNoSprite) return false;
    if (!Uploaded(textures_.frame(drawn))) return false;
    if (memo && axes) {
        // The corners carry the rounding of where the sprite is: a few millionths of a world unit
        // in the field, a thousandth of a pixel or of a turn step. Where the size, the turn, the
        // mirroring and the shear are all far from deciding otherwise, the same axes give the same
        // copy wherever the sprite is.
        const Vector2 centre = (corners[0] + corners[2]) * 0.5f;
        auto clear = [](float pixels) {
            return std::fabs(pixels - std::floor(pixels) - 0.5f) > 0.05f;
        };
        const bool settled = std::fabs(centre.x) < 64.0f && std::fabs(centre.y) < 64.0f &&
                             clear(pixelsW) && clear(pixelsH) && turnMargin > 0.05f &&
                             std::fabs(cross) > 0.01f * lenW * lenH &&
                             std::fabs(dot) < 0.5e-3f * lenW * lenH;
        *memo = {};
        if (settled)
            *memo = {sprite, axes[0], axes[1], view_.scaleX, view_.scaleY, flipX, flipY, drawn};
    }
    BlitCopy(drawn, corners, color, blend);
    return true;
}

void DrawContext::BlitCopy(SpriteId drawn, const Vector2 (&corners)[4], SDL_Color color,
                           BlendMode blend) {
    const SpriteFrame& frame = textures_.frame(drawn);
    const Vector2 centre = view_.ToPixels((corners[0] + corners[2]) * 0.5f);
    const float x = Round(centre.x - 0.5f * static_cast<float>(frame.width));
    const float y = Round(centre.y - 0.5f * static_cast<float>(frame.height));
    if (raster_ && drawn != textures_.white() && std::fabs(x) < 1e7f && std::fabs(y) < 1e7f) {
        // Known to be upright at whole pixels, texel for pixel: straight to the copy.
        raster_->Blit(atlas_->SourceFor(drawn, frame), static_cast<int>(x), static_cast<int>(y),
                      frame.width, frame.height, frame.x, frame.y, color, blend);
        ++quads_;
        return;
    }
    const float fw = static_cast<float>(frame.width), fh = static_cast<float>(frame.height);
    const Vector2 pixels[4] = {{x, y + fh}, {x + fw, y + fh}, {x + fw, y}, {x, y}};
    const float u[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    const float v[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    const SDL_Color colors[4] = {color, color, color, color};
    Emit(drawn, pixels, u, v, colors, blend);
}

void DrawContext::Emit(SpriteId sprite, const Vector2 (&pixels)[4], const float (&u)[4],
                       const float (&v)[4], const SDL_Color (&colors)[4], BlendMode blend) {
    const SpriteFrame& frame = textures_.frame(sprite);
    if (!Uploaded(frame)) return;
    // raster_ needs atlas_ set as well, because textured sources come from it.
    if (raster_) {
        // The white block stands for untextured geometry, which needs no texels at all.
        const RasterSource source =
            sprite == textures_.white() ? RasterSource{} : atlas_->SourceFor(sprite, frame);
        // The rasterizer takes texture positions in texels, unlike the batch below, which takes
        // fractions of the page.
        RasterVertex corners[4];
        for (int i = 0; i < 4; ++i)
            corners[i] = {pixels[i].x, pixels[i].y,
                          static_cast<float>(frame.x) + u[i] * static_cast<float>(frame.width),
                          static_cast<float>(frame.y) + v[i] * static_cast<float>(frame.height),
                          colors[i]};
        raster_->Quad(source, corners, blend);
        ++quads_;
        return;
    }
    const UploadedPage& page = pages_[static_cast<size_t>(frame.page)];
    // On a page 512 wide, a frame at x = 128 and 64 wide spans 0.25 to 0.375.
    const float invW = 1.0f / static_cast<float>(page.width);
    const float invH = 1.0f / static_cast<float>(page.height);
    // Texture and blend mode are chosen before the quad is added, so that it is drawn with them.
    batch_.Use(page.texture, ToSdlBlend(blend));
    SDL_Vertex out[4];
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = pixels[i];
        out[i].position = {p.x, p.y};
        out[i].color = colors[i];
        out[i].tex_coord = {
            (static_cast<float>(frame.x) + u[i] * static_cast<float>(frame.width)) * invW,
            (static_cast<float>(frame.y) + v[i] * static_cast<float>(frame.height)) * invH};
    }
    batch_.Quad(out[0], out[1], out[2], out[3]);
    // Counts just the quads handed on; those dropped above do not reach it.
    ++quads_;
}

}  // namespace engine
