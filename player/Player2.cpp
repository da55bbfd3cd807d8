#include "player/Player2.h"

#include "bosses/Boss.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "enemies/Enemy.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/LightningBolt.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "player/Bullet.h"
#include "player/GunLevel.h"
#include "player/PlayerController.h"

float Player2::_damage() const {
    return DamageLevels[static_cast<size_t>(GunLevel(static_cast<int>(DamageLevels.size())))];
}

void Player2::Awake() {
    poolEffBullet = Pool<engine::ParticleBurst>(effBullet);
    // The beam strikes with no burst of its own: only the pets' shots show one.
    MakeHitEffectsReady(0);
    inColumn_.reserve(kColumnRoom);
    GameManager::audioSetting.AddListener([this](bool on) {
        // An open panel silences the loop until it closes, whatever the beam does meanwhile.
        loopAllowed_ = on;
        audioSource->SetEnabled(on && PlayerController::_isAttack && gameObject().activeInHierarchy());
    });
    GameManager::soundSetting.AddListener([this](bool on) { audioSource->SetMute(!on); });
    // Without a loaded save (a field built on its own) the sound manager's switch stands in.
    const bool sound = GameManager::rootData.Info ? GameManager::rootData.Info->Sound()
                                                  : SoundManager::stateSound;
    audioSource->SetMute(!sound);
    GameManager::hideObject.AddListener([this](int code) {
        for (engine::LightningBolt* bolt : _lighnings) bolt->Clear();
        // A boss's death clears the field but not the ship: a beam that is on stays on, and
        // visible. Only leaving the screen (-1) puts the muzzle away.
        if (code == -1) gun->SetActive(false);
    });
}

void Player2::Init(bool isEnable) {
    Character::Init(isEnable);
    audioSource->SetEnabled(false);
    if (isEnable) {
        // Shown for a new life: the beam waits for the delayed fire start.
        Attack(false);
        return;
    }
    // Hidden because another body flies: the beam goes off, but the ship's fire is that body's
    // and must not be stopped here (a revive starts the flying body's fire before it hides the
    // others).
    for (engine::LightningBolt* bolt : _lighnings) bolt->SetManualMode(true);
    for (engine::GameObject* effect : _effectsLighning) effect->SetActive(false);
}

void Player2::Attack(bool isAttack) {
    Character::Attack(isAttack);
    for (engine::LightningBolt* bolt : _lighnings) bolt->SetManualMode(!isAttack);
    for (engine::GameObject* effect : _effectsLighning) effect->SetActive(isAttack);
    if (isAttack) gun->SetActive(true);
    audioSource->SetEnabled(isAttack && loopAllowed_);
}

void Player2::Update() {
    if (PlayerController::_isAttack) {
        if (!audioSource->enabled() && loopAllowed_) audioSource->SetEnabled(true);
        // The frame still runs while a panel holds game time at 0; the beam must not go on
        // striking a frozen field then.
        if (engine().time().timeScale() > 0.0f) trnTarget->SetPosition(GetTarget());
    } else if (audioSource->enabled()) {
        audioSource->SetEnabled(false);
    }
}

engine::Vector3 Player2::GetTarget() {
    // The body sits at the ship's origin, so its x is the ship's.
    const float x = transform().position().x;
    // Each frame of the beam counts as one shot for run reports, and a strike as one hit.
    ++Bullet::shipShotsFired;
    // Everything in the column, then the nearest enemy or boss to the ship among it: the layer
    // "Enemy" also holds the enemies' projectiles, which the beam passes through.
    engine().physics().OverlapBox({x, kBoxCentreY}, {kBoxWidth, kBoxHeight}, 0.0f, _mask, inColumn_);
    const engine::Vector3 from = transform().position();
    rayhit2d = {};
    Enemy* enemy = nullptr;
    Boss* boss = nullptr;
    float nearest = 0.0f;
    for (engine::Collider* collider : inColumn_) {
        engine::GameObject& found = collider->gameObject();
        Enemy* e = found.GetComponent<Enemy>();
        Boss* b = e ? nullptr : found.GetComponent<Boss>();
        if (!e && !b) continue;
        const engine::Vector3 at = found.transform().position();
        const float distance = (at.x - from.x) * (at.x - from.x) + (at.y - from.y) * (at.y - from.y);
        // Ties go to the collider made first: the query's order.
        if (rayhit2d && distance >= nearest) continue;
        rayhit2d = {collider, 0.0f};
        nearest = distance;
        enemy = e;
        boss = b;
    }
    if (enemy) {
        ++Bullet::shipShotsHit;
        enemy->OnHit(_damage());
        return enemy->trnCenter->position();
    }
    if (boss) {
        ++Bullet::shipShotsHit;
        boss->OnHit(_damage());
        return boss->trnCenter->position();
    }
    return {x, kMissY, 0.0f};
}

void Player2::OnApplicationPause(bool) { audioSource->SetMute(!SoundManager::stateSound); }
