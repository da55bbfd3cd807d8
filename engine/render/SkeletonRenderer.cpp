/*
 * Walks the current pose each time it is drawn and turns each part into one quad: look up its
 * image, size it in world units, cull it, then submit it. Image lookups are remembered in
 * resolved_ across draws, so the library is searched by name only while a part has no image.
 */
#include "engine/render/SkeletonRenderer.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

SkeletonRenderer::Resolved& SkeletonRenderer::ResolvedFor(const PartData* part) {
    for (Resolved& r : resolved_)
        if (r.part == part) return r;
    // The returned reference lasts only until the next push_back, so Draw fetches a new one for
    // each part.
    resolved_.push_back({part});
    return resolved_.back();
}

void SkeletonRenderer::Draw(DrawContext& context) {
    if (!skeleton_) skeleton_ = gameObject().GetComponent<SkeletonAnimation>();
    if (!skeleton_ || color_.a <= 0.0f) return;
    TextureLibrary& textures = context.textures();
    for (const PosedPart& posed : skeleton_->parts()) {
        Resolved& r = ResolvedFor(posed.data);
        // A failed lookup is repeated only after the library's revision changes; a found sprite is
        // kept.
        if (r.sprite == kNoSprite && r.revision != textures.revision()) {
            r.sprite = textures.Find(posed.data->drawable);
            r.revision = textures.revision();
            if (r.sprite == kNoSprite && !r.warned) {
                r.warned = true;
                Log::Warning("skeleton on '" + gameObject().name() + "': no image is registered as '" +
                                 posed.data->drawable + "'; drawing a stand-in.",
                             &gameObject());
            }
        }
        float w = 0.5f, h = 0.5f;
        if (r.sprite != kNoSprite) {
            const SpriteFrame& f = textures.frame(r.sprite);
            w = static_cast<float>(f.width) / f.pixelsPerUnit;
            h = static_cast<float>(f.height) / f.pixelsPerUnit;
        }
        const Affine2& m = posed.world;
        // w + h is never less than the diagonal, so rotation cannot cull a visible part: 3 by 4
        // units has diagonal 5 and passes 7.
        if (!context.view().Overlaps(m.origin(), (w + h) * std::max(m.scale().x, m.scale().y))) continue;
        const Vector2 corners[4] = {m.Apply({-w / 2, -h / 2}), m.Apply({w / 2, -h / 2}),
                                    m.Apply({w / 2, h / 2}), m.Apply({-w / 2, h / 2})};
        const Color color = posed.color * color_;
        if (r.sprite != kNoSprite) {
            context.Sprite(r.sprite, corners, color, blendMode());
        } else {
            const Color magenta(1.0f, 0.0f, 1.0f, color.a);
            const Color colors[4] = {magenta, magenta, magenta, magenta};
            context.SolidQuad(corners, colors, blendMode());
        }
    }
}

}  // namespace engine
