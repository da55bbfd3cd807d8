/*
 * Fans shots about the ship's line: ids 0, 1, 2 turn -20, 0, 20 degrees.
 */
#include "enemies/BulletEnemy20.h"

void BulletEnemy20::Init(engine::Vector3 gun, int id) {
    StartAt(gun, id);
    Aim(ShipPosition(), static_cast<float>(id) * 20.0f - 20.0f);
}
