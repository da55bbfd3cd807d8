/*
 * Shows a reusable blast at a given place, switches its collider off first and hides the object
 * later. The timers are not cancelled on reuse, so each carries the number of the use that set it.
 */
#include "enemies/Enemy1Attack.h"

#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/timer/TimerManager.h"

void Enemy1Attack::Start() {
    GameManager::hideObject.AddListener([this](int) { gameObject().SetActive(false); });
}

void Enemy1Attack::Init(engine::Vector2 position) {
    transform().SetPosition({position.x, position.y, 0.0f});
    // The previous use left the collider disabled.
    if (circleCollider2D) circleCollider2D->SetEnabled(true);
    gameObject().SetActive(true);
    // When a second use begins early, timers holding 1 no longer match use_ at 2 and do nothing.
    const int use = ++use_;
    engine().timers().After(kLethalSeconds, [this, use] {
        if (use == use_ && circleCollider2D) circleCollider2D->SetEnabled(false);
    });
    engine().timers().After(kShowSeconds, [this, use] {
        if (use == use_) gameObject().SetActive(false);
    });
}
