#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class UiDrawContext;
struct ElementLayout;

// Something a canvas draws on an element: an image or a text. Its colour is multiplied by the
// opacity of the canvas groups above it and by the look of a button it belongs to.
class Graphic : public Component {
  public:
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    void SetAlpha(float alpha) { color_.a = alpha; }

    // Whether presses land on this element (and are kept from what lies below).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    // Called by the canvas during its pass.
    virtual void Draw(UiDrawContext& context, const ElementLayout& layout, Color multiplier) = 0;

  protected:
    explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

  private:
    Color color_ = Color::White();
    bool raycastTarget_;
};

}  // namespace engine
