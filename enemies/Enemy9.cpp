/*
 * Fires on a self-renewing timer: OnPath schedules the first Attack1, and each Attack1 schedules
 * the next.
 */
#include "enemies/Enemy9.h"

#include "enemies/EnemyFire.h"

#include "core/Extensions.h"
#include "engine/Engine.h"
#include "engine/random/Random.h"
#include "engine/scene/Transform.h"

void Enemy9::Configure(EnemyTemplateReader& reader) {
    EnemyRest::Configure(reader);
    bullet = reader.Bullet("bullet");
}

void Enemy9::Awake() {
    EnemyKind::Awake();
    poolBullet = Pool<Bullet>(bullet);
}

void Enemy9::OnPath() {
    if (isAttack) Schedule(engine().random().Range(kMinFirst, kMaxFirst));
}

void Enemy9::Schedule(float seconds) {
    After(seconds, [this] { Attack1(); }, "Attack1");
    // A wait of kTellSeconds or less gets no warning.
    if (seconds > kTellSeconds) After(seconds - kTellSeconds, [this] { Tell(kTellSeconds); }, "Tell");
}

void Enemy9::Attack1() {
    // Returning before Schedule ends the chain, so no later shot follows.
    if (ShotStopsInFallingRow() && isMoveDown) return;
    if (!Active()) {
        CancelInvoke("Attack1");
        return;
    }
    // Off screen only the shot is skipped; the timer still renews.
    if (!Extensions::CheckOut(transform())) poolBullet.Spawn()->Init(transform().position(), kShotId);
    Schedule(EnemyFire::Rest(engine().random().Range(kMinNext, kMaxNext)));
}
