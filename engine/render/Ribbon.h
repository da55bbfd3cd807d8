#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/DrawContext.h"

namespace engine {

struct RibbonPoint {
    Vector2 position;
    float width = 0.1f;
    Color color = Color::White();
};

// Draws a flat ribbon through count points (at(i) gives point i, and may be called more than
// once per point) with mitred joins, so trails and lines stay one continuous strip. Sharp turns
// cap the mitre at a few widths instead of spiking.
template <class PointAt>
void DrawRibbon(DrawContext& context, int count, PointAt&& at, BlendMode blend) {
    if (count < 2) return;
    auto direction = [](Vector2 from, Vector2 to, Vector2 fallback) {
        Vector2 d = to - from;
        float m = d.Magnitude();
        return m > 1e-6f ? d / m : fallback;
    };
    RibbonPoint prev = at(0);
    RibbonPoint cur = prev;
    Vector2 heading = {0.0f, 1.0f};
    // The first heading worth the name: the first segment of any length.
    for (int i = 1; i < count; ++i) {
        Vector2 d = at(i).position - prev.position;
        if (d.SqrMagnitude() > 1e-12f) {
            heading = d.Normalized();
            break;
        }
    }
    Vector2 lastLeft, lastRight;
    Color lastColor;
    for (int i = 0; i < count; ++i) {
        RibbonPoint next = i + 1 < count ? at(i + 1) : cur;
        Vector2 in = i > 0 ? direction(prev.position, cur.position, heading) : heading;
        Vector2 out = i + 1 < count ? direction(cur.position, next.position, in) : in;
        heading = out;
        Vector2 tangent = (in + out).Normalized();
        if (tangent.SqrMagnitude() < 0.5f) tangent = out;  // a full turn back
        Vector2 normal{-tangent.y, tangent.x};
        Vector2 inNormal{-in.y, in.x};
        float along = normal.x * inNormal.x + normal.y * inNormal.y;
        float reach = 0.5f * cur.width / (along > 0.25f ? along : 0.25f);
        Vector2 left = cur.position + normal * reach;
        Vector2 right = cur.position - normal * reach;
        if (i > 0) {
            const Vector2 corners[4] = {lastLeft, lastRight, right, left};
            const Color colors[4] = {lastColor, lastColor, cur.color, cur.color};
            context.SolidQuad(corners, colors, blend);
        }
        lastLeft = left;
        lastRight = right;
        lastColor = cur.color;
        prev = cur;
        cur = next;
    }
}

}  // namespace engine
