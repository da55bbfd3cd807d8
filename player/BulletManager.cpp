/*
 * Pools one projectile template and starts bursts from it, numbered from zero.
 */
#include "player/BulletManager.h"

void BulletManager::Awake() { poolBullet = Pool<Bullet>(_bullet); }

void BulletManager::SpawBullet(engine::Vector3 posGun, int count) {
    for (int id = 0; id < count; ++id) poolBullet.Spawn()->Init(posGun, id);
}
