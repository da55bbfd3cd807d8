/*
 * Starts the shot through the shared StartAt and leaves it unaimed.
 */
#include "enemies/BulletEnemy6.h"

void BulletEnemy6::Init(engine::Vector3 gun, int id) { StartAt(gun, id); }
