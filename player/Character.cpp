#include "player/Character.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/timer/TimerManager.h"
#include "core/Extensions.h"
#include "player/Bullet.h"
#include "player/PlayerController.h"

#include <algorithm>
#include <cmath>

void Character::Init(bool isEnable) { gameObject().SetActive(isEnable); }

void Character::Attack(bool isAttack) { PlayerController::_isAttack = isAttack; }

void Character::SpawmEffect(engine::Vector3 position) {
    engine::ParticleBurst* effect = poolEffBullet.Spawn();
    effect->transform().SetPosition(position);
    // Pooled effects are reused, so playback has to start over at the new position.
    effect->Restart();
    engine().timers().After(kHitEffectSeconds, [effect] { effect->gameObject().SetActive(false); });
}

int Character::VolleysInFlight(float climb, float period) {
    if (!(climb > 0.0f) || !(period > 0.0f)) return 1;
    const float flight = (Bullet::kTop + Extensions::kFieldHalfHeight) / climb;
    // One more for the volley leaving the gun as the oldest leaves the field.
    return static_cast<int>(std::min(std::ceil(flight / period), 64.0f)) + 1;
}

void Character::MakeHitEffectsReady(int gunHits) {
    poolEffBullet.Reserve(std::min(gunHits, kMostMadeAtOnce) + kPetHitsInBurst, kMostMadeAtOnce + kPetHitsInBurst);
    // And room for the timer each burst starts, over those running: one body fires at a time,
    // so the bodies' rooms overlap rather than add up.
    engine::TimerManager& timers = engine().timers();
    timers.Reserve(static_cast<size_t>(timers.count()) + poolEffBullet.list.size());
}
