#include "player/Player1.h"

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/timer/TimerManager.h"
#include "player/GunLevel.h"
#include "player/PlayerController.h"

#include <algorithm>

void Player1::Awake() {
    poolBullet = Pool<Bullet>(bullet);
    poolEffBullet = Pool<engine::ParticleBurst>(effBullet);
    // Straight up at the projectile's own speed; the top level's volley is the largest.
    size_t volley = 0;
    for (const Settings& level : _settings) volley = std::max(volley, level.LevelsBulletPlayer1.size());
    const float climb = poolBullet.list.empty() ? 0.0f : poolBullet.list.front()->_speed;
    MakeGunReady(poolBullet, static_cast<int>(volley), climb, TimeAttack);
}

void Player1::Start() { engine().timers().Interval(TimeAttack, [this] { OnTimer(); }); }

void Player1::OnTimer() {
    // The timer runs on regardless; a tick that may not fire is skipped, so firing resumes at
    // the next tick rather than at once.
    if (!PlayerController::_isAttack || !gameObject().activeInHierarchy()) return;
    if (engine().time().timeScale() <= 0.0f) return;
    Volley();
}

void Player1::Volley() {
    _levelBullet = GunLevel(static_cast<int>(_settings.size()));
    SoundManager::instance()->PlayerShooter1();
    const engine::Vector3 gun = trnGun->position();
    for (const InfoSpawBulletPlayer& info : _settings[static_cast<size_t>(_levelBullet)].LevelsBulletPlayer1)
        poolBullet.Spawn()->InitBulletPlayer(info, gun, _levelBullet);
}
