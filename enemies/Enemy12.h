#pragma once

#include "core/Pool.h"
#include "enemies/EnemyTimedAttack.h"
#include "engine/scene/Prefab.h"
#include "player/Bullet.h"

// The mantis: after each move and rest its attack animation swings both arms, and only the two
// named events fire, one BulletEnemy12 from the arm each names. On a path or in a falling row it
// only idles.
class Enemy12 : public EnemyTimedAttack {
public:
    std::string EVENT_ATTACK1;
    std::string EVENT_ATTACK2;
    engine::Transform* trnGun1 = nullptr;
    engine::Transform* trnGun2 = nullptr;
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
