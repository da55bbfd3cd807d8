#include "player/BulletBonus4_1.h"

#include "core/Extensions.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <cmath>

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
    // A piece that has flown out of sight strikes nothing more: the ring's lower and side
    // pieces never reach the top, and would otherwise hit enemies not yet on the screen.
    const engine::Vector3 at = transform().position();
    if (std::abs(at.x) > Extensions::kFieldHalfWidth + kOutOfSight ||
        std::abs(at.y) > Extensions::kFieldHalfHeight + kOutOfSight)
        Hide();
}
