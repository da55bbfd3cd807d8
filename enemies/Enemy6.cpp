/*
 * Binds both gun points, then on each Init drops the old tween and sets the event callback before
 * Idle starts the cycle; one manager lookup serves both shots, and a null result fires neither.
 */
#include "enemies/Enemy6.h"

#include "engine/scene/Transform.h"
#include "player/BulletManager.h"

void Enemy6::Configure(EnemyTemplateReader& reader) {
    EnemyTimedAttack::Configure(reader);
    trnGun1 = &reader.Point("trnGun1");
    trnGun2 = &reader.Point("trnGun2");
}

void Enemy6::Init(bool movePath) {
    Enemy::Init(movePath);
    tweener.Kill();
    _event = [this](const std::string& name) { EventAttack(name); };
    Idle();
}

void Enemy6::EventAttack(const std::string&) {
    if (BulletManager* m = SharedManager(TypeEnemy::enemy6)) {
        m->SpawBullet(trnGun1->position(), 1);
        m->SpawBullet(trnGun2->position(), 1);
    }
}
