/*
 * Fires patterned volleys on a repeating timer: a tick that passes the fire checks picks the
 * pattern for the current gun level and spawns one pooled projectile per entry.
 */
#include "player/Player3.h"

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/timer/TimerManager.h"
#include "player/Bullet3.h"
#include "player/GunLevel.h"
#include "player/PlayerController.h"

void Player3::Awake() {
    poolBullet3 = Pool<Bullet3>(bullet3);
    poolEffBullet = Pool<engine::ParticleBurst>(effBullet);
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
