/*
 * Fires a volley of random size from its centre, unless it is falling or off the field.
 */
#include "enemies/Enemy17.h"

#include "core/Extensions.h"
#include "engine/Engine.h"
#include "engine/random/Random.h"
#include "engine/scene/Transform.h"

void Enemy17::Volley() {
    if (isMoveDown || Extensions::CheckOut(transform())) return;
    const int n = engine().random().Range(kMinShots, kMaxShots);
    // Seven shots pass -3 here, eight pass -4.
    Fire(trnCenter->position(), n, -(n / 2));
}
