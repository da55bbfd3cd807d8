#pragma once

#include "core/Pool.h"
#include "enemies/EnemyTimedAttack.h"
#include "engine/scene/Prefab.h"
#include "player/Bullet.h"

// The squid: after each move and rest, every event of its attack drops one BulletEnemy13 from its
// own pool. On a path or in a falling row it only idles.
class Enemy13 : public EnemyTimedAttack {
public:
    engine::Transform* trnGun = nullptr;
    engine::Prefab bullet;
    Pool<Bullet> poolBullet;

    using EnemyKind::Init;
    void Init(bool movePath) override;
    void Configure(EnemyTemplateReader& reader) override;

protected:
    // The base's step, then the pool and the event handler, once.
    void Start() override;
    bool StaysIdle() const override { return isMoveDown || _movePath; }
    void EventAttack(const std::string& name) override;
};
