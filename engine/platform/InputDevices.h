#pragma once

#include "engine/math/Vector.h"

#include <SDL.h>

#include <array>

namespace engine {

class Input;
struct Viewport;

// Turns SDL's events into the engine's input. Fingers and the mouse become touches in output
// pixels (origin bottom left, +y up); the mouse is the first finger (id 0) while its left button
// is held, and the mouse events SDL makes up from touches are ignored so a finger is never seen
// twice. Arrows or WASD, the gamepads' left sticks and d-pads make the move axis; Escape or P and
// a gamepad's Start press Pause, Space and a gamepad's A press Special, the backquote key
// Console, F11 Fullscreen. Gamepads are opened when plugged in (the platform initialises
// SDL_INIT_GAMECONTROLLER) and closed when pulled out or when this is destroyed.
//
// While a text field asks for the keyboard (Input::textEntryWanted), SDL's text input is on:
// typed text and Backspace, Enter and Escape go to the field (Input::QueueText, QueueTextKey),
// and no key moves the ship or presses an action (F11 still toggles fullscreen).
//
// The renderer is expected to draw in output pixels: mouse positions are scaled from window
// points to output pixels by the window's size, so high-density displays line up.
class InputDevices {
  public:
    static constexpr float kStickDeadzone = 0.2f;
    static constexpr int kMaxFingers = 10;
    static constexpr int kMaxPads = 4;

    InputDevices() = default;
    ~InputDevices();
    InputDevices(const InputDevices&) = delete;
    InputDevices& operator=(const InputDevices&) = delete;

    void HandleEvent(const SDL_Event& event, Input& input, const Viewport& viewport);
    // Pushes the current move axis and turns SDL's text input on or off as the fields want;
    // once per frame, before the ticks.
    void Update(Input& input);

    // Keyboard, sticks and d-pads together, each axis -1..1, no longer than 1.
    Vector2 moveAxis() const;

    // A stick inside the deadzone reads 0; beyond it the length is rescaled from deadzone..1 to
    // 0..1 with the direction kept.
    static Vector2 ApplyRadialDeadzone(Vector2 stick, float deadzone = kStickDeadzone);

  private:
    struct Finger {
        bool used = false;
        SDL_TouchID touch = 0;
        SDL_FingerID finger = 0;
    };
    struct Pad {
        bool used = false;
        SDL_JoystickID id = -1;
        SDL_GameController* controller = nullptr;
        Vector2 stick;  // -1..1, +y up
        bool left = false, right = false, up = false, down = false;
    };
    enum Direction { kLeft, kRight, kUp, kDown };

    int FingerSlot(SDL_TouchID touch, SDL_FingerID finger, bool claim);
    void HandleTextKey(const SDL_KeyboardEvent& key, Input& input);
    Pad* FindPad(SDL_JoystickID id, bool claim);
    void ReleaseAll(Input& input);

    std::array<Finger, kMaxFingers> fingers_{};
    std::array<Pad, kMaxPads> pads_{};
    bool mouseHeld_ = false;
    bool startedTextInput_ = false;
    Vector2 mousePosition_;
    unsigned keys_[4] = {};  // per direction: bit 0 an arrow key, bit 1 a letter key
};

}  // namespace engine
