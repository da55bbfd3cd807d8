/*
 * Each cycle has a move and two attack phases. In the first, animation events fire triples from
 * alternating guns until the event count is reached; after a hover, the second fires single shots
 * from the centre on timers. Attack1 and Attack2 only start the phases, CallbackEvent links them,
 * and a last timer returns to Idle.
 */
#include "enemies/Enemy26.h"

#include "engine/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

void Enemy26::Configure(EnemyTemplateReader& reader) {
    EnemyKind::Configure(reader);
    STATE_ATTACK = reader.Animation("STATE_ATTACK");
    STATE_ATTACK_2 = reader.Animation("STATE_ATTACK_2");
    bullet = reader.Bullet("bullet");
    bullet2 = reader.Bullet("bullet2");
    trnGunLeft = &reader.Point("trnGunLeft");
    trnGunRight = &reader.Point("trnGunRight");
}

void Enemy26::Awake() {
    EnemyKind::Awake();
    poolBullet = Pool<BulletEnemy25>(bullet);
    poolBullet2 = Pool<Bullet>(bullet2);
}

void Enemy26::Init(bool movePath) {
    tweener.Kill();
    // Everything else moving it goes too, but not the spawner's path tween of a path wave: without
    // it the enemy would sit at the path's start beyond the field for ever and hold up the level.
    if (!movePath) engine().tweens().Kill(&transform());
    // This comes after the tweens are killed, so nothing it starts is cut off by that.
    Enemy::Init(movePath);
    _event = [this](const std::string&) { CallbackEvent(); };
    ChangeStage(STATE_IDLE, true, {});
    if (!_movePath) Idle();
}

void Enemy26::Idle() {
    ChangeStage(STATE_IDLE, true, {});
    MoveStep([this] { Attack1(); });
}

void Enemy26::Attack1() {
    if (!isMoveDown) ChangeStage(STATE_ATTACK, true, {});
}

void Enemy26::CallbackEvent() {
    // The side comes from the running count, not from the event's name: 0 fires left, 1 right, 2
    // left again.
    const bool left = count % 2 == 0;
    const engine::Vector3 gun = (left ? trnGunLeft : trnGunRight)->position();
    for (int id = 0; id < kTriple; ++id) poolBullet.Spawn()->Init1(gun, id, left);
    count += 1;
    if (count < kEvents) return;
    count = 0;
    // Leaving the looping attack animation stops its events, so no more triples are fired during
    // the hover.
    ChangeStage(STATE_IDLE, true, {});
    After(kHover - kTellSeconds, [this] { Tell(kTellSeconds); }, "Tell");
    After(kHover, [this] { Attack2(); });
}

void Enemy26::Attack2() {
    if (isMoveDown) return;
    ChangeStage(STATE_ATTACK_2, true, {});
    // All the singles are scheduled at once, at 0, 1, 2 and so on times the gap. Each checks for
    // itself that the enemy is still active when its turn comes.
    for (int i = 0; i < kSingles; ++i)
        After(static_cast<float>(i) * kSingleGap, [this] {
            if (Active()) poolBullet2.Spawn()->Init(trnCenter->position(), 0);
        });
    // This delay counts from the start of the phase, not from the last single, so it has to
    // outlast the whole series for the shots to end before the move.
    After(kSecondPhase, [this] { Idle(); });
}
