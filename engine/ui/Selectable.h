#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class EventSystem;

// An element the player presses or drags: a button or a scroll view. Pressing one selects it
// (see EventSystem). The event system calls the pointer hooks below; positions are in canvas
// units.
class Selectable : public Component {
  public:
    ~Selectable() override;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Interactable, active and enabled, and allowed by every canvas group above.
    bool IsInteractable() const;

  protected:
    friend class EventSystem;

    // Which gestures this element takes: presses that may end in a click, and drags.
    virtual bool WantsPress() const { return false; }
    virtual bool WantsDrag() const { return false; }

    // A press began on this element (or on an element inside it).
    virtual void OnPointerDown(Vector2 /*position*/) {}
    // Each frame of the press: whether the pointer is over this element.
    virtual void OnPointerOver(bool /*inside*/) {}
    // The press ended, with or without a click (a click follows when it ended inside), or was
    // taken over by a drag.
    virtual void OnPointerUp() {}
    virtual void OnPointerClick() {}

    // A press began inside this drag taker; a drag may follow.
    virtual void OnInitializePotentialDrag() {}
    virtual void OnBeginDrag(Vector2 /*position*/) {}
    virtual void OnDrag(Vector2 /*position*/) {}
    virtual void OnEndDrag(Vector2 /*position*/) {}

  private:
    bool interactable_ = true;
};

}  // namespace engine
