/*
 * Holds a fan shot back for a random moment, then lets it fly. Init makes it active but disabled
 * and scaled to zero, and starts a timer that calls Leave with the use number; Leave places, turns
 * and enables it, and from then on Update moves it.
 */
#include "player/BulletBonus1.h"

#include "engine/Engine.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/timer/TimerManager.h"
#include "engine/tween/TweenManager.h"

void BulletBonus1::Init(int, engine::Transform* trn, float angle) {
    ++shipShotsFired;
    const uint32_t use = ++use_;
    anchor_ = trn;
    angle_ = angle;
    engine().tweens().Kill(&transform());
    _isEnable = false;
    // Active already while it waits, since Leave drops an inactive shot; the zero scale keeps it
    // from showing.
    gameObject().SetActive(true);
    transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    engine().timers().After(engine().random().Range(0.0f, kMaxDelay), [this, use] { Leave(use); });
}

void BulletBonus1::Leave(uint32_t use) {
    // Taken off the field (and maybe started again) before it left: this departure is stale.
    if (use != use_ || !gameObject().activeSelf()) return;
    transform().SetPosition(anchor_->position() + kAhead);
    transform().SetLocalScale({kStartScale, kStartScale, kStartScale});
    engine().tweens().Scale(transform(), 1.0f, kGrowSeconds);
    transform().SetAngle(angle_);
    _isEnable = true;
}

void BulletBonus1::Update() {
    if (!_isEnable) return;
    if (transform().position().y > kTop) {
        gameObject().SetActive(false);
        _isEnable = false;
    }
    transform().Translate({0.0f, engine().time().deltaTime() * _speed, 0.0f}, engine::Space::Self);
}
