/*
 * Launches five pooled rockets at separate random delays and gives each a callback that runs the
 * shared blast.
 */
#include "player/Super3.h"

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"

void Super3::Awake() {
    Super::Awake();
    poolSuper3Bullet = Pool<Super3Bullet>(super3Bullet);
}

void Super3::Init() {
    SoundManager::instance()->SoundBulletSpecial3_1();
    // With a 0.6 s rise, the blasts land 1.0 to 1.6 s after Init.
    for (int i = 0; i < kRockets; ++i)
        Later(engine().random().Range(kMinDelay, kMaxDelay),
              [this] { poolSuper3Bullet.Spawn()->Init([this] { Explosion(); }); });
}

void Super3::OnClearField() { gameObject().SetActive(false); }
