/*
 * Starts the shot, then picks ship or pet by its id.
 */
#include "enemies/BulletEnemy4.h"

void BulletEnemy4::Init(engine::Vector3 gun, int id) {
    StartAt(gun, id);
    Aim(ShipOrPet(id), 0.0f);
}
