/*
 * Aims the shot once at the ship and lets a tween grow it in flight.
 */
#include "enemies/BulletEnemy18.h"

#include "engine/scene/Transform.h"
#include "engine/Engine.h"
#include "engine/tween/TweenManager.h"

void BulletEnemy18::Init(engine::Vector3 gun, int id) {
    StartAt(gun, id);
    // Must precede the new tween, which it would otherwise kill as well.
    engine().tweens().Kill(&transform());
    transform().SetLocalScale(engine::Vector3::One() * kStartScale);
    engine().tweens().Scale(transform(), engine::Vector3::One(), kGrowSeconds).SetEase(engine::Ease::Linear);
    Aim(ShipPosition(), 0.0f);
}
