#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/Pool.h"
#include "engine/math/Vector.h"
#include "engine/scene/Prefab.h"
#include "player/Character.h"

namespace engine {
class Transform;
}

class Bullet3;

// The third character: volleys of projectiles that swing from a start angle to an end angle as
// they fly.
class Player3 : public Character {
public:
    enum class TypeBullet3 : int { Type1 = 0, Type2 = 1 };

    // One projectile of a volley.
    struct InfoSpawBulletPlayer3 {
        // Type1 is the small dart, Type2 the large one; it sets the trail.
        Player3::TypeBullet3 TypeBullet3 = Player3::TypeBullet3::Type1;
        std::string Sprite;
        float Damage = 1.0f;
        // From the gun point.
        engine::Vector3 Pos;
        // Degrees about the screen axis, anticlockwise, 0 straight up: the start, then the end.
        std::array<float, 2> Quaternions{};
    };

    // One gun level: a projectile per entry, in this order.
    struct Settings {
        std::vector<InfoSpawBulletPlayer3> LevelsBulletPlayer3;
    };

    std::vector<Settings> _settings;
    int _levelBullet = 0;
    // Seconds between volleys; read once, before the body's first frame.
    float _timeAttack = 0.2f;
    engine::Transform* _trnGun = nullptr;
    // Designer: the swinging projectile.
    engine::Prefab bullet3;
    Pool<Bullet3> poolBullet3;

protected:
    // Once, when the body is first shown: the projectile and hit-effect pools.
    void Awake() override;
    // Once, before the body's first frame: the volley timer, for the body's whole life.
    void Start() override;

private:
    void OnTimer();
    void Volley();
};
