/*
 * Shows or hides a ship body, switches the shared attack flag and plays pooled hit effects.
 */
#include "player/Character.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/timer/TimerManager.h"
#include "player/PlayerController.h"

void Character::Init(bool isEnable) { gameObject().SetActive(isEnable); }

void Character::Attack(bool isAttack) { PlayerController::_isAttack = isAttack; }

void Character::SpawmEffect(engine::Vector3 position) {
    engine::ParticleBurst* effect = poolEffBullet.Spawn();
    effect->transform().SetPosition(position);
    // Pooled effects are reused, so playback has to start over at the new position.
    effect->Restart();
    engine().timers().After(kHitEffectSeconds, [effect] { effect->gameObject().SetActive(false); });
}
