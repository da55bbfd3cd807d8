/*
 * Starts the shot without aiming it, since a fall needs no target.
 */
#include "enemies/BulletEnemy12.h"

void BulletEnemy12::Init(engine::Vector3 gun, int id) { StartAt(gun, id); }
