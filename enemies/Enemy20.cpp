/*
 * Fires a fixed volley from its centre, except in a falling row.
 */
#include "enemies/Enemy20.h"

#include "engine/scene/Transform.h"

void Enemy20::Volley() {
    if (isMoveDown) return;
    Fire(trnCenter->position(), kShots, 0);
}
