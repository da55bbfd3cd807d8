#pragma once

#include "engine/math/Vector.h"
#include "engine/render/Viewport.h"

#include <cmath>

namespace engine {

// The mapping from the play field to output pixels for one drawn frame: the camera's view centre
// (shake included) and extent, placed in the letterboxed picture. Output pixels here follow SDL:
// origin at the top left, +y down.
struct WorldView {
    Vector2 centre;
    float halfWidth = 7.5f * Viewport::kAspect;
    float halfHeight = 7.5f;
    float scaleX = 1.0f;  // output pixels per world unit
    float scaleY = 1.0f;
    float originX = 0.0f;  // output pixel of the view centre
    float originY = 0.0f;

    static WorldView Make(const Viewport& viewport, Vector2 centre, float orthographicSize,
                          float aspect) {
        WorldView v;
        v.centre = centre;
        v.halfHeight = orthographicSize;
        v.halfWidth = orthographicSize * aspect;
        v.scaleX =
            v.halfWidth > 0.0f ? static_cast<float>(viewport.width) / (2.0f * v.halfWidth) : 0.0f;
        v.scaleY = v.halfHeight > 0.0f ? static_cast<float>(viewport.height) / (2.0f * v.halfHeight)
                                       : 0.0f;
        v.originX = static_cast<float>(viewport.x) + static_cast<float>(viewport.width) * 0.5f;
        v.originY = static_cast<float>(viewport.outputHeight) -
                    (static_cast<float>(viewport.y) + static_cast<float>(viewport.height) * 0.5f);
        return v;
    }

    Vector2 ToPixels(Vector2 world) const {
        return {originX + (world.x - centre.x) * scaleX, originY - (world.y - centre.y) * scaleY};
    }
    // Whether a disc may show in the view (used to skip what is off screen).
    bool Overlaps(Vector2 c, float radius) const {
        return std::fabs(c.x - centre.x) <= halfWidth + radius &&
               std::fabs(c.y - centre.y) <= halfHeight + radius;
    }
};

}  // namespace engine
