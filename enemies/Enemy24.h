#pragma once

#include "core/Pool.h"
#include "enemies/BulletEnemy24.h"
#include "enemies/EnemyKind.h"
#include "engine/scene/Prefab.h"
#include "player/Bullet.h"

// The whirl: on arrival it fires a fan of five curving BulletEnemy24 that sweeps one way, a
// second fan 1 s later that sweeps the other, and then, in its attack animation, three fast
// single shots from its gun, one per event, before it moves on.
class Enemy24 : public EnemyKind {
public:
    static constexpr int kFan = 5;
    static constexpr float kFanGap = 1.0f;
    static constexpr float kSingleDelay = 0.5f;
    static constexpr int kSingles = 3;
    static constexpr float kSingleSpeed = 12.0f;

    std::string STATE_ATTACK;
    engine::Prefab bullet;
    Pool<BulletEnemy24> poolBullet;
    engine::Prefab bullet2;
    Pool<Bullet> poolBullet2;
    engine::Transform* trnGun = nullptr;
    int countAttack2 = 0;

    using EnemyKind::Init;
    void Init(bool movePath) override;
    void Configure(EnemyTemplateReader& reader) override;

protected:
    // When it is created: the base's creation step, then its own pools.
    void Awake() override;

private:
    void Idle();
    void Attack1();
    void Attack2();
    void CallbackEvent();
    void Fan(bool left);
};
