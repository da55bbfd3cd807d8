#pragma once

#include "core/Pool.h"
#include "enemies/BulletEnemy25.h"
#include "enemies/EnemyKind.h"
#include "engine/scene/Prefab.h"

// The dragonfly: after each move its attack animation loops, and every event fires a curving
// triple of BulletEnemy25, from the left gun when the event is its EVENT_GUN1, else from the
// right; after eight events it moves on. The count survives death, so a reused one may cut its
// first attack short.
class Enemy25 : public EnemyKind {
public:
    static constexpr int kTriple = 3;
    static constexpr int kEvents = 8;

    std::string STATE_ATTACK;
    std::string EVENT_GUN1;
    engine::Prefab bullet;
    Pool<BulletEnemy25> poolBullet;
    engine::Transform* trnGunLeft = nullptr;
    engine::Transform* trnGunRight = nullptr;
    int count = 0;

    using EnemyKind::Init;
    void Init(bool movePath) override;
    void Configure(EnemyTemplateReader& reader) override;

protected:
    // When it is created: the base's creation step, then its own pools.
    void Awake() override;

private:
    void Idle();
    void Attack1();
    void CallbackEvent(const std::string& name);
};
