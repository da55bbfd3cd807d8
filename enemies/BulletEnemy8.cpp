/*
 * Starts the shot without an aim, because its motion ignores rotation.
 */
#include "enemies/BulletEnemy8.h"

void BulletEnemy8::Init(engine::Vector3 gun, int id) { StartAt(gun, id); }
