/*
 * Sweeps a wave up the field over and over. Init places it, restores its look and plays the cue;
 * Update moves it and calls Init again past kEnd.
 */
#include "player/BulletBonus5.h"

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

void BulletBonus5::Init(engine::Vector3 pos) {
    ++shipShotsFired;
    _isEnable = true;
    transform().SetPosition(pos);
    gameObject().SetActive(true);
    if (eff) eff->SetActive(true);
    engine().tweens().Kill(&transform());
    if (SpriteRender) {
        engine().tweens().Kill(SpriteRender);
        SpriteRender->SetColor(engine::Color::White());
        SpriteRender->transform().SetLocalAngle(0.0f);
    }
    transform().SetAngle(0.0f);
    if (cue) Extensions::PlayAudio(SoundManager::instance()->getAudioSource(), *cue, 1.0f);
}

void BulletBonus5::OnHit(engine::Transform*) {}

void BulletBonus5::Update() {
    if (!_isEnable) return;
    transform().Translate({0.0f, engine().time().deltaTime() * _speed, 0.0f}, engine::Space::Self);
    // Each restart goes through Init, so it counts as one more shot fired and plays the cue again.
    if (transform().position().y > kEnd) Init(kStart);
}
