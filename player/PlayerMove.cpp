/*
 * Steers the ship each frame, first by touch and then by the movement axis, so an axis push adds
 * to the position a drag has just set. Nothing moves while time is stopped or before the
 * controller's _init is true. Both paths end in the same clamp to the play field, and both may ask
 * for the delayed fire start while _isAttack is false.
 */
#include "player/PlayerMove.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "player/PlayerController.h"

namespace {

// The play-field point under a screen position, through the main camera.
bool ToField(engine::Vector2 screen, engine::Vector2& field) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    field = {world.x, world.y};
    return true;
}

bool UiSelected() {
    engine::EventSystem* events = engine::EventSystem::current();
    return events && events->currentSelected();
}

}  // namespace

engine::Vector3 PlayerMove::Clamp(engine::Vector2 position) {
    return {std::clamp(position.x, kMinX, kMaxX), std::clamp(position.y, kMinY, kMaxY), 0.0f};
}

void PlayerMove::Update() {
    if (engine().time().timeScale() == 0.0f) return;
    PlayerController& ship = *PlayerController::instance();
    if (!ship._init) return;
    FollowTouch(ship);
    FollowAxis(ship);
}

void PlayerMove::FollowTouch(PlayerController& ship) {
    const engine::Input& input = engine().input();
    if (input.touchCount() == 0) return;
    const engine::Touch& touch = input.GetTouch(0);
    switch (touch.phase) {
        case engine::TouchPhase::Began: {
            engine::Vector2 finger;
            if (!ToField(input.pointerPosition(), finger)) return;
            const engine::Vector3 at = transform().position();
            // With the ship at (1, -4) and the finger at (0, -5) this is (1, 1); dragging to (3,
            // -5) then gives (4, -4), clamped to (3.5, -4).
            posDelta = {at.x - finger.x, at.y - finger.y};
            isMoved = true;
            if (!PlayerController::_isAttack) ship.SetAttack();
            break;
        }
        case engine::TouchPhase::Moved:
            // A touch whose start found no camera has no fresh offset, and a selected UI element
            // holds the ship still.
            if (!isMoved || UiSelected()) return;
            if (!ToField(touch.position, target)) return;
            transform().SetPosition(Clamp({target.x + posDelta.x, target.y + posDelta.y}));
            break;
        case engine::TouchPhase::Ended:
            isMoved = false;
            break;
        case engine::TouchPhase::Stationary:
        case engine::TouchPhase::Canceled:
            break;
    }
}

void PlayerMove::FollowAxis(PlayerController& ship) {
    const engine::Vector2 axis = engine().input().moveAxis();
    const bool held = axis.x != 0.0f || axis.y != 0.0f;
    // Pressing a direction is the desktop's touch down: it asks for the delayed fire start too.
    if (held && !axisHeld_ && !PlayerController::_isAttack) ship.SetAttack();
    // Stored before the early return so that a release re-arms the press check; holding on does
    // not ask for fire again.
    axisHeld_ = held;
    if (!held) return;
    const float step = keyboardSpeed * engine().time().deltaTime();
    const engine::Vector3 at = transform().position();
    transform().SetPosition(Clamp({at.x + axis.x * step, at.y + axis.y * step}));
}
