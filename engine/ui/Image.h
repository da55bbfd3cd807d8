#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/UiMath.h"

#include <string>
#include <vector>

namespace engine {

// Sliced: the picture's nine slices (its library border), so one small picture covers a rect of
// any size with its corners and edges as drawn.
enum class ImageType { Simple, Filled, Sliced };
// Horizontal reveals from fillOrigin Left (or Right); Vertical from Bottom (or Top); Radial360
// sweeps around the centre from fillOrigin Top (or Right, Bottom, Left), clockwise unless
// fillClockwise is false.
enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class FillOrigin { Left, Right, Top, Bottom };

// A vertex of image geometry in the element's frame; uv 0..1 with v up.
struct UiVertex {
    Vector2 position;
    Vector2 uv;
};

struct ImageShape {
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    // The part of the texture shown; beyond 0..1 the texture repeats (simple images only).
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    // Sliced images: the picture's pixel size and border. A rect narrower (or lower) than the two
    // borders together shrinks them alike, so the picture is never turned inside out.
    Vector2 spriteSize;
    SliceBorder border;
};

// The triangles (three vertices each) that cover rect for this shape. The radial sweep works in
// the rect's normalised square, so a quarter fill covers exactly one quadrant of any rect.
void BuildImageGeometry(const Rect& rect, const ImageShape& shape, std::vector<UiVertex>& out);

// A picture from the canvas's texture library by id, or a plain colour when the id is empty or
// unknown (an unknown id is logged once and drawn as its colour, a visible stand-in).
class Image : public Graphic {
  public:
    Image() : Graphic(true) {}
    explicit Image(Color color) : Graphic(true) { SetColor(color); }

    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string id);

    ImageType type() const { return shape_.type; }
    void SetType(ImageType type) { shape_.type = type; }
    FillMethod fillMethod() const { return shape_.fillMethod; }
    void SetFillMethod(FillMethod method) { shape_.fillMethod = method; }
    FillOrigin fillOrigin() const { return shape_.fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { shape_.fillOrigin = origin; }
    bool fillClockwise() const { return shape_.fillClockwise; }
    void SetFillClockwise(bool clockwise) { shape_.fillClockwise = clockwise; }
    // 0..1; values outside are clamped. Only filled images use it.
    float fillAmount() const { return shape_.fillAmount; }
    void SetFillAmount(float amount) { shape_.fillAmount = Clamp01(amount); }
    Rect uvRect() const { return shape_.uvRect; }
    void SetUvRect(Rect uv) { shape_.uvRect = uv; }

    // Sizes the element to its texture's pixel size in reference units. Needs the element to sit
    // under a canvas and the sprite to be registered; otherwise logs and leaves the size.
    void SetNativeSize();

    void Draw(UiDrawContext& context, const ElementLayout& layout, Color multiplier) override;

  private:
    std::string sprite_;
    ImageShape shape_;
    std::vector<UiVertex> geometry_;
    bool warnedMissing_ = false;
};

}  // namespace engine
