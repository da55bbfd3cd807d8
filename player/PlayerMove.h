#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

class PlayerController;

// Moves the ship with the first finger on the screen. The ship keeps the offset it had from the
// finger when the touch began, so it never jumps under the finger and a drag that starts
// anywhere moves it; it follows in the same frame, with no smoothing.
//
// Desktop players steer with the arrows, WASD or a gamepad stick instead, at about the pace of
// a quick drag; that never changes what a finger does.
class PlayerMove : public engine::Component {
public:
    static constexpr float kMinX = -3.5f;
    static constexpr float kMaxX = 3.5f;
    static constexpr float kMinY = -6.2f;
    static constexpr float kMaxY = 6.0f;

    // Units per second at full stick or a held key.
    float keyboardSpeed = 9.0f;

    // A drag began on this touch and may move the ship.
    bool isMoved = false;
    // The finger's point in play-field units, last move.
    engine::Vector2 target;
    // Ship position minus finger point, taken when the touch began.
    engine::Vector2 posDelta;

    static engine::Vector3 Clamp(engine::Vector2 position);

protected:
    // Every frame: the first touch, then the desktop axis.
    void Update() override;

private:
    void FollowTouch(PlayerController& ship);
    void FollowAxis(PlayerController& ship);

    bool axisHeld_ = false;
};
