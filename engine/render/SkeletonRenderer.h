#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Renderable.h"
#include "engine/render/TextureLibrary.h"

namespace engine {

class SkeletonAnimation;
struct PartData;

// Draws the posed parts of the SkeletonAnimation on the same object: each part's drawable is a
// registered image, centred on the part and carried by the part's world transform, tinted by the
// part's colour (which includes the skeleton's tint). A part whose image is not registered draws a
// visible stand-in and is reported once.
class SkeletonRenderer final : public Renderable {
public:
    SkeletonRenderer() = default;

    // Multiplies every part of this renderer only, on top of the skeleton's tint: a second,
    // additive renderer of the same skeleton with a fading white makes a hit flash.
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    void Draw(DrawContext& context) override;

private:
    struct Resolved {
        const PartData* part = nullptr;
        SpriteId sprite = kNoSprite;
        uint64_t revision = ~uint64_t{0};
        bool warned = false;
    };
    SkeletonAnimation* skeleton_ = nullptr;
    Color color_ = Color::White();
    Resolved& ResolvedFor(const PartData* part);
    std::vector<Resolved> resolved_;  // one per part seen, found by its data
};

}  // namespace engine
