#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Renderable.h"
#include "engine/render/TextureLibrary.h"

#include <string>
#include <string_view>

namespace engine {

// A rectangle (the whole field by default) centred on its object and filled with a repeating
// texture, like a material whose texture offset the game scrolls. Texture coordinates run from
// offset at the bottom left to offset + tiling at the top right, with v = 0 at the bottom of the
// image and whole numbers wrapping around, so raising offset.y moves the picture down the screen.
// The object's rotation and scale are ignored.
class ScrollingBackground : public Renderable {
  public:
    // The field a default camera shows.
    static constexpr Vector2 kFieldSize{2.0f * 7.5f * 0.5625f, 2.0f * 7.5f};

    ScrollingBackground();
    explicit ScrollingBackground(std::string_view texture);

    void SetTexture(std::string_view texture);
    SpriteId texture() const { return sprite_; }
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset) { offset_ = offset; }
    Vector2 tiling() const { return tiling_; }
    void SetTiling(Vector2 repeats) { tiling_ = repeats; }
    Vector2 size() const { return size_; }
    void SetSize(Vector2 worldSize) { size_ = worldSize; }
    // World units drawn beyond the rectangle on each side, continuing the same mapping (the
    // texture wraps on), so a shaking camera shows more ground rather than the clear colour.
    // Size, offset and tiling still describe the rectangle itself.
    Vector2 bleed() const { return bleed_; }
    void SetBleed(Vector2 worldUnits) { bleed_ = worldUnits; }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    void Draw(DrawContext& context) override;
    bool CoversView(const WorldView& view, const TextureLibrary& textures) const override;

  private:
    // The blend it draws with: opaque art at full colour needs none.
    BlendMode EffectiveBlend(const TextureLibrary& textures) const;

    std::string name_;
    SpriteId sprite_ = kNoSprite;
    bool warned_ = false;
    Vector2 offset_;
    Vector2 tiling_{1.0f, 1.0f};
    Vector2 size_ = kFieldSize;
    Vector2 bleed_;
    Color color_ = Color::White();
};

}  // namespace engine
