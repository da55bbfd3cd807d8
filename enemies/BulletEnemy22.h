#pragma once

#include "core/Pool.h"
#include "enemies/BulletEnemy.h"
#include "enemies/BulletEnemy22_1.h"
#include "engine/scene/Prefab.h"

namespace engine {
class GameObject;
}

// Kind 22's bomb: it drops 1.5 to 2.5 units over 0.5 s without flying on its own, then bursts
// into six fragments 60 degrees apart, the first at a random angle, with a flash made once per
// bomb and shown for 1 s at every burst.
class BulletEnemy22 : public BulletEnemy {
public:
    static constexpr float kMinDrop = 1.5f;
    static constexpr float kMaxDrop = 2.5f;
    static constexpr float kDropSeconds = 0.5f;
    static constexpr int kFragments = 6;
    static constexpr float kFlashSeconds = 1.0f;

    // Designer: the fragment's template and the burst effect's.
    engine::Prefab bullet;
    engine::Prefab effTemplate;
    Pool<BulletEnemy22_1> poolBullet;
    engine::GameObject* eff = nullptr;

    BulletEnemy22() : BulletEnemy(Motion::Still, 1.0f, Leave::OffScreen) {}

    void Init(engine::Vector3 gun, int id) override;
    using Bullet::Init;

protected:
    // The clear-field reaction, then the fragments' pool.
    void Awake() override;

private:
    void Burst();

    int effUse_ = 0;
};
