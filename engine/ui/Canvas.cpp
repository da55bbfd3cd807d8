/*
 * Draws the element tree of a canvas and finds which element a point lands on. Both jobs walk the
 * same hierarchy in opposite orders: DrawNode paints a parent before its children, while
 * RaycastNode asks the last child first, so what is painted last gets the press. Tint, opacity,
 * clip and layout are handed down by value, so one branch does not affect its siblings. Enabled
 * canvases share one list, sorted topmost first, which Register and Unregister keep in step with
 * the engine's render passes.
 */
#include "engine/ui/Canvas.h"

#include "engine/Engine.h"
#include "engine/render/Viewport.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextCache.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiTextureLibrary.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<Canvas*>& active() {
    static std::vector<Canvas*> list;
    return list;
}

// What a node inherits from above. Opacity is kept apart from tint so that a group ignoring its
// parents can replace it without losing the button look.
struct DrawState {
    Color tint = Color::White();  // button looks, multiplied down the tree
    float alpha = 1.0f;           // canvas groups
    bool clipped = false;
    SDL_Rect clip{};
};

// The upright box around an element's rect, in canvas units.
Rect CanvasBox(const ElementLayout& layout) {
    const Rect& r = layout.rect;
    // All four corners are needed, since under rotation any of them can be the extreme one: a 100
    // x 100 rect turned by 45 degrees gives a box about 141 wide.
    Vector2 c[4] = {layout.toCanvas.Apply({r.x, r.y}), layout.toCanvas.Apply({r.xMax(), r.y}),
                    layout.toCanvas.Apply({r.xMax(), r.yMax()}),
                    layout.toCanvas.Apply({r.x, r.yMax()})};
    Vector2 lo = c[0], hi = c[0];
    for (const Vector2& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// A canvas below another draws and takes presses by itself, at its own order.
bool IsNestedCanvas(const GameObject& object, bool isRoot) {
    // The walk starts on an object that itself carries a Canvas; without isRoot it would stop
    // there at once.
    return !isRoot && object.GetComponent<Canvas>() != nullptr;
}

void DrawNode(UiDrawContext& context, GameObject& object, ElementLayout layout, DrawState state,
              bool isRoot = false) {
    if (IsNestedCanvas(object, isRoot)) return;
    // Groups and buttons come first, in a pass of their own, because the masks and graphics below
    // need the final layout and opacity whatever the order of the components. Nested groups of 0.5
    // and 0.5 give 0.25; if the inner one ignores its parents, 0.5.
    for (const auto& c : object.components()) {
        if (c->destroyed() || !c->enabled()) continue;
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get()))
            state.alpha =
                group->ignoreParentGroups() ? group->alpha() : state.alpha * group->alpha();
        if (auto* button = dynamic_cast<Button*>(c.get())) {
            state.tint = state.tint * button->VisualTint();
            float s = button->VisualScale();
            if (s != 1.0f) {
                // Scales about the element's own origin as placed on the canvas, so that point
                // stays put. With the origin at (100, 50) and a scale of 0.95, a point at (200,
                // 50) moves to (195, 50). Children are laid out from this layout and shrink along.
                Vector2 pivot = layout.toCanvas.Apply({0.0f, 0.0f});
                layout.toCanvas = Affine2::Translation(pivot) * Affine2::Trs({}, 0.0f, {s, s}) *
                                  Affine2::Translation(-pivot) * layout.toCanvas;
            }
        }
    }
    if (state.alpha <= 0.0f) return;
    for (const auto& c : object.components()) {
        if (c->destroyed() || !c->enabled()) continue;
        if (dynamic_cast<RectMask*>(c.get())) {
            SDL_Rect box = context.ToPixelRect(CanvasBox(layout));
            // A mask can only narrow the inherited clip. Where the two do not overlap, the width
            // or height comes out as zero or less, and the check below drops the whole subtree.
            if (state.clipped) SDL_IntersectRect(&box, &state.clip, &box);
            state.clipped = true;
            state.clip = box;
        }
    }
    if (state.clipped) {
        if (state.clip.w <= 0 || state.clip.h <= 0) return;
        context.SetClip(&state.clip);
    }
    Color multiplier = state.tint * Color{1.0f, 1.0f, 1.0f, state.alpha};
    for (const auto& c : object.components()) {
        if (c->destroyed() || !c->enabled()) continue;
        if (auto* graphic = dynamic_cast<Graphic*>(c.get()))
            graphic->Draw(context, layout, multiplier);
    }
    const auto& children = object.transform().children();
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject& child = children[i]->gameObject();
        if (!child.activeInHierarchy()) continue;
        DrawNode(context, child, LayoutChild(child, layout), state);
        // A child's mask narrows only its own subtree.
        if (state.clipped)
            context.SetClip(&state.clip);
        else
            context.SetClip(nullptr);
    }
}

// Interactability is not asked here: a disabled-looking button still stops the press from reaching
// what lies beneath it.
bool TakesPresses(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (c->destroyed() || !c->enabled()) continue;
        if (auto* graphic = dynamic_cast<const Graphic*>(c.get());
            graphic && graphic->raycastTarget())
            return true;
        if (dynamic_cast<const Selectable*>(c.get())) return true;
    }
    return false;
}

// Uses the layout without a button's pressed scale, so the area that counts as over the button
// does not shrink while it is held. Opacity plays no part either: a fully faded group still takes
// presses unless its blocksRaycasts is off.
GameObject* RaycastNode(GameObject& object, const ElementLayout& layout, Vector2 point, bool blocks,
                        bool isRoot = false) {
    if (IsNestedCanvas(object, isRoot)) return nullptr;
    bool clipsOut = false;
    for (const auto& c : object.components()) {
        if (c->destroyed() || !c->enabled()) continue;
        if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()))
            blocks = group->ignoreParentGroups() ? group->blocksRaycasts()
                                                 : blocks && group->blocksRaycasts();
        if (dynamic_cast<const RectMask*>(c.get()) && !CanvasBox(layout).Contains(point))
            clipsOut = true;
    }
    // Checked before the children, because a mask cuts off its whole subtree and not just its own
    // element.
    if (clipsOut) return nullptr;
    const auto& children = object.transform().children();
    for (size_t i = children.size(); i-- > 0;) {
        GameObject& child = children[i]->gameObject();
        if (!child.activeInHierarchy()) continue;
        if (GameObject* hit = RaycastNode(child, LayoutChild(child, layout), point, blocks))
            return hit;
    }
    // The blocks flag is tested only here, not on the way down, since a group further below may
    // ignore its parents and take presses again.
    if (blocks && TakesPresses(object) && layout.ContainsCanvasPoint(point)) return &object;
    return nullptr;
}

}  // namespace

Canvas::Canvas() = default;

// Keeps a dangling pointer out of the shared list; harmless after OnDisable, as registered_ is
// then already false.
Canvas::~Canvas() { Unregister(); }

void Canvas::SetSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    if (registered_) {
        // Re-file at the new place.
        Unregister();
        Register();
    }
}

UiTextureLibrary& Canvas::textures() {
    // A shared library wins whenever one is set. The canvas's own is made on first use, and gets
    // the painters only if an engine exists at that moment.
    if (sharedTextures_) return *sharedTextures_;
    if (!ownTextures_) {
        ownTextures_ = std::make_unique<UiTextureLibrary>();
        // The canvas goes with its scene, before the engine's painters.
        if (Engine::HasCurrent()) ownTextures_->SetPainters(&Engine::Current().painters());
    }
    return *ownTextures_;
}

TextCache& Canvas::texts() {
    if (sharedTexts_) return *sharedTexts_;
    if (!ownTexts_) ownTexts_ = std::make_unique<TextCache>();
    return *ownTexts_;
}

void Canvas::Awake() {
    transform().SetLocalPosition({});
    transform().SetLocalAngle(0.0f);
    transform().SetLocalScale(Vector3::One());
}

void Canvas::OnEnable() { Register(); }

void Canvas::OnDisable() { Unregister(); }

void Canvas::Register() {
    if (registered_) return;
    registered_ = true;
    auto& list = active();
    // Goes in front of the first canvas of equal or lower order, so the newcomer tops its equals:
    // 2 added to 5, 2, 0 lands right after the 5. Re-filing through SetSortingOrder counts as
    // arriving anew.
    auto at = std::find_if(list.begin(), list.end(),
                           [this](Canvas* c) { return c->sortingOrder_ <= sortingOrder_; });
    list.insert(at, this);
    if (Engine::HasCurrent()) Engine::Current().AddRenderPass(this);
}

void Canvas::Unregister() {
    if (!registered_) return;
    registered_ = false;
    auto& list = active();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (Engine::HasCurrent()) Engine::Current().RemoveRenderPass(this);
}

void Canvas::Draw(SDL_Renderer* renderer, const Viewport& viewport) {
    if (!renderer || viewport.width <= 0 || viewport.height <= 0) return;
    TextCache& cache = texts();
    cache.BeginFrame();
    UiDrawContext context(renderer, viewport, textures(), cache, vertices_);

    SDL_BlendMode blend;
    SDL_GetRenderDrawBlendMode(renderer, &blend);
    SDL_Rect previousClip;
    SDL_RenderGetClipRect(renderer, &previousClip);
    // Asked separately because the rect alone cannot tell an unclipped renderer from an empty
    // clip.
    bool wasClipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    // Nothing of the canvas shows in the letterbox bars.
    DrawState state;
    // Starting out clipped means every node of this pass inherits a clip, and masks intersect with
    // the canvas area.
    state.clipped = true;
    state.clip = context.ToPixelRect({0.0f, 0.0f, kCanvasWidth, kCanvasHeight});
    context.SetClip(&state.clip);
    DrawNode(context, gameObject(), CanvasRootLayout(), state, true);

    context.SetClip(nullptr);
    SDL_RenderSetClipRect(renderer, wasClipped ? &previousClip : nullptr);
    SDL_SetRenderDrawBlendMode(renderer, blend);
}

GameObject* Canvas::Raycast(Vector2 canvasPoint) const {
    if (!gameObject().activeInHierarchy()) return nullptr;
    return RaycastNode(gameObject(), CanvasRootLayout(), canvasPoint, true, true);
}

Canvas* Canvas::Of(const GameObject& element) {
    for (const GameObject* o = &element; o; o = o->parentObject())
        if (auto* canvas = o->GetComponent<Canvas>()) return canvas;
    return nullptr;
}

// This is the live list, not a copy: enabling, disabling or re-ordering a canvas while looping
// over it invalidates the iterators.
const std::vector<Canvas*>& Canvas::ActiveCanvases() { return active(); }

Vector2 Canvas::ScreenToCanvas(Vector2 screen, const Viewport& viewport) {
    Vector2 n = viewport.ScreenToNormalized(screen);
    // With the 720 x 1280 area, a normalised (0.5, 0.25) becomes (360, 320).
    return {n.x * kCanvasWidth, n.y * kCanvasHeight};
}

Vector2 Canvas::CanvasToScreen(Vector2 canvas, const Viewport& viewport) {
    return viewport.NormalizedToScreen({canvas.x / kCanvasWidth, canvas.y / kCanvasHeight});
}

std::string ElementPath(const GameObject& element) {
    std::string path;
    // Climbs from the element and puts each parent's name in front: "label" becomes "play/label".
    // Siblings of the same name share a path, so it need not be unique.
    for (const GameObject* o = &element; o && !o->GetComponent<Canvas>(); o = o->parentObject())
        path = path.empty() ? o->name() : o->name() + "/" + path;
    return path;
}

}  // namespace engine
