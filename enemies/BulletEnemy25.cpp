/*
 * Fans shots about the line to the ship, id 2 going straight at it, then bends each path after
 * every move.
 */
#include "enemies/BulletEnemy25.h"

#include "engine/scene/Transform.h"

void BulletEnemy25::Init1(engine::Vector3 position, int id, bool left) {
    deltaRotate = left ? -1 : 1;
    StartAt(position, id);
    Aim(ShipPosition(), static_cast<float>(id) * 20.0f - 40.0f);
}

// From the left deltaRotate is -1, so the angle passed to Rotate is positive.
void BulletEnemy25::AfterMove() { transform().Rotate(-static_cast<float>(deltaRotate) * kTurnPerFrame); }
