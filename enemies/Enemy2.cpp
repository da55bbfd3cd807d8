/*
 * Runs two independent loops. Idle chains one move to the next in a free wave, while Attack fires
 * and schedules itself again, on a path as well. The second loop starts only if Armed allows it at
 * Init.
 */
#include "enemies/Enemy2.h"

#include "enemies/EnemyFire.h"

#include "core/Extensions.h"
#include "engine/Engine.h"
#include "engine/random/Random.h"
#include "engine/scene/Transform.h"

void Enemy2::Configure(EnemyTemplateReader& reader) {
    EnemyKind::Configure(reader);
    bullet = reader.Bullet("bullet");
}

void Enemy2::Awake() {
    EnemyKind::Awake();
    poolBullet = Pool<Bullet>(bullet);
}

bool Enemy2::Armed() { return isAttack; }

void Enemy2::Init(bool movePath) {
    Enemy::Init(movePath);
    tweener.Kill();
    ChangeStage(STATE_IDLE, true, {});
    if (Armed()) Schedule(engine().random().Range(kMinFirst, kMaxFirst));
    if (!_movePath) Idle();
}

void Enemy2::Idle() { MoveStep([this] { Idle(); }); }

void Enemy2::Schedule(float seconds) {
    After(seconds, [this] { Attack(); }, "Attack");
    // The warning is timed back from the shot; a delay no longer than the warning itself gets
    // none.
    if (seconds > kTellSeconds) After(seconds - kTellSeconds, [this] { Tell(kTellSeconds); }, "Tell");
}

void Enemy2::Attack() {
    // Returning without a new Schedule ends the firing loop for a falling enemy.
    if (isMoveDown) return;
    if (!Active()) {
        CancelInvoke("Attack");
        return;
    }
    // Off the field only the shot is skipped; the next attempt is still scheduled.
    if (!Extensions::CheckOut(transform())) poolBullet.Spawn()->Init(transform().position(), kShotId);
    Schedule(EnemyFire::Rest(engine().random().Range(kMinNext, kMaxNext)));
}
