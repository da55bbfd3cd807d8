/*
 * Zaps one target in reach on each running frame and keeps the bolt and the sound in step with it.
 * Awake sets up what runs by itself: the clock that flips _isPlaySound, the audio listeners and
 * the ring tweens. Update then queries physics, aims the bolt, deals the damage and sets the
 * bolt's mode from the result.
 */
#include "player/BulletBonus2Eff.h"

#include "bosses/Boss.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "enemies/Enemy.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/LightningBolt.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "player/Bullet.h"

// The repeating callback captures this, so the timer must end with the object.
BulletBonus2Eff::~BulletBonus2Eff() { soundClock_.Dispose(); }

void BulletBonus2Eff::Awake() {
    soundClock_ =
        engine().timers().Interval(kSoundFlipSeconds, [this] { _isPlaySound = !_isPlaySound; });
    if (!_audioSource) _audioSource = gameObject().GetComponent<engine::AudioSource>();
    if (_audioSource) {
        engine::AudioSource* source = _audioSource;
        GameManager::audioSetting.AddListener([source](bool on) { source->SetEnabled(on); });
        GameManager::soundSetting.AddListener([source](bool on) { source->SetMute(!on); });
        if (GameManager::rootData.Info) source->SetMute(!GameManager::rootData.Info->Sound());
    }
    for (size_t i = 0; i < eff.size(); ++i) {
        engine::Transform* ring = eff[i];
        engine::SpriteRenderer* sprite = i < ringSprites.size() ? ringSprites[i] : nullptr;
        engine()
            .tweens()
            .LocalMoveY(*ring, kRingDrop, kRingSeconds)
            .SetEase(engine::Ease::Linear)
            .SetDelay(static_cast<float>(i) * kRingStagger)
            .SetLoops(-1, engine::LoopType::Restart)
            .OnUpdate([ring, sprite] {
                // At local y 0 a ring has scale 1 and alpha 0.5; at the bottom, y = -3, the scale
                // is 1 - 0.5 = 0.5 and the alpha 0.25.
                const float scale = 1.0f + ring->localPosition().y / 6.0f;
                ring->SetLocalScale({scale, scale, 1.0f});
                if (sprite) sprite->SetColor(sprite->color().WithAlpha(scale * 0.5f));
            });
    }
}

void BulletBonus2Eff::Update() {
    // The frame runs on under a panel, with game time held: nothing may be zapped then.
    if (engine().time().timeScale() <= 0.0f) return;
    const engine::Vector3 at = transform().position();
    rayhit = engine().physics().OverlapCircle({at.x, at.y}, kReach, layerMask);
    enemy = nullptr;
    boss = nullptr;
    const bool found = rayhit != nullptr;
    if (found) {
        // A zap does not clear the flag, so with a target in reach the sound is requested on every
        // frame of one half second and on none of the next.
        if (_isPlaySound) SoundManager::instance()->SoundBulletSpecial2_2(_audioSource);
        engine::GameObject& other = rayhit->gameObject();
        engine::GameObject* end = &other;
        enemy = other.GetComponent<Enemy>();
        if (!enemy) boss = other.GetComponent<Boss>();
        // The bolt aims at the centre point where there is one, else at the collider's own object.
        if (enemy && enemy->trnCenter) end = &enemy->trnCenter->gameObject();
        if (boss && boss->trnCenter) end = &boss->trnCenter->gameObject();
        if (lightning) lightning->SetEndObject(end);
        if (enemy) {
            ++Bullet::shipShotsHit;
            enemy->OnHit(kEnemyDamage);
        } else if (boss) {
            ++Bullet::shipShotsHit;
            boss->OnHit(kBossDamage);
        }
    }
    if (!lightning) return;
    // Drawn only while something is in reach: with nothing there the last bolt goes too.
    if (!found && !lightning->manualMode()) lightning->Clear();
    lightning->SetManualMode(!found);
}
