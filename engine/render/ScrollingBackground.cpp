#include "engine/render/ScrollingBackground.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace engine {

namespace {
// Beyond this many repeats a side the background is not what this is for.
constexpr int kMaxCells = 64;
}  // namespace

ScrollingBackground::ScrollingBackground() { SetSortingOrder(-1000); }

ScrollingBackground::ScrollingBackground(std::string_view texture) : ScrollingBackground() {
    SetTexture(texture);
}

void ScrollingBackground::SetTexture(std::string_view texture) {
    name_.assign(texture);
    sprite_ = kNoSprite;
    warned_ = false;
}

BlendMode ScrollingBackground::EffectiveBlend(const TextureLibrary& textures) const {
    // Opaque art over the whole field needs no blending, which is far cheaper in software.
    return blendMode() == BlendMode::Alpha && textures.frame(sprite_).opaque && color_.a >= 1.0f
               ? BlendMode::Opaque
               : blendMode();
}

bool ScrollingBackground::CoversView(const WorldView& view, const TextureLibrary& textures) const {
    if (sprite_ == kNoSprite || tiling_.x <= 0.0f || tiling_.y <= 0.0f || size_.x <= 0.0f ||
        size_.y <= 0.0f || EffectiveBlend(textures) != BlendMode::Opaque)
        return false;
    // Beyond kMaxCells repeats a side, what is drawn stops short.
    if (tiling_.x + 2.0f * bleed_.x * tiling_.x / size_.x + 2.0f > kMaxCells ||
        tiling_.y + 2.0f * bleed_.y * tiling_.y / size_.y + 2.0f > kMaxCells)
        return false;
    // The camera's shake may move the view past the background's edges and its bleed, which the
    // software path may round down by up to a texel.
    const SpriteFrame& f = textures.frame(sprite_);
    const Vector2 texel{size_.x / tiling_.x / static_cast<float>(f.width),
                        size_.y / tiling_.y / static_cast<float>(f.height)};
    const Vector2 centre = transform().position().xy();
    const Vector2 half{size_.x * 0.5f + std::fmax(0.0f, bleed_.x - texel.x),
                       size_.y * 0.5f + std::fmax(0.0f, bleed_.y - texel.y)};
    return centre.x - half.x <= view.centre.x - view.halfWidth &&
           centre.x + half.x >= view.centre.x + view.halfWidth &&
           centre.y - half.y <= view.centre.y - view.halfHeight &&
           centre.y + half.y >= view.centre.y + view.halfHeight;
}

void ScrollingBackground::Draw(DrawContext& context) {
    const TextureLibrary& textures = context.textures();
    if (sprite_ == kNoSprite && !name_.empty()) sprite_ = textures.Find(name_);
    if (sprite_ == kNoSprite) {
        if (!warned_) {
            warned_ = true;
            Log::Warning("ScrollingBackground on '" + gameObject().name() +
                             "': no image is registered as '" + name_ + "'.",
                         &gameObject());
        }
        return;
    }
    if (tiling_.x <= 0.0f || tiling_.y <= 0.0f || size_.x <= 0.0f || size_.y <= 0.0f) return;
    const BlendMode blend = EffectiveBlend(textures);
    const Vector2 centre = transform().position().xy();
    // World units per texture repeat.
    const float cellW = size_.x / tiling_.x;
    const float cellH = size_.y / tiling_.y;
    Vector2 offset = offset_;
    // The bleed in texture repeats.
    Vector2 extra{std::fmax(bleed_.x, 0.0f) / cellW, std::fmax(bleed_.y, 0.0f) / cellH};
    if (context.software()) {
        // Whole texels keep each piece the same size as its source, so it blits unscaled.
        const SpriteFrame& f = textures.frame(sprite_);
        const float w = static_cast<float>(f.width), h = static_cast<float>(f.height);
        offset.x = std::round(offset.x * w) / w;
        offset.y = std::round(offset.y * h) / h;
        extra.x = std::round(extra.x * w) / w;
        extra.y = std::round(extra.y * h) / h;
    }
    const Vector2 low{centre.x - size_.x * 0.5f - extra.x * cellW, centre.y - size_.y * 0.5f - extra.y * cellH};
    const float u0 = offset.x - extra.x, u1 = offset.x + tiling_.x + extra.x;
    const float v0 = offset.y - extra.y, v1 = offset.y + tiling_.y + extra.y;
    // One quad per piece of a repeat, split where the texture wraps.
    int cellsX = 0;
    for (float ua = u0; ua < u1 && cellsX < kMaxCells; ++cellsX) {
        const float ub = std::fmin(std::floor(ua) + 1.0f, u1);
        const float fu0 = ua - std::floor(ua), fu1 = fu0 + (ub - ua);
        const float x0 = low.x + (ua - u0) * cellW, x1 = low.x + (ub - u0) * cellW;
        int cellsY = 0;
        for (float va = v0; va < v1 && cellsY < kMaxCells; ++cellsY) {
            const float vb = std::fmin(std::floor(va) + 1.0f, v1);
            const float fv0 = va - std::floor(va), fv1 = fv0 + (vb - va);
            const float y0 = low.y + (va - v0) * cellH, y1 = low.y + (vb - v0) * cellH;
            const Vector2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            // Bitmap rows run from the top, so v = 1 - image row.
            context.SpriteRegion(sprite_, corners, fu0, 1.0f - fv1, fu1, 1.0f - fv0, color_, blend);
            va = vb;
        }
        ua = ub;
    }
}

}  // namespace engine
