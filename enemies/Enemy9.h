#pragma once

#include "core/Pool.h"
#include "enemies/EnemyRest.h"
#include "engine/scene/Prefab.h"
#include "player/Bullet.h"

// The path sniper: in a free wave it only moves and rests; on a path, the one enemy of the stream
// chosen to attack fires a BulletEnemy2 at the second pet's place every 3 to 10 s while it is on
// screen, first 1 to 4 s after its start.
class Enemy9 : public EnemyRest {
public:
    static constexpr float kMinFirst = 1.0f, kMaxFirst = 4.0f;
    static constexpr float kMinNext = 3.0f, kMaxNext = 10.0f;
    static constexpr int kShotId = 2;

    engine::Prefab bullet;
    Pool<Bullet> poolBullet;

    void Configure(EnemyTemplateReader& reader) override;

protected:
    // When it is created: the base's creation step, then its own pools.
    void Awake() override;
    void OnPath() override;
    // Kind 10's shot ignores the falling-row flag.
    virtual bool ShotStopsInFallingRow() const { return true; }

private:
    void Attack1();
    void Schedule(float seconds);
};
