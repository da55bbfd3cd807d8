/*
 * Moves, fires two opposite fans on timers, then plays an attack animation whose events fire
 * single shots. Attack1 leads to Attack2 by way of the timers, and CallbackEvent closes the cycle
 * by calling Idle after the last single. Awake builds both pools from the prefabs that Configure
 * reads.
 */
#include "enemies/Enemy24.h"

#include "engine/scene/Transform.h"

void Enemy24::Configure(EnemyTemplateReader& reader) {
    EnemyKind::Configure(reader);
    STATE_ATTACK = reader.Animation("STATE_ATTACK");
    bullet = reader.Bullet("bullet");
    bullet2 = reader.Bullet("bullet2");
    trnGun = &reader.Point("trnGun");
}

void Enemy24::Awake() {
    EnemyKind::Awake();
    poolBullet = Pool<BulletEnemy24>(bullet);
    poolBullet2 = Pool<Bullet>(bullet2);
}

void Enemy24::Init(bool movePath) {
    Enemy::Init(movePath);
    tweener.Kill();
    _event = [this](const std::string&) { CallbackEvent(); };
    ChangeStage(STATE_IDLE, true, {});
    if (!_movePath) Idle();
}

void Enemy24::Idle() {
    ChangeStage(STATE_IDLE, true, {});
    MoveStep([this] { Attack1(); }, true);
}

void Enemy24::Fan(bool left) {
    // The ids run from 0 to 4, and the side flag is the same for the whole fan.
    for (int id = 0; id < kFan; ++id) poolBullet.Spawn()->Init1(trnCenter->position(), id, left);
}

void Enemy24::Attack1() {
    if (isMoveDown) return;
    ChangeStage(STATE_IDLE, true, {});
    Fan(true);
    After(kFanGap - kTellSeconds, [this] { Tell(kTellSeconds); }, "Tell");
    After(kFanGap, [this] {
        if (!Active()) return;
        Fan(false);
        // Measured from the first fan, the singles' animation starts after 1.0 + 0.5 = 1.5 s.
        After(kSingleDelay, [this] { Attack2(); });
    });
}

void Enemy24::Attack2() {
    if (isMoveDown || !Active()) return;
    // An attack cut short may have left a partial count, which would make this one end early.
    countAttack2 = 0;
    ChangeStage(STATE_ATTACK, true, {});
}

void Enemy24::CallbackEvent() {
    Bullet* shot = poolBullet2.Spawn();
    shot->Init(trnGun->position(), 0);
    // Speed and scale are set after Init so that these values are the ones that stay. The shot
    // takes the enemy's own scale.
    shot->_speed = kSingleSpeed;
    shot->transform().SetLocalScale(transform().localScale());
    countAttack2 += 1;
    if (countAttack2 == kSingles) {
        countAttack2 = 0;
        Idle();
    }
}
