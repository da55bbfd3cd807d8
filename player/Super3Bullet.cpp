/*
 * Moves a rocket up with a tween and, when it lands, shows a burst and runs the callback given to
 * Init. The burst is a separate scene object kept for reuse, so hiding the rocket does not hide
 * it.
 */
#include "player/Super3Bullet.h"

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/timer/TimerManager.h"
#include "engine/tween/TweenManager.h"

void Super3Bullet::Awake() {
    GameManager::hideObject.AddListener([this](int) {
        // The rise must not land afterwards and burst over a cleared field or another screen.
        engine().tweens().Kill(&transform());
        gameObject().SetActive(false);
        if (goEffInit) goEffInit->SetActive(false);
    });
}

void Super3Bullet::Init(std::function<void()> callback) {
    if (!goEffInit) goEffInit = &engine().scene().Instantiate(goEff);
    goEffInit->SetActive(false);
    callback_ = std::move(callback);
    start = {engine().random().Range(kMinX, kMaxX), kStartY};
    transform().SetPosition({start.x, start.y, 0.0f});
    gameObject().SetActive(true);
    // Ends any rise still running on this transform, so that only the new one moves it.
    engine().tweens().Kill(&transform());
    // The rise takes 0.6 s whatever its height, so a rocket stopping at 5 covers 13 units and
    // flies faster than one stopping at -3, which covers 5.
    engine()
        .tweens()
        .MoveY(transform(), engine().random().Range(kMinStopY, kMaxStopY), kRiseSeconds)
        .OnComplete([this] { Arrive(); });
}

void Super3Bullet::Arrive() {
    goEffInit->transform().SetPosition(transform().position());
    goEffInit->SetActive(true);
    engine::GameObject* burst = goEffInit;
    engine().timers().After(kBurstSeconds, [burst] { burst->SetActive(false); });
    gameObject().SetActive(false);
    SoundManager::instance()->SoundBulletSpecial3_2();
    if (callback_) callback_();
}
