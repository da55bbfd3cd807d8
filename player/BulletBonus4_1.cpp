/*
 * Carries one fragment outwards: Init places, enables and turns it, Update moves it along that
 * heading while enabled, and Hide stops it whether or not it was flying.
 */
#include "player/BulletBonus4_1.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void BulletBonus4_1::Init(engine::Vector3 pos, float rotation) {
    ++shipShotsFired;
    _isEnable = true;
    transform().SetPosition(pos);
    gameObject().SetActive(true);
    transform().SetAngle(rotation);
}

void BulletBonus4_1::Hide() {
    _isEnable = false;
    gameObject().SetActive(false);
}

void BulletBonus4_1::Update() {
    if (!_isEnable) return;
    transform().Translate({0.0f, engine().time().deltaTime() * _speed, 0.0f}, engine::Space::Self);
}
