#pragma once

#include "core/Pool.h"
#include "enemies/EnemyKind.h"
#include "engine/scene/Prefab.h"
#include "player/Bullet.h"

// The wanderer that snipes: it roams without pause in a free wave and follows its path in a path
// wave; the one enemy of a stream chosen to attack fires a BulletEnemy2 at the second pet's
// place every 3 to 10 s while it is on screen, first 1 to 4 s after its start. Launched by kind
// 14 it only wanders.
class Enemy2 : public EnemyKind {
public:
    static constexpr float kMinFirst = 1.0f, kMaxFirst = 4.0f;
    static constexpr float kMinNext = 3.0f, kMaxNext = 10.0f;
    // Its shots fly at the second pet's position.
    static constexpr int kShotId = 2;

    engine::Prefab bullet;
    Pool<Bullet> poolBullet;

    using EnemyKind::Init;
    void Init(bool movePath) override;
    void Configure(EnemyTemplateReader& reader) override;

protected:
    // When it is created: the base's creation step, then its own pools.
    void Awake() override;
    // Whether this start arms the shot: the path spawner's choice (kind 3 tosses a coin).
    virtual bool Armed();
    void Attack();

private:
    void Idle();
    void Schedule(float seconds);
};
