#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiMath.h"

namespace engine {

class GameObject;

// Where an element sits inside its parent, in canvas reference units (+y up).
//
// The element's place is its Transform: the local position is where its pivot sits relative to
// the parent's pivot, and the local angle and scale turn and scale it (and its subtree) about the
// pivot, so tweens that move, turn or scale a transform work on elements unchanged. The anchors
// decide its size: the size is the span between the anchors within the parent's rect plus
// sizeDelta (so with both anchors equal, sizeDelta is the size). The anchored position is the
// pivot's offset from the anchors' reference point; it is converted to and from the local position
// through the parent's rect at the time of the call, so a parent resized later keeps its
// children's local positions.
//
// An object under a canvas without a RectTransform fills its parent: anchors 0..1, sizeDelta 0,
// and the parent's pivot, so at local position 0 it covers the parent exactly.
class RectTransform : public Component {
  public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vector2 a) { anchorMin_ = a; }
    void SetAnchorMax(Vector2 a) { anchorMax_ = a; }
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    // 0..1 across the element's own rect.
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 p) { pivot_ = p; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 s) { sizeDelta_ = s; }

    // The element's rect in its own frame (origin at the pivot), under the parent's current rect.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Chooses sizeDelta so the rect gets this size under the parent's current rect.
    void SetSize(Vector2 size);

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    // An element's layout parameters; for an object without a RectTransform, the filling ones.
    struct Params {
        Vector2 anchorMin{0.0f, 0.0f};
        Vector2 anchorMax{1.0f, 1.0f};
        Vector2 pivot{0.5f, 0.5f};
        Vector2 sizeDelta{0.0f, 0.0f};
    };
    static Params ParamsOf(const GameObject& object);

  private:
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

// An element's rect in its own frame and the map from that frame to canvas units.
struct ElementLayout {
    Rect rect;
    Affine2 toCanvas;

    Vector2 CanvasCenter() const { return toCanvas.Apply(rect.center()); }
    // Whether a point given in canvas units lies inside the rect; a frame scaled to nothing
    // contains nothing.
    bool ContainsCanvasPoint(Vector2 canvasPoint) const;
};

// The layout of a canvas root: the whole reference area, its frame centred on it.
ElementLayout CanvasRootLayout();
// A child's layout from its parent's.
ElementLayout LayoutChild(const GameObject& child, const ElementLayout& parent);
// An element's layout found by walking up to its canvas root (or its top-level ancestor when it
// is under no canvas, which is then laid out as if it were a canvas root). O(depth).
ElementLayout LayoutInCanvas(const GameObject& element);

}  // namespace engine
