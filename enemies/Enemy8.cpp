/*
 * Binds the gun point, then on each Init drops the old tween and sets the event callback before
 * Idle starts the cycle; a null manager means the event drops nothing.
 */
#include "enemies/Enemy8.h"

#include "engine/scene/Transform.h"
#include "player/BulletManager.h"

void Enemy8::Configure(EnemyTemplateReader& reader) {
    EnemyTimedAttack::Configure(reader);
    trnGun = &reader.Point("trnGun");
}

void Enemy8::Init(bool movePath) {
    Enemy::Init(movePath);
    tweener.Kill();
    _event = [this](const std::string& name) { EventAttack(name); };
    Idle();
}

void Enemy8::EventAttack(const std::string&) {
    if (BulletManager* m = SharedManager(TypeEnemy::enemy8)) m->SpawBullet(trnGun->position(), 1);
}
