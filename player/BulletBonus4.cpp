/*
 * Runs a bomb through rush, burst and fade. Init picks the stopping point and schedules Hide;
 * Update moves the bomb there and calls EnableBulletChild, which starts the fragments that Awake
 * created. The same fragments serve every use, so Init and the end of Hide both take them back
 * through DisableBulletChild.
 */
#include "player/BulletBonus4.h"

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/timer/TimerManager.h"
#include "engine/tween/TweenManager.h"
#include "player/BulletBonus4_1.h"

#include <algorithm>

void BulletBonus4::Awake() {
    Bullet::Awake();
    for (int i = 0; i < fragments; ++i) {
        engine::GameObject& o = engine().scene().Instantiate(fragment);
        o.SetActive(false);
        arrBullet4_1.push_back(o.GetComponent<BulletBonus4_1>());
    }
}

void BulletBonus4::Init(engine::Vector3 pos) {
    ++shipShotsFired;
    const uint32_t use = ++use_;
    // Also resets enableChild, without which a bomb fired again would never burst.
    DisableBulletChild();
    _isEnable = true;
    transform().SetPosition(pos);
    // From y = 2 a reach of 3 to 6 gives 5 to 8, and the cap leaves 5 to 6.
    target = {pos.x, std::min(pos.y + engine().random().Range(kMinReach, kMaxReach), kHighest),
              0.0f};
    gameObject().SetActive(true);
    if (eff) eff->SetActive(true);
    engine().tweens().Kill(&transform());
    transform().SetAngle(0.0f);
    if (SpriteRender) {
        // Ends a fade left from the last use, whose completion would switch this bomb off.
        engine().tweens().Kill(SpriteRender);
        SpriteRender->SetColor(engine::Color::White());
        engine::Transform& picture = SpriteRender->transform();
        engine().tweens().Kill(&picture);
        picture.SetLocalAngle(0.0f);
        engine()
            .tweens()
            .LocalRotate(picture, 90.0f, kSpriteQuarterSeconds)
            .SetRelative()
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
    }
    // Each loop adds 90 degrees to the last, so the bomb turns fully in 4 * 0.4 = 1.6 s and the
    // picture's own spin takes 0.8 s.
    engine()
        .tweens()
        .LocalRotate(transform(), 90.0f, kBombQuarterSeconds)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
    // Only this use may fade the bomb: one fired again after the field was cleared lives its
    // own 5 s.
    engine().timers().After(kLifeSeconds, [this, use] {
        if (use == use_) Hide();
    });
}

// The fragments are taken back only when the fade completes, so they fly on while the bomb fades;
// with no sprite to fade, both go at once.
void BulletBonus4::Hide() {
    if (eff) eff->SetActive(false);
    if (!SpriteRender) {
        gameObject().SetActive(false);
        DisableBulletChild();
        return;
    }
    engine::SpriteRenderer* sprite = SpriteRender;
    engine()
        .tweens()
        .FadeTo(
            sprite, [sprite] { return sprite->color(); },
            [sprite](engine::Color c) { sprite->SetColor(c); }, 0.0f, kFadeSeconds)
        .OnComplete([this] {
            gameObject().SetActive(false);
            DisableBulletChild();
        });
}

void BulletBonus4::EnableBulletChild() {
    enableChild = true;
    const int n = static_cast<int>(arrBullet4_1.size());
    const engine::Vector3 at = transform().position();
    // The angles are whole degrees: 8 fragments stand 45 apart, while 7 get 0, 51, 102, 154 and so
    // on. An empty list never reaches the division.
    for (int i = 0; i < n; ++i)
        arrBullet4_1[static_cast<size_t>(i)]->Init(at, static_cast<float>((360 * i) / n));
    if (burstFlash) {
        burstFlash->SetActive(false);
        burstFlash->SetActive(true);
    }
    if (burstCue)
        Extensions::PlayAudio(SoundManager::instance()->getAudioSource(), *burstCue, 1.0f);
}

void BulletBonus4::DisableBulletChild() {
    enableChild = false;
    for (BulletBonus4_1* piece : arrBullet4_1) piece->Hide();
}

void BulletBonus4::OnHit(engine::Transform*) {}

void BulletBonus4::Update() {
    if (!_isEnable) return;
    engine::Vector3 at = transform().position();
    // The exact comparison holds because the last step below sets the position to target itself;
    // the burst follows on the next update.
    if (!enableChild && at.x == target.x && at.y == target.y) EnableBulletChild();
    const float step = engine().time().deltaTime() * _speed * kRushFactor;
    const engine::Vector3 way = target - at;
    const float far = way.Magnitude();
    transform().SetPosition(far <= step ? target : at + way * (step / far));
}
