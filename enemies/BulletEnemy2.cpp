/*
 * Starts the shot, then aims it once by its id.
 */
#include "enemies/BulletEnemy2.h"

void BulletEnemy2::Init(engine::Vector3 gun, int id) {
    StartAt(gun, id);
    Aim(ShipOrPet(id), 0.0f);
}
