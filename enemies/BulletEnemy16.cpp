#include "enemies/BulletEnemy16.h"

#include "engine/scene/Transform.h"
#include "engine/Engine.h"
#include "engine/tween/TweenManager.h"

void BulletEnemy16::Init(engine::Vector3 gun, int id) {
    const float slide = arrPosX.at(static_cast<size_t>(id));
    StartAt(gun, id);
    // A bullet cleared mid-slide and started again must not finish its old slide.
    engine().tweens().Kill(&transform());
    Aim(ShipPosition(), static_cast<float>(id) * 20.0f - 20.0f);
    _isEnable = false;
    engine().tweens().MoveX(transform(), gun.x + slide, kSlideSeconds).OnComplete([this] { _isEnable = true; });
}
