/*
 * Starts one shot of a triple, placed and turned by its id, and flies it along its heading until
 * it passes kTop, where Update switches it off.
 */
#include "player/BulletBonus2.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

void BulletBonus2::Init(int id, engine::Vector3 pos) {
    ++shipShotsFired;
    _isEnable = true;
    engine().tweens().Kill(&transform());
    transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    engine().tweens().Scale(transform(), 1.0f, kGrowSeconds);
    const float i = static_cast<float>(id);
    // Ids 0, 1 and 2 give x offsets -0.2, 0 and 0.2 and angles -12, 0 and 12 degrees.
    transform().SetPosition(pos + engine::Vector3{i * kSpacing - kSpacing, 0.0f, 0.0f});
    transform().SetAngle(i * kTurn - kTurn);
    if (aura) aura->SetActive(id == kAuraShot);
    gameObject().SetActive(true);
}

void BulletBonus2::Update() {
    if (!_isEnable) return;
    if (transform().position().y > kTop) {
        gameObject().SetActive(false);
        _isEnable = false;
    }
    transform().Translate({0.0f, engine().time().deltaTime() * _speed, 0.0f}, engine::Space::Self);
}
