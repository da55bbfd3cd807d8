/*
 * Turns one object's transform and image choice into a quad for the draw context, magenta while
 * the name has no image. A name is looked up when it is set and again at the start of a draw; a
 * miss is remembered against the library's revision, so the search is repeated only after the
 * library has changed. Drawing then works out the size, skips what lies out of view and turns the
 * corners.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace engine {

namespace {
constexpr Color kStandIn{1.0f, 0.0f, 1.0f, 1.0f};
}

void SpriteRenderer::SetSprite(std::string_view sprite) {
    name_.assign(sprite);
    sprite_ = kNoSprite;
    checkedRevision_ = ~uint64_t{0};
    warned_ = false;
    if (Engine::HasCurrent()) Resolve(Engine::Current().renderWorld().textures());
}

void SpriteRenderer::SetSprite(SpriteId sprite) {
    sprite_ = sprite;
    // An empty name stops Resolve, so setting kNoSprite here is not undone by the old name.
    name_.clear();
}

void SpriteRenderer::Resolve(const TextureLibrary& textures) {
    if (sprite_ != kNoSprite || name_.empty() || checkedRevision_ == textures.revision()) return;
    sprite_ = textures.Find(name_);
    if (sprite_ == kNoSprite) checkedRevision_ = textures.revision();
}

Vector2 SpriteRenderer::size() const {
    if (hasSize_ || sprite_ == kNoSprite || !Engine::HasCurrent()) return size_;
    const SpriteFrame& f = Engine::Current().renderWorld().textures().frame(sprite_);
    return {static_cast<float>(f.width) / f.pixelsPerUnit,
            static_cast<float>(f.height) / f.pixelsPerUnit};
}

void SpriteRenderer::SetSize(Vector2 worldSize) {
    size_ = worldSize;
    hasSize_ = true;
}

void SpriteRenderer::Draw(DrawContext& context) {
    const TextureLibrary& textures = context.textures();
    Resolve(textures);
    const bool missing = sprite_ == kNoSprite;
    if (missing && !warned_) {
        warned_ = true;
        Log::Warning("SpriteRenderer on '" + gameObject().name() +
                         "': no image is registered as '" + name_ + "'; drawing a stand-in.",
                     &gameObject());
    }
    Vector2 base = size_;
    if (!hasSize_ && !missing) {
        const SpriteFrame& f = textures.frame(sprite_);
        base = {static_cast<float>(f.width) / f.pixelsPerUnit,
                static_cast<float>(f.height) / f.pixelsPerUnit};
    }
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    const float w = base.x * scale.x;
    const float h = base.y * scale.y;
    const Vector2 at = t.position().xy();
    // With the pivot within 0..1 no corner is farther from the position than the diagonal, and |w|
    // + |h| is never below that: for 3 by 4, 7 against 5. The test therefore needs no angle. A
    // negative scale mirrors the quad by making w or h negative, hence fabs.
    if (!context.view().Overlaps(at, std::fabs(w) + std::fabs(h))) return;

    const float angle = t.angle();
    if (angle != turnedBy_) {
        // Most sprites keep their heading from frame to frame.
        const float r = angle * kDeg2Rad;
        turnedBy_ = angle;
        cos_ = std::cos(r);
        sin_ = std::sin(r);
    }
    const float c = cos_, s = sin_;
    const float x0 = -pivot_.x * w, x1 = x0 + w;
    const float y0 = -pivot_.y * h, y1 = y0 + h;
    auto place = [&](float x, float y) {
        return Vector2{at.x + x * c - y * s, at.y + x * s + y * c};
    };
    const Vector2 corners[4] = {place(x0, y0), place(x1, y0), place(x1, y1), place(x0, y1)};
    if (missing) {
        const Color tint = kStandIn * Color(1, 1, 1, color_.a);
        const Color colors[4] = {tint, tint, tint, tint};
        context.SolidQuad(corners, colors, blendMode());
        return;
    }
    const Vector2 axes[2] = {{w * c, w * s}, {-h * s, h * c}};
    context.Sprite(sprite_, corners, axes, copy_, color_, blendMode(), flipX_, flipY_);
}

}  // namespace engine
