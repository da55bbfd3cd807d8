/*
 * Fires a small random volley on arrival and goes straight back to Idle; an inactive or falling
 * enemy ends its cycle here.
 */
#include "enemies/Enemy18.h"

#include "engine/Engine.h"
#include "engine/random/Random.h"
#include "engine/scene/Transform.h"

void Enemy18::Arrived() {
    if (!Active() || isMoveDown) return;
    const int n = engine().random().Range(kMinShots, kMaxShots);
    Fire(transform().position(), n, -(n / 2));
    Idle();
}
