/*
 * Turns the stored points into ribbon points on demand and leaves the geometry to DrawRibbon.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/Ribbon.h"
#include "engine/scene/Transform.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(static_cast<size_t>(count < 0 ? 0 : count));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    // A negative index becomes a huge unsigned one, so at() throws for it as for one past the end.
    positions_.at(static_cast<size_t>(index)) = position;
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    positions_.assign(positions.begin(), positions.end());
}

void LineRenderer::Draw(DrawContext& context) {
    const int count = positionCount();
    if (count < 2) return;
    const Transform& t = transform();
    const float last = static_cast<float>(count - 1);
    auto at = [&](int i) {
        const Vector3 p = positions_[static_cast<size_t>(i)];
        // Blending goes by index, not distance: of five points, the second is at 0.25 however far
        // apart they lie.
        const float f = static_cast<float>(i) / last;
        RibbonPoint r;
        r.position = worldSpace_ ? p.xy() : t.TransformPoint(p).xy();
        r.width = startWidth_ + (endWidth_ - startWidth_) * f;
        r.color = Color::Lerp(startColor_, endColor_, f);
        return r;
    };
    DrawRibbon(context, count, at, blendMode());
}

}  // namespace engine
