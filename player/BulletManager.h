#pragma once

#include "core/Pool.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "player/Bullet.h"

// The pool of one projectile kind, started in bursts: the spawner keeps four for the enemy
// kinds that share a bullet.
class BulletManager : public engine::Component {
public:
    // Designer: the projectile kind's template.
    engine::Prefab _bullet;
    Pool<Bullet> poolBullet;

    // Starts count projectiles with ids 0 .. count-1, all at posGun.
    void SpawBullet(engine::Vector3 posGun, int count);

protected:
    void Awake() override;
};
