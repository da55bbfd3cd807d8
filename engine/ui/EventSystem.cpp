/*
 * Turns one finger's touch into press, drag, click and selection calls on Selectable components,
 * and can queue such a touch itself. Once per frame, Process drops unusable targets, picks the
 * finger to follow and hands its phase to Press, Hold or Release, which share the tracking, target
 * and drag fields. Handlers are found by raycasting and then walking up from the hit to its
 * canvas. Targets are raw pointers, so Forget must run before a selectable's memory goes away.
 */
#include "engine/ui/EventSystem.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

namespace {

// Holds disabled systems too: OnDisable leaves selected_ in place, so Forget must be able to reach
// them.
std::vector<EventSystem*>& everySystem() {
    static std::vector<EventSystem*> list;
    return list;
}

std::vector<EventSystem*>& enabledSystems() {
    static std::vector<EventSystem*> list;
    return list;
}

bool Usable(const Selectable* s) { return s && !s->destroyed() && s->isActiveAndEnabled(); }

// The element itself or anything below it counts, so a hit on a label inside a button is a hit on
// the button. A null hit gives false.
bool IsInside(const GameObject* hit, const GameObject& element) {
    for (const GameObject* o = hit; o; o = o->parentObject())
        if (o == &element) return true;
    return false;
}

// Whether a canvas group at or above the element lets presses through it.
bool PassedThrough(const GameObject& element) {
    for (const GameObject* o = &element; o; o = o->parentObject()) {
        const auto* group = o->GetComponent<CanvasGroup>();
        if (group && group->enabled()) {
            // Tested before ignoreParentGroups, so a group with both settings still lets presses
            // through; that flag only shields it from the groups above.
            if (!group->blocksRaycasts()) return true;
            if (group->ignoreParentGroups()) return false;
        }
        if (o->GetComponent<Canvas>()) break;
    }
    return false;
}

}  // namespace

EventSystem::EventSystem() { everySystem().push_back(this); }

EventSystem::~EventSystem() {
    auto drop = [this](std::vector<EventSystem*>& list) {
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    };
    drop(everySystem());
    drop(enabledSystems());
}

EventSystem* EventSystem::current() {
    auto& list = enabledSystems();
    return list.empty() ? nullptr : list.back();
}

void EventSystem::OnEnable() { enabledSystems().push_back(this); }

// The system leaves the enabled list before Release runs, so callbacks fired from there no longer
// get it from current(). The selection is kept.
void EventSystem::OnDisable() {
    auto& list = enabledSystems();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // A finger followed into the disable is let go without a click.
    if (tracking_) Release(pressPosition_, false);
    pointerOverUi_ = false;
}

void EventSystem::Forget(const Selectable& selectable) {
    for (EventSystem* system : everySystem()) {
        if (system->selected_ == &selectable) system->selected_ = nullptr;
        if (system->pressTarget_ == &selectable) system->pressTarget_ = nullptr;
        if (system->dragTarget_ == &selectable) system->dragTarget_ = nullptr;
    }
}

// The second check is needed although Process has just dropped inactive targets: a callback, or
// code that ran since this frame's processing, may have deactivated the element.
GameObject* EventSystem::currentSelected() {
    Process();
    if (selected_ && !Usable(selected_)) selected_ = nullptr;
    return selected_ ? &selected_->gameObject() : nullptr;
}

// Does not call Process first, so a press still waiting in this frame replaces this selection when
// it is applied.
void EventSystem::SetSelected(GameObject* element) {
    selected_ = element ? element->GetComponent<Selectable>() : nullptr;
}

bool EventSystem::IsPointerOverUi() {
    Process();
    return pointerOverUi_;
}

GameObject* EventSystem::Raycast(Vector2 canvasPoint) {
    for (Canvas* canvas : Canvas::ActiveCanvases())
        if (GameObject* hit = canvas->Raycast(canvasPoint)) return hit;
    return nullptr;
}

void EventSystem::Process() {
    if (destroyed() || !isActiveAndEnabled()) return;
    uint64_t frame = engine().time().frameCount();
    if (frame == processedFrame_) return;
    // Marked before any work, so a callback that queries this system during processing returns
    // here at once instead of applying the same touch twice. The initial UINT64_MAX lets frame 0
    // through.
    processedFrame_ = frame;
    DropInactiveTargets();
    pointerOverUi_ = false;

    const Input& input = engine().input();
    const Viewport& viewport = engine().viewport();
    const Touch* touch = nullptr;
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& t = input.GetTouch(i);
        // While a finger is followed only its id matches, so further fingers are ignored.
        // Otherwise only a fresh touch-down starts a gesture; a finger already resting on the
        // screen does not.
        if (tracking_ ? t.fingerId == fingerId_ : t.phase == TouchPhase::Began) {
            touch = &t;
            break;
        }
    }
    if (!touch) {
        // The followed finger vanished without an end (input cleared): let it go, no click.
        if (tracking_) Release(pressPosition_, false);
        return;
    }
    // A viewport without area cannot be mapped to canvas units. The gesture fields stay as they
    // are, and a finger that ends meanwhile is released by the branch above once it is no longer
    // listed.
    if (viewport.width <= 0 || viewport.height <= 0) return;
    Vector2 position = Canvas::ScreenToCanvas(touch->position, viewport);
    pointerOverUi_ = Raycast(position) != nullptr;
    switch (touch->phase) {
        case TouchPhase::Began:
            tracking_ = true;
            fingerId_ = touch->fingerId;
            Press(position);
            break;
        case TouchPhase::Moved:
            Hold(position, true);
            break;
        case TouchPhase::Stationary:
            Hold(position, false);
            break;
        case TouchPhase::Ended:
            // The lift may come with movement not seen yet. Running Hold first lets that last step
            // pass the drag threshold and so cancel the click before Release decides on it.
            Hold(position, true);
            Release(position, true);
            break;
        case TouchPhase::Canceled:
            Release(position, false);
            break;
    }
}

// Collects three receivers in one walk, each the nearest that qualifies, so a press on a button
// inside a scroll view can give the button the press and the scroll view the drag. The fields are
// set before any callback runs.
void EventSystem::Press(Vector2 position) {
    pressPosition_ = position;
    dragging_ = false;
    Selectable* select = nullptr;
    Selectable* press = nullptr;
    Selectable* drag = nullptr;
    for (GameObject* o = Raycast(position); o; o = o->parentObject()) {
        for (const auto& c : o->components()) {
            auto* s = dynamic_cast<Selectable*>(c.get());
            if (!Usable(s) || !s->IsInteractable()) continue;
            if (!select) select = s;
            if (!press && s->WantsPress()) press = s;
            if (!drag && s->WantsDrag()) drag = s;
        }
        // Checked after the components, so a selectable on the canvas object itself can still be
        // chosen.
        if (o->GetComponent<Canvas>()) break;
    }
    selected_ = select;
    pressTarget_ = press;
    dragTarget_ = drag;
    if (press) press->OnPointerDown(position);
    if (drag) drag->OnInitializePotentialDrag();
}

void EventSystem::Hold(Vector2 position, bool moved) {
    if (pressTarget_)
        pressTarget_->OnPointerOver(IsInside(Raycast(position), pressTarget_->gameObject()));
    // Distance is measured from the press point, not from the last position. With a threshold of
    // 10, a press at (100, 100) held at (106, 108) has moved exactly 10 and starts the drag.
    if (!dragging_ && dragTarget_ && (position - pressPosition_).Magnitude() >= dragThreshold_) {
        dragging_ = true;
        dragTarget_->OnBeginDrag(position);
        // The drag takes the gesture over: no click any more.
        if (pressTarget_) {
            Selectable* pressed = pressTarget_;
            // Cleared before the call, so Release later finds no press target and sends neither a
            // second OnPointerUp nor a click.
            pressTarget_ = nullptr;
            pressed->OnPointerUp();
        }
    }
    // The frame that begins a drag also gets its first OnDrag if the finger moved. The target is
    // tested again because the callbacks above may have led to Forget.
    if (dragging_ && moved && dragTarget_) dragTarget_->OnDrag(position);
}

void EventSystem::Release(Vector2 position, bool click) {
    Selectable* press = pressTarget_;
    Selectable* drag = dragging_ ? dragTarget_ : nullptr;
    // All gesture state is copied and reset before the callbacks, so code they run sees no gesture
    // in progress.
    tracking_ = false;
    dragging_ = false;
    pressTarget_ = nullptr;
    dragTarget_ = nullptr;
    if (drag) drag->OnEndDrag(position);
    if (!press) return;
    bool inside = IsInside(Raycast(position), press->gameObject());
    press->OnPointerUp();
    // Checked after OnPointerUp, which may itself have disabled the element. A click needs a real
    // lift, the finger still over the element, and an element that can still take it.
    if (click && inside && Usable(press) && press->IsInteractable()) press->OnPointerClick();
}

// Targets are dropped without OnPointerUp or OnEndDrag. The finger stays followed, so its
// remaining phases simply reach no one.
void EventSystem::DropInactiveTargets() {
    if (selected_ && !Usable(selected_)) selected_ = nullptr;
    if (pressTarget_ && !Usable(pressTarget_)) pressTarget_ = nullptr;
    if (dragTarget_ && !Usable(dragTarget_)) dragTarget_ = nullptr;
}

// The path starts below the canvas: "Menu/Play" looks for Menu among the canvas object's children,
// then Play among Menu's. The choice at each level is final for that canvas; a failed step moves
// on to the next canvas, not to another sibling of the same name.
GameObject* EventSystem::FindElement(std::string_view path) {
    if (path.empty()) return nullptr;
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        GameObject* node = &canvas->gameObject();
        std::string_view rest = path;
        while (node) {
            size_t slash = rest.find('/');
            std::string_view name = rest.substr(0, slash);
            GameObject* match = nullptr;
            for (Transform* child : node->transform().children()) {
                GameObject& o = child->gameObject();
                if (o.destroyed() || o.name() != name) continue;
                if (o.activeSelf()) {
                    match = &o;
                    break;
                }
                // Remembers the first inactive match but keeps looking for an active one.
                if (!match) match = &o;
            }
            node = match;
            if (slash == std::string_view::npos) break;
            rest = rest.substr(slash + 1);
        }
        if (node) return node;
    }
    return nullptr;
}

void EventSystem::Click(std::string_view path) {
    // Always throws, so the code after each check can rely on it. Nothing is queued until every
    // check has passed.
    auto fail = [&](const std::string& why) {
        throw std::runtime_error("user-interface click on '" + std::string(path) + "': " + why);
    };
    GameObject* element = FindElement(path);
    if (!element) fail("no such element on an active canvas");
    if (!element->activeInHierarchy()) fail("the element is inactive");
    for (const GameObject* o = element; o; o = o->parentObject()) {
        if (const auto* s = o->GetComponent<Selectable>()) {
            if (!s->IsInteractable()) fail("the element is not interactable");
            break;
        }
        if (o->GetComponent<Canvas>()) break;
    }
    // Comes before the raycast so the error names the group rather than whatever lies behind the
    // element.
    if (PassedThrough(*element)) fail("a canvas group lets presses through it");
    Vector2 centre = LayoutInCanvas(*element).CanvasCenter();
    GameObject* hit = Raycast(centre);
    if (!hit) fail("nothing at its centre takes a press");
    if (!IsInside(hit, *element)) fail("covered at its centre by '" + ElementPath(*hit) + "'");

    // Process maps screen positions back to canvas units, so the queued events must carry screen
    // coordinates.
    Vector2 screen = Canvas::CanvasToScreen(centre, engine().viewport());
    Input& input = engine().input();
    input.Queue({Input::EventType::Down, 0, screen});
    input.Queue({Input::EventType::Up, 0, screen});
}

}  // namespace engine
