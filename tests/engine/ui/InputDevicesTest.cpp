/*
 * Feeds hand-made SDL events to InputDevices and reads the result from Input, with no window or
 * real device. Events gather between ticks and show as touches, presses and text edits once
 * BeginTick has run, so the tests alternate the two. The move axis takes one more step,
 * devices.Update, before the tick. Held keys, buttons and sticks persist from one event to the
 * next, so a test must send the release or count on the state staying.
 */
#include "engine/input/Input.h"
#include "engine/platform/InputDevices.h"
#include "engine/render/Viewport.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

class InputDevicesTest : public testing::Test {
  public:
    InputDevices devices;
    Input input;
    // The expected positions are worked out from this output size: y is flipped as 1600 - y, and
    // finger coordinates are first multiplied by 1000 and 1600.
    Viewport viewport = Viewport::Letterbox(1000, 1600);

    void Send(const SDL_Event& e) { devices.HandleEvent(e, input, viewport); }
    // Motion and button events lie in different members of the SDL_Event union, so the fields that
    // are set must match the type.
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        Send(e);
    }
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Send(e);
    }
    void Axis(SDL_JoystickID pad, Uint8 axis, float value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = pad;
        e.caxis.axis = axis;
        e.caxis.value = static_cast<Sint16>(value * 32767.0f);
        Send(e);
    }
    void PadButton(SDL_JoystickID pad, Uint8 button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = pad;
        e.cbutton.button = button;
        Send(e);
    }
    void Key(SDL_Scancode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        // Scancodes name a key's place, so the bindings tested here do not depend on the keyboard
        // layout.
        e.key.keysym.scancode = code;
        e.key.repeat = repeat ? 1 : 0;
        Send(e);
    }
    // Runs a whole tick to read the axis, so pending presses and touches are taken up as well. Use
    // devices.moveAxis() where a tick must not pass.
    Vector2 Axis() {
        devices.Update(input);
        input.BeginTick();
        return input.moveAxis();
    }
};

TEST_F(InputDevicesTest, MousePressIsTheFirstFingerInOutputPixelsWithYUp) {
    Mouse(SDL_MOUSEMOTION, 10, 10);  // not held: no touch, no event
    Mouse(SDL_MOUSEBUTTONDOWN, 250, 400);
    input.BeginTick();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, (Vector2{250, 1200}));

    Mouse(SDL_MOUSEMOTION, 300, 500);
    input.BeginTick();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.pointerPosition(), (Vector2{300, 1100}));
    Mouse(SDL_MOUSEBUTTONUP, 300, 500);
    input.BeginTick();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    input.BeginTick();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputDevicesTest, MouseEventsMadeUpFromTouchesAndOtherButtonsAreIgnored) {
    // SDL can also report a finger as a mouse under this id; taking it would count the finger
    // twice.
    Mouse(SDL_MOUSEBUTTONDOWN, 250, 400, SDL_TOUCH_MOUSEID);
    Mouse(SDL_MOUSEBUTTONDOWN, 250, 400, 0, SDL_BUTTON_RIGHT);
    Mouse(SDL_MOUSEBUTTONUP, 250, 400);  // no press of ours to end
    input.BeginTick();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_TRUE(input.appliedEvents().empty());
}

TEST_F(InputDevicesTest, FingersGetSmallIdsAndNormalisedPositionsScaleToTheOutput) {
    Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f);
    Finger(SDL_FINGERDOWN, 42, 0.5f, 1.0f);
    input.BeginTick();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).position, (Vector2{250, 1200}));
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).position, (Vector2{500, 0}));
    Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f);
    // The first tick reports the finger as ended, the second drops it, and its id becomes free.
    input.BeginTick();
    input.BeginTick();
    // The first id is free again for the next finger.
    Finger(SDL_FINGERDOWN, 77, 0.1f, 0.1f);
    input.BeginTick();
    ASSERT_EQ(input.touchCount(), 2);
    // The index is not the id: the newcomer comes second in the list yet holds id 0, as finger 42
    // still has id 1.
    EXPECT_EQ(input.GetTouch(1).fingerId, 0);
}

struct StickCase {
    float x, y;
    Vector2 expected;
};

TEST_F(InputDevicesTest, StickRadialDeadzoneRescaled) {
    // Beyond a length of 0.2 the rest is stretched to cover 0 to 1, so motion starts from zero at
    // the edge without a jump.
    const std::vector<StickCase> cases = {
        {0.0f, 0.0f, {0, 0}},        {0.15f, 0.0f, {0, 0}},  // inside
        {0.12f, 0.12f, {0, 0}},       // inside by length (0.17), though past 0.1 per axis
        {0.6f, 0.0f, {0.5f, 0}},      // (0.6 - 0.2) / 0.8
        {0.0f, -1.0f, {0, 1.0f}},     // SDL's y grows downwards
        {0.6f, -0.8f, {0.6f, 0.8f}},  // full length keeps its direction
    };
    for (const StickCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        // Both axes are sent for each case because the pad's last values persist from the case
        // before.
        Axis(3, SDL_CONTROLLER_AXIS_LEFTX, c.x);
        Axis(3, SDL_CONTROLLER_AXIS_LEFTY, c.y);
        Vector2 a = Axis();
        EXPECT_NEAR(a.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(a.y, c.expected.y, 1e-3f);
    }
}

TEST_F(InputDevicesTest, DpadKeysAndButtonsActions) {
    PadButton(3, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_EQ(Axis(), (Vector2{-1, 0}));
    PadButton(3, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    Key(SDL_SCANCODE_D, true);
    Key(SDL_SCANCODE_UP, true);
    Vector2 diagonal = Axis();
    // Right and up together are scaled to length 1, which is 1 / sqrt 2 each way, so diagonals are
    // no faster.
    EXPECT_NEAR(diagonal.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(diagonal.y, 0.7071f, 1e-3f);
    Key(SDL_SCANCODE_RIGHT, true);  // both right keys held; letting one go keeps moving
    Key(SDL_SCANCODE_D, false);
    Key(SDL_SCANCODE_UP, false);
    EXPECT_EQ(Axis(), (Vector2{1, 0}));

    Key(SDL_SCANCODE_P, true);
    PadButton(3, SDL_CONTROLLER_BUTTON_A, true);
    Key(SDL_SCANCODE_GRAVE, true);
    input.BeginTick();
    EXPECT_TRUE(input.WasPressed(Action::Pause));
    EXPECT_TRUE(input.WasPressed(Action::Special));
    EXPECT_TRUE(input.WasPressed(Action::Console));
    EXPECT_FALSE(input.WasPressed(Action::Fullscreen));
    Key(SDL_SCANCODE_ESCAPE, true, true);  // key repeat presses nothing
    input.BeginTick();
    EXPECT_FALSE(input.WasPressed(Action::Pause));
    PadButton(3, SDL_CONTROLLER_BUTTON_START, true);
    Key(SDL_SCANCODE_F11, true);
    input.BeginTick();
    EXPECT_TRUE(input.WasPressed(Action::Pause));
    EXPECT_TRUE(input.WasPressed(Action::Fullscreen));
    // Escape and the pad's back button are the way back (in play they pause too, as P does).
    Key(SDL_SCANCODE_ESCAPE, false);
    Key(SDL_SCANCODE_ESCAPE, true);
    input.BeginTick();
    EXPECT_TRUE(input.WasPressed(Action::Back));
    EXPECT_FALSE(input.WasPressed(Action::Pause));
    PadButton(3, SDL_CONTROLLER_BUTTON_BACK, true);
    input.BeginTick();
    EXPECT_TRUE(input.WasPressed(Action::Back));
}

TEST_F(InputDevicesTest, PulledOutPadAndLostFocusStopTheShip) {
    Axis(5, SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
    EXPECT_EQ(Axis(), (Vector2{1, 0}));
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 5;
    Send(removed);
    // No centring event came from the pad; its last value of 1 must go with it.
    EXPECT_EQ(Axis(), (Vector2{0, 0}));

    Key(SDL_SCANCODE_A, true);
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    // Starts the touch in a tick of its own, so the focus loss cancels a touch that is already
    // under way.
    input.BeginTick();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Send(focus);
    // Axis() begins the tick in which the cancel shows, so no other is needed before the phase is
    // read.
    EXPECT_EQ(Axis(), (Vector2{0, 0}));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputDevicesTest, AFieldThatAsksForTheKeyboardGetsTextAndEditingKeysInsteadOfMoves) {
    Key(SDL_SCANCODE_RIGHT, true);  // held before typing began: still let go later
    // The request does not outlive the tick: after BeginTick below it is gone, so a field must ask
    // again to keep the keyboard.
    input.RequestTextEntry();
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // The last two bytes are one character in UTF-8; the text must arrive as a single edit,
    // unsplit.
    SDL_strlcpy(typed.text.text, "w\xc3\xa9", sizeof(typed.text.text));
    Send(typed);
    Key(SDL_SCANCODE_W, true);  // SDL sends the key too: it must not steer
    Key(SDL_SCANCODE_BACKSPACE, true);
    Key(SDL_SCANCODE_BACKSPACE, true, true);  // a held backspace keeps erasing
    Key(SDL_SCANCODE_P, true);
    Key(SDL_SCANCODE_SPACE, true);
    Key(SDL_SCANCODE_RETURN, true);
    Key(SDL_SCANCODE_ESCAPE, true);
    // Read from the devices directly, since Axis() would begin a tick and end the text request. W
    // adds no upward part.
    EXPECT_EQ(devices.moveAxis(), (Vector2{1, 0}));
    Key(SDL_SCANCODE_RIGHT, false);
    EXPECT_EQ(devices.moveAxis(), (Vector2{0, 0}));

    input.BeginTick();
    using Kind = TextEdit::Kind;
    std::vector<Kind> kinds;
    for (const TextEdit& e : input.textEdits()) kinds.push_back(e.kind);
    // W, P and Space yield no edit of their own, as typed characters come through text events.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Text, Kind::Backspace, Kind::Backspace, Kind::Submit,
                                        Kind::Cancel}));
    ASSERT_FALSE(input.textEdits().empty());
    EXPECT_EQ(input.textEdits().front().text, "w\xc3\xa9");
    EXPECT_FALSE(input.WasPressed(Action::Pause));
    EXPECT_FALSE(input.WasPressed(Action::Back));
    EXPECT_FALSE(input.WasPressed(Action::Special));

    // Nobody asked in this tick: keys steer and press again, text is not taken.
    EXPECT_FALSE(input.textEntryWanted());
    Send(typed);
    // The same key that was Cancel while typing is Back again now.
    Key(SDL_SCANCODE_ESCAPE, true);
    input.BeginTick();
    EXPECT_TRUE(input.textEdits().empty());
    EXPECT_TRUE(input.WasPressed(Action::Back));
}

}  // namespace
}  // namespace engine
