#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderable.h"
#include "engine/render/TextureLibrary.h"

#include <string>
#include <string_view>

namespace engine {

// Draws one registered image as a quad at its object's world position, rotation and scale.
// A sprite id that is not registered draws as a magenta stand-in of the same size, with one
// warning in the log.
class SpriteRenderer : public Renderable {
  public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string_view sprite) { SetSprite(sprite); }

    // By name: looked up now, or when first drawn if the image is registered later. Prefer the
    // SpriteId form for sprites that change every frame (animation frames).
    void SetSprite(std::string_view sprite);
    void SetSprite(SpriteId sprite);
    SpriteId sprite() const { return sprite_; }
    const std::string& spriteName() const { return name_; }

    // Multiplies the image; alpha fades it.
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // Size in world units before the object's scale. Unless set, the image's own size: its
    // pixels divided by its pixels-per-unit.
    Vector2 size() const;
    void SetSize(Vector2 worldSize);
    void ResetSize() { hasSize_ = false; }
    // The point of the image at the object's position, 0..1 from the bottom left.
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot) { pivot_ = pivot; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    void Draw(DrawContext& context) override;

  private:
    void Resolve(const TextureLibrary& textures);

    std::string name_;
    SpriteId sprite_ = kNoSprite;
    uint64_t checkedRevision_ = ~uint64_t{0};  // library revision of the last failed lookup
    bool warned_ = false;
    Color color_ = Color::White();
    Vector2 size_{1.0f, 1.0f};
    bool hasSize_ = false;
    Vector2 pivot_{0.5f, 0.5f};
    bool flipX_ = false;
    bool flipY_ = false;
    float turnedBy_ = 0.0f;  // the angle cos_ and sin_ are of
    float cos_ = 1.0f, sin_ = 0.0f;
    CopyMemo copy_;
};

}  // namespace engine
