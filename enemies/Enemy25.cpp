/*
 * Alternates a move with a looping attack animation whose events fire triples from one of two
 * guns. CallbackEvent counts the events and goes back to Idle at the limit, since the loop would
 * otherwise go on firing.
 */
#include "enemies/Enemy25.h"

#include "engine/scene/Transform.h"

void Enemy25::Configure(EnemyTemplateReader& reader) {
    EnemyKind::Configure(reader);
    STATE_ATTACK = reader.Animation("STATE_ATTACK");
    EVENT_GUN1 = reader.Event("EVENT_GUN1");
    bullet = reader.Bullet("bullet");
    trnGunLeft = &reader.Point("trnGunLeft");
    trnGunRight = &reader.Point("trnGunRight");
}

void Enemy25::Awake() {
    EnemyKind::Awake();
    poolBullet = Pool<BulletEnemy25>(bullet);
}

void Enemy25::Init(bool movePath) {
    Enemy::Init(movePath);
    tweener.Kill();
    _event = [this](const std::string& name) { CallbackEvent(name); };
    ChangeStage(STATE_IDLE, true, {});
    if (!_movePath) Idle();
}

void Enemy25::Idle() {
    ChangeStage(STATE_IDLE, true, {});
    MoveStep([this] { Attack1(); });
}

void Enemy25::Attack1() {
    // A falling or inactive enemy does not start the attack, and with no events to count it does
    // not move on either.
    if (!isMoveDown && Active()) ChangeStage(STATE_ATTACK, true, {});
}

void Enemy25::CallbackEvent(const std::string& name) {
    // The flag picks the gun and is also passed to each bullet, so the two must agree.
    const bool left = name == EVENT_GUN1;
    const engine::Vector3 gun = (left ? trnGunLeft : trnGunRight)->position();
    for (int id = 0; id < kTriple; ++id) poolBullet.Spawn()->Init1(gun, id, left);
    count += 1;
    // Eight events of three shots make 24 bullets in a full attack. The reset lets the next attack
    // count from 0.
    if (count == kEvents) {
        count = 0;
        Idle();
    }
}
