/*
 * Fires one shot for each recognised animation event, from the gun that the event names. Start
 * builds the pool from the configured prefab and installs the handler that leads to EventAttack,
 * so Configure has to come before it.
 */
#include "enemies/Enemy12.h"

#include "engine/scene/Transform.h"

void Enemy12::Configure(EnemyTemplateReader& reader) {
    EnemyTimedAttack::Configure(reader);
    EVENT_ATTACK1 = reader.Event("EVENT_ATTACK1");
    EVENT_ATTACK2 = reader.Event("EVENT_ATTACK2");
    trnGun1 = &reader.Point("trnGun1");
    trnGun2 = &reader.Point("trnGun2");
    bullet = reader.Bullet("bullet");
}

void Enemy12::Start() {
    EnemyTimedAttack::Start();
    poolBullet = Pool<Bullet>(bullet);
    _event = [this](const std::string& name) { EventAttack(name); };
}

void Enemy12::Init(bool movePath) {
    Enemy::Init(movePath);
    tweener.Kill();
    Idle();
}

void Enemy12::EventAttack(const std::string& name) {
    // Any other event name gives a null gun and fires nothing.
    engine::Transform* gun = name == EVENT_ATTACK1 ? trnGun1 : name == EVENT_ATTACK2 ? trnGun2 : nullptr;
    if (!gun) return;
    poolBullet.Spawn()->Init(gun->position(), 1);
}
