#include "enemies/BulletEnemy17.h"

#include "engine/scene/Transform.h"
#include "engine/Engine.h"
#include "engine/random/Random.h"

void BulletEnemy17::Init(engine::Vector3 gun, int id) {
    StartAt(gun, id);
    engine::Random& r = engine().random();
    // Turn first, then the speed: a seed replays the same cloud.
    const float turn = r.Range(-kMaxTurn, kMaxTurn);
    delta = r.Range(kMinDelta, kMaxDelta);
    Aim(ShipPosition(), turn);
}
