/*
 * Binds the gun point and, on each Init, drops the old tween and sets the event callback; Idle,
 * which starts the cycle, is called last and only off a path.
 */
#include "enemies/Enemy5.h"

#include "engine/scene/Transform.h"
#include "player/BulletManager.h"

void Enemy5::Configure(EnemyTemplateReader& reader) {
    EnemyTimedAttack::Configure(reader);
    trnGun = &reader.Point("trnGun");
}

void Enemy5::Init(bool movePath) {
    Enemy::Init(movePath);
    tweener.Kill();
    _event = [this](const std::string& name) { EventAttack(name); };
    if (!_movePath) Idle();
}

void Enemy5::EventAttack(const std::string&) {
    if (BulletManager* m = SharedManager(TypeEnemy::enemy5)) m->SpawBullet(trnGun->position(), 1);
}
