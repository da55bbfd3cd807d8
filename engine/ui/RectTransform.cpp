/*
 * Computes element rects and their mapping to canvas units by working down from a layout root.
 * Sizes come from the anchors and sizeDelta within the parent's rect, while placement comes from
 * the Transform. Nothing is cached: each query walks up the parents again, so it reflects their
 * current values.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// The rect an element of these parameters gets inside a parent rect, in its own frame.
Rect OwnRect(const RectTransform::Params& p, const Rect& parent) {
    // With anchors 0..1, a parent 200 wide and a sizeDelta of -20, the width is 180; a pivot of
    // 0.5 then puts the left edge at -90.
    Vector2 size{(p.anchorMax.x - p.anchorMin.x) * parent.width + p.sizeDelta.x,
                 (p.anchorMax.y - p.anchorMin.y) * parent.height + p.sizeDelta.y};
    return {-p.pivot.x * size.x, -p.pivot.y * size.y, size.x, size.y};
}

// The anchors' reference point for the pivot, in the parent's frame.
Vector2 AnchorReference(const RectTransform::Params& p, const Rect& parent) {
    return {parent.x + Lerp(p.anchorMin.x, p.anchorMax.x, p.pivot.x) * parent.width,
            parent.y + Lerp(p.anchorMin.y, p.anchorMax.y, p.pivot.y) * parent.height};
}

// A canvas inside another canvas is also a root, so the walk up stops there and its own Transform
// is not applied.
bool IsLayoutRoot(const GameObject& o) {
    return o.parentObject() == nullptr || o.GetComponent<Canvas>() != nullptr;
}

Rect ParentRect(const GameObject& element) {
    if (IsLayoutRoot(element)) return CanvasRootLayout().rect;
    return LayoutInCanvas(*element.parentObject()).rect;
}

}  // namespace

RectTransform::Params RectTransform::ParamsOf(const GameObject& object) {
    if (const auto* rt = object.GetComponent<RectTransform>())
        return {rt->anchorMin_, rt->anchorMax_, rt->pivot_, rt->sizeDelta_};
    // Sharing the parent's pivot makes a plain object at local position 0 cover its parent.
    Params p;
    if (!IsLayoutRoot(object)) {
        const GameObject& parent = *object.parentObject();
        // A root's frame is centred whatever its own RectTransform says, hence the fixed 0.5.
        // Otherwise the pivot is inherited: under a parent spanning 0..200 with pivot 0, a child
        // with pivot 0.5 would span -100..100 instead.
        p.pivot = IsLayoutRoot(parent) ? Vector2{0.5f, 0.5f} : ParamsOf(parent).pivot;
    }
    return p;
}

Rect RectTransform::rect() const {
    const GameObject& o = gameObject();
    if (IsLayoutRoot(o)) return CanvasRootLayout().rect;
    return OwnRect(ParamsOf(o), ParentRect(o));
}

void RectTransform::SetSize(Vector2 size) {
    Rect parent = ParentRect(gameObject());
    // Removes the part the anchors already supply: 150 wide in a parent of 200 with anchors 0..1
    // stores -50.
    sizeDelta_ = {size.x - (anchorMax_.x - anchorMin_.x) * parent.width,
                  size.y - (anchorMax_.y - anchorMin_.y) * parent.height};
}

Vector2 RectTransform::anchoredPosition() const {
    Vector2 reference = AnchorReference(ParamsOf(gameObject()), ParentRect(gameObject()));
    return transform().localPosition().xy() - reference;
}

// The reference depends on the current anchors and pivot, so set those first; changing them later
// does not move the element. Local z is kept.
void RectTransform::SetAnchoredPosition(Vector2 position) {
    Vector2 reference = AnchorReference(ParamsOf(gameObject()), ParentRect(gameObject()));
    Vector3 local = transform().localPosition();
    transform().SetLocalPosition({reference.x + position.x, reference.y + position.y, local.z});
}

bool ElementLayout::ContainsCanvasPoint(Vector2 canvasPoint) const {
    // A matrix with a determinant this close to zero has no usable inverse.
    if (std::fabs(toCanvas.Determinant()) < 1e-12f) return false;
    return rect.Contains(toCanvas.Inverse().Apply(canvasPoint));
}

ElementLayout CanvasRootLayout() {
    return {{-kCanvasWidth * 0.5f, -kCanvasHeight * 0.5f, kCanvasWidth, kCanvasHeight},
            Affine2::Translation({kCanvasWidth * 0.5f, kCanvasHeight * 0.5f})};
}

ElementLayout LayoutChild(const GameObject& child, const ElementLayout& parent) {
    const Transform& t = child.transform();
    Vector3 p = t.localPosition();
    Vector3 s = t.localScale();
    // The rect stays unscaled; scale and rotation live only in toCanvas. The child's transform is
    // applied first, then the parent's, so the order of the product matters.
    return {OwnRect(RectTransform::ParamsOf(child), parent.rect),
            parent.toCanvas * Affine2::Trs({p.x, p.y}, t.localAngle(), {s.x, s.y})};
}

ElementLayout LayoutInCanvas(const GameObject& element) {
    if (IsLayoutRoot(element)) return CanvasRootLayout();
    return LayoutChild(element, LayoutInCanvas(*element.parentObject()));
}

}  // namespace engine
