#include "enemies/BulletEnemy22.h"

#include "engine/scene/Transform.h"
#include "engine/Engine.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/timer/TimerManager.h"
#include "engine/tween/TweenManager.h"

void BulletEnemy22::Awake() {
    Bullet::Awake();
    poolBullet = Pool<BulletEnemy22_1>(bullet);
}

void BulletEnemy22::Init(engine::Vector3 gun, int id) {
    StartAt(gun, id);
    _isEnable = false;
    engine().tweens().Kill(&transform());
    const float drop = engine().random().Range(kMinDrop, kMaxDrop);
    engine().tweens().MoveY(transform(), gun.y - drop, kDropSeconds).OnComplete([this] { Burst(); });
}

void BulletEnemy22::Burst() {
    // A bomb the clear-field signal or a super took off the field is gone: it must not burst
    // afterwards into fresh fragments.
    if (!gameObject().activeInHierarchy()) return;
    _isEnable = true;
    gameObject().SetActive(false);
    const engine::Vector3 at = transform().position();
    if (eff) {
        eff->transform().SetPosition(at);
    } else if (effTemplate) {
        eff = &engine().scene().Instantiate(effTemplate);
        eff->transform().SetPosition(at);
        eff->transform().SetAngle(0.0f);
    }
    if (eff) {
        eff->SetActive(false);
        eff->SetActive(true);
    }
    const int b = engine().random().Range(0, 59);
    for (int k = 0; k < kFragments; ++k)
        poolBullet.Spawn()->Init({at.x, at.y}, static_cast<float>(b + k * 60));
    if (eff) {
        // Only this burst's flash: a bomb used again within the second shows its own for a full
        // second.
        const int use = ++effUse_;
        engine().timers().After(kFlashSeconds, [this, use] {
            if (use == effUse_) eff->SetActive(false);
        });
    }
}
