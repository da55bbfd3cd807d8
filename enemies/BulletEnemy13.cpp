/*
 * Starts the shot through the shared StartAt and gives it no aim.
 */
#include "enemies/BulletEnemy13.h"

void BulletEnemy13::Init(engine::Vector3 gun, int id) { StartAt(gun, id); }
