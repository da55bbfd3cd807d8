/*
 * Binds the gun point, then on each Init drops the old tween and sets the event callback before
 * Idle starts the cycle that attacks; without a shared manager an event does nothing.
 */
#include "enemies/Enemy4.h"

#include "engine/scene/Transform.h"
#include "player/BulletManager.h"

void Enemy4::Configure(EnemyTemplateReader& reader) {
    EnemyTimedAttack::Configure(reader);
    trnGun = &reader.Point("trnGun");
}

void Enemy4::Init(bool movePath) {
    Enemy::Init(movePath);
    tweener.Kill();
    _event = [this](const std::string& name) { EventAttack(name); };
    Idle();
}

void Enemy4::EventAttack(const std::string&) {
    if (BulletManager* m = SharedManager(TypeEnemy::enemy4)) m->SpawBullet(trnGun->position(), 3);
}
