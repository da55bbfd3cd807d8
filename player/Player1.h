#pragma once

#include <vector>

#include "core/Pool.h"
#include "engine/scene/Prefab.h"
#include "player/Bullet.h"
#include "player/Character.h"

namespace engine {
class Transform;
}

// The first character: volleys of straight projectiles at a fixed interval, the volley's pattern
// growing with the gun level.
class Player1 : public Character {
public:
    // One gun level: a projectile per entry, in this order.
    struct Settings {
        std::vector<InfoSpawBulletPlayer> LevelsBulletPlayer1;
    };

    engine::Transform* trnGun = nullptr;
    // Seconds between volleys; read once, before the body's first frame.
    float TimeAttack = 2.0f;
    // Designer: a plain projectile that flies straight up at its own _speed.
    engine::Prefab bullet;
    Pool<Bullet> poolBullet;
    std::vector<Settings> _settings;
    int _levelBullet = 0;

protected:
    // Once, when the body is first shown: the projectile and hit-effect pools.
    void Awake() override;
    // Once, before the body's first frame: the volley timer, for the body's whole life.
    void Start() override;

private:
    void OnTimer();
    void Volley();
};
