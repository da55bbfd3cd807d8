#include "player/Player3.h"

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/timer/TimerManager.h"
#include "player/Bullet3.h"
#include "player/GunLevel.h"
#include "player/PlayerController.h"

#include <algorithm>
#include <cmath>

void Player3::Awake() {
    poolBullet3 = Pool<Bullet3>(bullet3);
    poolEffBullet = Pool<engine::ParticleBurst>(effBullet);
    // A dart turns to its end angle within a few frames and climbs at its speed times that
    // angle's cosine; the widest end angle climbs slowest.
    size_t volley = 0;
    float widest = 0.0f;
    for (const Settings& level : _settings) {
        volley = std::max(volley, level.LevelsBulletPlayer3.size());
        for (const InfoSpawBulletPlayer3& dart : level.LevelsBulletPlayer3)
            widest = std::max(widest, std::abs(dart.Quaternions[1]));
    }
    const float speed = poolBullet3.list.empty() ? 0.0f : poolBullet3.list.front()->_speed;
    constexpr float kDegrees = 3.14159265f / 180.0f;
    MakeGunReady(poolBullet3, static_cast<int>(volley) + 1, speed * std::cos(std::min(widest, 80.0f) * kDegrees),
                 _timeAttack);
}

void Player3::Start() { engine().timers().Interval(_timeAttack, [this] { OnTimer(); }); }

void Player3::OnTimer() {
    // As the first character's: a tick that may not fire is skipped, not saved up.
    if (!PlayerController::_isAttack || !gameObject().activeInHierarchy()) return;
    if (engine().time().timeScale() <= 0.0f) return;
    Volley();
}

// The gun point is read once, so the whole volley shares one origin. The level indexes _settings
// directly, so at least one level must exist.
void Player3::Volley() {
    _levelBullet = GunLevel(static_cast<int>(_settings.size()));
    SoundManager::instance()->PlayerShooter3();
    const engine::Vector3 gun = _trnGun->position();
    for (const InfoSpawBulletPlayer3& info : _settings[static_cast<size_t>(_levelBullet)].LevelsBulletPlayer3)
        poolBullet3.Spawn()->Init(info, gun);
}
