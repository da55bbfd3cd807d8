/*
 * Turns SDL events into the engine's input: pointer events, scrolling, actions, typed text and one
 * movement direction. HandleEvent queues pointer, action and text input at once, but only records
 * held keys, sticks and d-pads. Update then combines that record through moveAxis and starts or
 * stops SDL's text input as the fields ask. The mouse and the touch fingers share one set of ids,
 * with the mouse as 0, so each checks whether the other holds that id. Positions leave here in
 * output pixels with y pointing up.
 */
#include "engine/platform/InputDevices.h"

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Viewport.h"

#include <cmath>
#include <string>

namespace engine {

namespace {

// Mouse positions come in window units with y down, which on a high-density display are not output
// pixels. In an 800x600 window with a 1600x1200 output, (100, 50) becomes (200, 1100). An unknown
// window or one without a size keeps a scale of 1.
Vector2 FromWindow(int x, int y, Uint32 windowId, const Viewport& viewport) {
    float sx = 1.0f, sy = 1.0f;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w > 0 && h > 0) {
            sx = static_cast<float>(viewport.outputWidth) / static_cast<float>(w);
            sy = static_cast<float>(viewport.outputHeight) / static_cast<float>(h);
        }
    }
    return {static_cast<float>(x) * sx,
            static_cast<float>(viewport.outputHeight) - static_cast<float>(y) * sy};
}

// The range is lopsided: -32768 / 32767 is slightly below -1, hence the clamp.
float StickValue(Sint16 value) {
    float v = static_cast<float>(value) / 32767.0f;
    return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
}

// Shortens only what is longer than 1: (1, 1) becomes about (0.71, 0.71), while a half-pushed
// stick keeps its length and so its finer control.
Vector2 ClampLength(Vector2 v) {
    float m = v.Magnitude();
    return m > 1.0f ? v / m : v;
}

}  // namespace

// Both calls need SDL to be still running, so this object has to go before SDL shuts down.
InputDevices::~InputDevices() {
    if (startedTextInput_) SDL_StopTextInput();
    for (Pad& pad : pads_)
        if (pad.controller) SDL_GameControllerClose(pad.controller);
}

// Rescales what lies beyond the dead zone, so movement starts from 0 instead of jumping. With a
// dead zone of 0.2, a length of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. Lengths above 1, as in a
// stick's corners, count as 1. The dead zone must be below 1, since 1 - deadzone is a divisor.
Vector2 InputDevices::ApplyRadialDeadzone(Vector2 stick, float deadzone) {
    float m = stick.Magnitude();
    // The second test matters when the dead zone is 0: a centred stick would otherwise divide by
    // zero below.
    if (m <= deadzone || m <= 0.0f) return {};
    float scaled = (std::fmin(m, 1.0f) - deadzone) / (1.0f - deadzone);
    return stick * (scaled / m);
}

// Finds the id of a finger already down, known by device and finger number together because two
// devices may use the same number. With claim, a new finger takes a free id; while the mouse is
// held it starts at 1, because 0 is taken. Returns -1 for an unknown finger or when no id is free.
int InputDevices::FingerSlot(SDL_TouchID touch, SDL_FingerID finger, bool claim) {
    for (int i = 0; i < kMaxFingers; ++i)
        if (fingers_[i].used && fingers_[i].touch == touch && fingers_[i].finger == finger)
            return i;
    if (!claim) return -1;
    // The lowest free id, so the first finger down is finger 0 like the mouse.
    for (int i = mouseHeld_ ? 1 : 0; i < kMaxFingers; ++i) {
        if (!fingers_[i].used) {
            fingers_[i] = {true, touch, finger};
            return i;
        }
    }
    return -1;
}

// Finds a pad by SDL's instance id. With claim it takes a free slot, so input that arrives before
// the pad is opened is still recorded. Null when unknown or when all slots are taken; the pointer
// leads into pads_ itself.
InputDevices::Pad* InputDevices::FindPad(SDL_JoystickID id, bool claim) {
    for (Pad& pad : pads_)
        if (pad.used && pad.id == id) return &pad;
    if (!claim) return nullptr;
    for (Pad& pad : pads_) {
        if (!pad.used) {
            // Clears the stick and buttons, so nothing held on an earlier pad carries over to this
            // one.
            pad = {};
            pad.used = true;
            pad.id = id;
            return &pad;
        }
    }
    return nullptr;
}

// Lets go of the mouse and the keys. The mouse ends with Cancel at its last known place, not with
// Up; with mouseHeld_ cleared, a button release that still arrives later is ignored.
void InputDevices::ReleaseAll(Input& input) {
    if (mouseHeld_) {
        input.Queue({Input::EventType::Cancel, 0, mousePosition_});
        mouseHeld_ = false;
    }
    for (unsigned& k : keys_) k = 0;
}

void InputDevices::HandleEvent(const SDL_Event& event, Input& input, const Viewport& viewport) {
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            int id = FingerSlot(f.touchId, f.fingerId, event.type == SDL_FINGERDOWN);
            // A finger that found no id when it went down stays ignored: its moves and its release
            // find none either.
            if (id < 0) return;
            // Touch positions run from 0 to 1 with y down. On a 1600x1200 output, (0.25, 0.25)
            // becomes (400, 900).
            Vector2 p{f.x * static_cast<float>(viewport.outputWidth),
                      (1.0f - f.y) * static_cast<float>(viewport.outputHeight)};
            Input::EventType type = event.type == SDL_FINGERDOWN ? Input::EventType::Down
                                    : event.type == SDL_FINGERUP ? Input::EventType::Up
                                                                 : Input::EventType::Move;
            input.Queue({type, id, p});
            // Freed only after the event is queued under this id; the next finger down may get the
            // same id.
            if (type == Input::EventType::Up) fingers_[id].used = false;
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& b = event.button;
            // SDL also reports touches as mouse events under this id; taking them would count one
            // touch twice.
            if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // Finger 0 may be a real finger on a touch screen; the mouse then waits.
            if (down && (mouseHeld_ || fingers_[0].used)) return;
            // Drops the release of a press that was refused above or already cancelled by
            // ReleaseAll, so no Up goes out without its Down.
            if (!down && !mouseHeld_) return;
            mousePosition_ = FromWindow(b.x, b.y, b.windowID, viewport);
            mouseHeld_ = down;
            input.Queue({down ? Input::EventType::Down : Input::EventType::Up, 0, mousePosition_});
            return;
        }
        case SDL_MOUSEMOTION: {
            const SDL_MouseMotionEvent& m = event.motion;
            // Without the button held there is nothing to drag, so plain hovering is not reported.
            if (m.which == SDL_TOUCH_MOUSEID || !mouseHeld_) return;
            mousePosition_ = FromWindow(m.x, m.y, m.windowID, viewport);
            input.Queue({Input::EventType::Move, 0, mousePosition_});
            return;
        }
        case SDL_MOUSEWHEEL: {
            const SDL_MouseWheelEvent& w = event.wheel;
            if (w.which == SDL_TOUCH_MOUSEID) return;
            // With a flipped ("natural") wheel SDL gives the opposite signs; turning them back
            // makes both settings scroll alike here.
            const float flip = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            int x = 0, y = 0;
            // The wheel's place is not taken from the event but asked from SDL, in window units
            // like the other mouse positions.
            SDL_GetMouseState(&x, &y);
            input.Scroll({static_cast<float>(w.x) * flip, static_cast<float>(w.y) * flip},
                         FromWindow(x, y, w.windowID, viewport));
            return;
        }
        case SDL_TEXTINPUT:
            if (input.textEntryWanted()) input.QueueText(event.text.text);
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = event.type == SDL_KEYDOWN;
            // A text field has the keyboard: keys type and edit; none moves or presses. Releases
            // still count, so a direction held when typing began is let go.
            if (down && input.textEntryWanted()) {
                HandleTextKey(event.key, input);
                return;
            }
            // Each direction keeps one bit per key, so two keys can hold it together. With Left
            // (1) and A (2) down the mask is 3; letting A go leaves 1, and the direction stays
            // held.
            auto hold = [&](Direction d, unsigned bit) {
                keys_[d] = down ? (keys_[d] | bit) : (keys_[d] & ~bit);
            };
            // Scancodes name places on the keyboard, not letters, so W, A, S and D keep their
            // shape on other layouts.
            switch (event.key.keysym.scancode) {
                case SDL_SCANCODE_LEFT:
                    hold(kLeft, 1);
                    break;
                case SDL_SCANCODE_A:
                    hold(kLeft, 2);
                    break;
                case SDL_SCANCODE_RIGHT:
                    hold(kRight, 1);
                    break;
                case SDL_SCANCODE_D:
                    hold(kRight, 2);
                    break;
                case SDL_SCANCODE_UP:
                    hold(kUp, 1);
                    break;
                case SDL_SCANCODE_W:
                    hold(kUp, 2);
                    break;
                case SDL_SCANCODE_DOWN:
                    hold(kDown, 1);
                    break;
                case SDL_SCANCODE_S:
                    hold(kDown, 2);
                    break;
                default:
                    break;
            }
            // Actions fire once per press. Without the repeat test, a held key would trigger its
            // action again and again; for the directions above a repeat only sets the same bit.
            if (!down || event.key.repeat) return;
            switch (event.key.keysym.scancode) {
                case SDL_SCANCODE_ESCAPE:
                case SDL_SCANCODE_AC_BACK:
                    input.PressAction(Action::Back);
                    break;
                case SDL_SCANCODE_P:
                    input.PressAction(Action::Pause);
                    break;
                case SDL_SCANCODE_SPACE:
                    input.PressAction(Action::Special);
                    break;
                case SDL_SCANCODE_GRAVE:
                    input.PressAction(Action::Console);
                    break;
                case SDL_SCANCODE_F11:
                    input.PressAction(Action::Fullscreen);
                    break;
                default:
                    break;
            }
            return;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
            if (!controller) {
                Log::Warning(std::string("gamepad not opened: ") + SDL_GetError());
                return;
            }
            // An added event carries a device index, while the removal, axis and button events
            // carry the instance id. The slot must be filed under the latter to be found again.
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            Pad* pad = FindPad(id, true);
            // SDL counts how often a controller is opened, so closing the second opening leaves
            // the one kept in the slot working.
            if (!pad || pad->controller) {
                // Already open (SDL reports pads present at start-up too) or no room.
                SDL_GameControllerClose(controller);
                return;
            }
            pad->controller = controller;
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            // No claim here, so removing an unknown pad does not take up a slot. The controller
            // may be null when the slot was claimed by an axis or button event alone.
            if (Pad* pad = FindPad(event.cdevice.which, false)) {
                if (pad->controller) SDL_GameControllerClose(pad->controller);
                *pad = {};
            }
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            Pad* pad = FindPad(event.caxis.which, true);
            if (!pad) return;
            // Stored raw: the dead zone needs both axes at once and is applied in moveAxis.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                pad->stick.x = StickValue(event.caxis.value);
            // SDL's stick has positive y pointing down; the sign is turned so that up is positive,
            // as for the keys and the d-pad.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                pad->stick.y = -StickValue(event.caxis.value);
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Pad* pad = FindPad(event.cbutton.which, true);
            if (!pad) return;
            // The d-pad is stored as held or not for moveAxis, while the other buttons act on the
            // press alone.
            bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            switch (event.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    pad->left = down;
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                    pad->right = down;
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP:
                    pad->up = down;
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                    pad->down = down;
                    break;
                case SDL_CONTROLLER_BUTTON_START:
                    if (down) input.PressAction(Action::Pause);
                    break;
                case SDL_CONTROLLER_BUTTON_A:
                    if (down) input.PressAction(Action::Special);
                    break;
                case SDL_CONTROLLER_BUTTON_BACK:
                case SDL_CONTROLLER_BUTTON_B:
                    if (down) input.PressAction(Action::Back);
                    break;
                default:
                    break;
            }
            return;
        }
        case SDL_WINDOWEVENT:
            // Keys and buttons released while the window is away never report their release.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll(input);
            return;
        default:
            return;
    }
}

// Adds up keys, sticks and d-pads, then limits the sum to length 1, so using several devices is no
// faster than one. Right and Up give (0.71, 0.71); a d-pad held right makes it (1.71, 0.71), which
// is cut to about (0.92, 0.38).
Vector2 InputDevices::moveAxis() const {
    // Opposite keys held together cancel out to 0.
    auto held = [this](Direction d) { return keys_[d] != 0 ? 1.0f : 0.0f; };
    Vector2 axis = ClampLength({held(kRight) - held(kLeft), held(kUp) - held(kDown)});
    for (const Pad& pad : pads_) {
        if (!pad.used) continue;
        axis += ApplyRadialDeadzone(pad.stick);
        axis += Vector2{(pad.right ? 1.0f : 0.0f) - (pad.left ? 1.0f : 0.0f),
                        (pad.up ? 1.0f : 0.0f) - (pad.down ? 1.0f : 0.0f)};
    }
    return ClampLength(axis);
}

// Handles only the editing keys; the characters themselves arrive as SDL_TEXTINPUT events.
// Backspace may repeat while held, but Submit, Cancel and Fullscreen count once per press.
void InputDevices::HandleTextKey(const SDL_KeyboardEvent& key, Input& input) {
    switch (key.keysym.scancode) {
        case SDL_SCANCODE_BACKSPACE:
            input.QueueTextKey(TextEdit::Kind::Backspace);
            break;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            if (!key.repeat) input.QueueTextKey(TextEdit::Kind::Submit);
            break;
        case SDL_SCANCODE_ESCAPE:
            if (!key.repeat) input.QueueTextKey(TextEdit::Kind::Cancel);
            break;
        case SDL_SCANCODE_F11:
            if (!key.repeat) input.PressAction(Action::Fullscreen);
            break;
        default:
            break;
    }
}

// Takes the held state as HandleEvent has left it, so an event handled after this call changes the
// movement only at the next one.
void InputDevices::Update(Input& input) {
    input.SetMoveAxis(moveAxis());
    // SDL's text events (and the on-screen keyboard) follow the fields' wish. Text input is
    // stopped only when this started it, so a console that asked for it keeps it.
    const bool wanted = input.textEntryWanted();
    if (wanted && !SDL_IsTextInputActive()) {
        SDL_StartTextInput();
        startedTextInput_ = true;
    } else if (!wanted && startedTextInput_) {
        SDL_StopTextInput();
        startedTextInput_ = false;
    }
}

}  // namespace engine
