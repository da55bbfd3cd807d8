#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string_view>

namespace engine {

class GameObject;
class Selectable;

// Turns the first finger (or the mouse) into presses, clicks and drags on the active canvases,
// and keeps the selection. One per scene; the most recently enabled one is current().
//
// Per tick it follows one finger: the first that touches down while none is followed, until it
// lifts. A press goes to the topmost element under it (Canvas::Raycast) and from there up the
// hierarchy: the nearest interactable button takes the press (a click if it is released over the
// button), the nearest interactable scroll view takes a drag once the finger has moved
// dragThreshold reference units (which cancels the click).
//
// Selection: a press on a selectable element (the nearest interactable button or scroll view up
// from what was hit) selects it; a press on anything else, or on nothing, clears the selection.
// The selection outlasts the release until the next press; an element that becomes inactive is
// no longer selected. The game reads it: while an element is selected, a drag does not steer.
//
// The tick's input is applied once, by whichever comes first: this component's per-frame step or
// any query below, so every component sees the same answers in a tick whatever their order.
// Click callbacks run inside that first call.
class EventSystem : public Component {
  public:
    EventSystem();
    ~EventSystem() override;

    static EventSystem* current();

    GameObject* currentSelected();
    // Selects the element's selectable (nullptr, or an element without one, clears).
    void SetSelected(GameObject* element);
    // The followed finger is on an element that takes presses.
    bool IsPointerOverUi();

    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float units) { dragThreshold_ = units; }

    // The topmost element that takes presses under a canvas point, over every active canvas.
    static GameObject* Raycast(Vector2 canvasPoint);
    // The element at a path (ElementPath) under any active canvas; among siblings of the same
    // name an active one is preferred, else the first. nullptr when there is none.
    static GameObject* FindElement(std::string_view path);
    // Presses and releases the element at its centre, through engine::Input like a finger: the
    // press lands in the next tick, the release (and the click) in the one after. Throws
    // std::runtime_error naming the path when the element is missing, inactive, not interactable,
    // lets presses through, or is covered by another element at its centre.
    void Click(std::string_view path);

    // Applies this tick's pointer input if not done yet.
    void Process();

    // Drops every reference to a selectable that is going away.
    static void Forget(const Selectable& selectable);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { Process(); }

  private:
    void Press(Vector2 position);
    void Hold(Vector2 position, bool moved);
    void Release(Vector2 position, bool click);
    void DropInactiveTargets();

    float dragThreshold_ = 10.0f;
    uint64_t processedFrame_ = UINT64_MAX;
    Selectable* selected_ = nullptr;

    bool tracking_ = false;
    int fingerId_ = 0;
    Vector2 pressPosition_;
    Selectable* pressTarget_ = nullptr;
    Selectable* dragTarget_ = nullptr;
    bool dragging_ = false;
    bool pointerOverUi_ = false;
};

}  // namespace engine
