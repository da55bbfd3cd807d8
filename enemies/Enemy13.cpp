/*
 * Fires one shot from its single gun at every animation event, whatever the event's name.
 * Configure supplies the prefab that Start turns into a pool, so it comes first.
 */
#include "enemies/Enemy13.h"

#include "engine/scene/Transform.h"

void Enemy13::Configure(EnemyTemplateReader& reader) {
    EnemyTimedAttack::Configure(reader);
    trnGun = &reader.Point("trnGun");
    bullet = reader.Bullet("bullet");
}

void Enemy13::Start() {
    EnemyTimedAttack::Start();
    poolBullet = Pool<Bullet>(bullet);
    _event = [this](const std::string& name) { EventAttack(name); };
}

void Enemy13::Init(bool movePath) {
    Enemy::Init(movePath);
    tweener.Kill();
    Idle();
}

void Enemy13::EventAttack(const std::string&) { poolBullet.Spawn()->Init(trnGun->position(), 1); }
