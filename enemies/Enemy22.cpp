/*
 * Alternates a move with an attack animation whose event drops the bomb. The handler installed in
 * Init leads each event to EventAttack, which also sends the enemy back to Idle.
 */
#include "enemies/Enemy22.h"

#include "engine/scene/Transform.h"

void Enemy22::Configure(EnemyTemplateReader& reader) {
    EnemyKind::Configure(reader);
    STATE_ATTACK = reader.Animation("STATE_ATTACK");
    bullet = reader.Bullet("bullet");
}

void Enemy22::Awake() {
    EnemyKind::Awake();
    poolBullet = Pool<Bullet>(bullet);
}

void Enemy22::Init(bool movePath) {
    Enemy::Init(movePath);
    tweener.Kill();
    _event = [this](const std::string&) { EventAttack(); };
    ChangeStage(STATE_IDLE, true, {});
    if (!_movePath) Idle();
    SetMiniBoss();
}

void Enemy22::Attack() {
    if (!isMoveDown) ChangeStage(STATE_ATTACK, true, {});
}

void Enemy22::Idle() {
    ChangeStage(STATE_IDLE, true, {});
    MoveStep([this] {
        // The state is checked again on arrival, since it may have changed during the move.
        if (Active() && !isMoveDown) ChangeStage(STATE_ATTACK, true, {});
    });
}

void Enemy22::EventAttack() {
    poolBullet.Spawn()->Init(transform().position(), 0);
    // Switching to idle at once stops the looping attack animation, so one attack drops one bomb.
    Idle();
}
