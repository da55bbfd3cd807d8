#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger in the current frame. Positions are screen pixels of the window (origin bottom
// left, +y up), as the camera's screen-to-world conversion expects.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

// Desktop controls beyond touch: the keyboard and the gamepad move the ship and press buttons.
// Back is the way out of a screen (Escape, the gamepad's back button); in play it pauses.
enum class Action { Pause, Special, Console, Fullscreen, Back, Count };

// What the keyboard gives a text field that has asked for it: typed text (UTF-8) or an editing
// key.
struct TextEdit {
    enum class Kind : uint8_t { Text, Backspace, Submit, Cancel };
    Kind kind = Kind::Text;
    std::string text;  // for Text only
};

// Touch, pointer and desktop actions. The platform (or a script, or a replay) queues raw events;
// the engine applies them at the start of each tick, so every frame sees a stable state.
class Input {
public:
    enum class EventType : uint8_t { Down, Move, Up, Cancel };
    struct Event {
        EventType type = EventType::Down;
        int fingerId = 0;
        Vector2 position;
    };

    void Queue(const Event& event) { queued_.push_back(event); }
    void SetMoveAxis(Vector2 axis) { pendingAxis_ = axis; }
    void PressAction(Action action) { pendingPressed_[static_cast<int>(action)] = true; }
    // A turn of the mouse wheel (notches; +y away from the player, +x to the right) with the
    // pointer at a screen position. Turns within one frame add up.
    void Scroll(Vector2 notches, Vector2 position) {
        pendingWheel_ += notches;
        pendingWheelAt_ = position;
    }

    // Applies queued events: one frame's worth of touch phases.
    void BeginTick();
    void Clear();

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    // The last known position of the first finger or the mouse.
    Vector2 pointerPosition() const { return pointer_; }
    bool pointerDown() const { return !touches_.empty(); }

    // Keyboard or gamepad stick, each axis from -1 to 1, deadzone applied by the platform.
    Vector2 moveAxis() const { return axis_; }
    // Pressed during this frame.
    bool WasPressed(Action action) const { return pressed_[static_cast<int>(action)]; }

    // The wheel's turn during this frame, and where the pointer was.
    Vector2 wheel() const { return wheel_; }
    Vector2 wheelPosition() const { return wheelAt_; }

    // Events applied in the current tick (recorded by replays).
    const std::vector<Event>& appliedEvents() const { return applied_; }

    // Text entry. A focused text field asks for the keyboard every tick it wants it; between
    // ticks the platform then turns keys into text and editing keys instead of moves and
    // actions (and shows the on-screen keyboard where there is one). What is queued reaches the
    // next tick's textEdits(), in order; a tick's edits no field reads are gone after it.
    void RequestTextEntry() { textEntryWanted_ = true; }
    bool textEntryWanted() const { return textEntryWanted_; }
    void QueueText(std::string_view utf8);
    void QueueTextKey(TextEdit::Kind key);
    const std::vector<TextEdit>& textEdits() const { return textEdits_; }

private:
    std::vector<Touch> touches_;
    std::vector<Event> queued_;
    std::vector<Event> deferred_;
    std::vector<Event> applied_;
    std::vector<Event> scratch_;
    Vector2 pointer_;
    Vector2 axis_, pendingAxis_;
    Vector2 wheel_, pendingWheel_, wheelAt_, pendingWheelAt_;
    bool pressed_[static_cast<int>(Action::Count)] = {};
    bool pendingPressed_[static_cast<int>(Action::Count)] = {};
    std::vector<TextEdit> textEdits_;
    std::vector<TextEdit> queuedTextEdits_;
    bool textEntryWanted_ = false;
};

}  // namespace engine
