/*
 * Alternates a move with a looping attack animation whose events do the firing. The loop has no
 * end of its own, so EventAttack counts the shots and returns to Idle, which resets the count and
 * starts the next move.
 */
#include "enemies/Enemy21.h"

#include "engine/scene/Transform.h"

void Enemy21::Configure(EnemyTemplateReader& reader) {
    EnemyKind::Configure(reader);
    STATE_ATTACK = reader.Animation("STATE_ATTACK");
    bullet = reader.Bullet("bullet");
}

void Enemy21::Awake() {
    EnemyKind::Awake();
    poolBullet = Pool<Bullet>(bullet);
}

void Enemy21::Init(bool movePath) {
    Enemy::Init(movePath);
    tweener.Kill();
    _event = [this](const std::string&) { EventAttack(); };
    ChangeStage(STATE_IDLE, true, {});
    if (!_movePath) Idle();
    SetMiniBoss();
}

void Enemy21::Attack() {
    if (!isMoveDown) ChangeStage(STATE_ATTACK, true, {});
}

void Enemy21::Idle() {
    idAttack = -1;
    ChangeStage(STATE_IDLE, true, {});
    MoveStep([this] {
        if (Active() && !isMoveDown) ChangeStage(STATE_ATTACK, true, {});
    });
}

void Enemy21::EventAttack() {
    poolBullet.Spawn()->Init(transform().position(), idAttack);
    idAttack += 1;
    // The three shots carry ids -1, 0 and 1; after the third, idAttack is 2 and the attack ends.
    if (idAttack >= 2) Idle();
}
