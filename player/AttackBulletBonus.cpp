#include "player/AttackBulletBonus.h"

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/timer/TimerManager.h"
#include "engine/tween/TweenManager.h"
#include "player/Character.h"
#include "player/PlayerController.h"

#include <algorithm>
#include <cmath>

AttackBulletBonus::~AttackBulletBonus() {
    for (engine::TimerHandle& clock : clocks_) clock.Dispose();
    end_.Dispose();
}

void AttackBulletBonus::Awake() {
    poolBullet1 = Pool<BulletBonus1>(bullet1);
    poolBullet2 = Pool<BulletBonus2>(bullet2);
    poolBullet3 = Pool<BulletBonus3>(bullet3);
    poolBullet4 = Pool<BulletBonus4>(bullet4);
    poolBullet5 = Pool<BulletBonus5>(bullet5);
    MakeShotsReady();
    clocks_[0] = engine().timers().Interval(kPeriods[0], [this] {
        if (Firing(TypeBonus::Bullet1)) SetBullet1();
    });
    clocks_[1] = engine().timers().Interval(kPeriods[1], [this] {
        if (Firing(TypeBonus::Bullet2)) SetBullet2();
    });
    clocks_[2] = engine().timers().Interval(kPeriods[2], [this] {
        if (Firing(TypeBonus::Bullet3)) SetBullet3();
    });
    clocks_[3] = engine().timers().Interval(kPeriods[3], [this] {
        if (Firing(TypeBonus::Bullet4)) SetBullet4();
    });
    GameManager::hideObject.AddListener([this](int) {
        // A boss's death clears the field: the bonus ends there and the main gun comes back at
        // once, rather than staying silent for what was left of the 15 s.
        if (attack) End();
    });
    ShowWing(false);
}

void AttackBulletBonus::MakeShotsReady() {
    // A climb of `rise` at `degrees` off the vertical, at the speed of the pool's shots.
    auto climb = [](auto& pool, float rise, float degrees) {
        const float speed = pool.list.empty() ? 0.0f : pool.list.front()->_speed;
        return speed > 0.0f ? rise / (speed * std::cos(degrees * 3.14159265f / 180.0f)) : 0.0f;
    };
    const float spread = BulletBonus1::kMaxDelay +
                         climb(poolBullet1, Bullet::kTop - (kLowestShot + BulletBonus1::kAhead.y), kFanDegrees / 2.0f);
    const float thunder = climb(poolBullet2, Bullet::kTop - (kLowestShot + kAhead.y), BulletBonus2::kTurn);
    const int fans = MostInFans(VolleysIn(spread, kPeriods[0]));
    const int triples = 3 * VolleysIn(thunder, kPeriods[1]);
    const int snakes = 3 * VolleysIn(kSnakeLife, kPeriods[2]);
    const int bombs = VolleysIn(kBombLife, kPeriods[3]);
    poolBullet1.Reserve(fans, fans);
    poolBullet2.Reserve(triples, triples);
    poolBullet3.Reserve(snakes, snakes);
    poolBullet4.Reserve(bombs, bombs);
    // A spread shot waits on a timer and grows by a tween; a thunder shot grows; a bomb waits for
    // its end and turns twice, then fades.
    engine::TimerManager& timers = engine().timers();
    timers.Reserve(static_cast<size_t>(timers.count() + fans + bombs));
    engine().tweens().Reserve(static_cast<size_t>(fans + triples + 3 * bombs));
}

bool AttackBulletBonus::Firing(TypeBonus kind) const {
    // The clocks run on while the ship is down: a bonus fires nothing from a ship off the field.
    return attack && typeBonus == kind && gameObject().activeInHierarchy();
}

void AttackBulletBonus::Init(TypeBonus t) {
    typeBonus = t;
    timeEnable = kSeconds;
    attack = true;
    ShowWing(true);
    if (ship && ship->GetCharacter()) ship->GetCharacter()->Attack(false);
    if (t == TypeBonus::Bullet5)
        SetBullet5();
    else
        StopWave();
    // A new pickup gets its full 15 s: the end of the one it replaced is called off.
    end_.Dispose();
    endsAt_ = engine().time().time() + timeEnable;
    end_ = engine().timers().After(timeEnable, [this] { End(); });
}

void AttackBulletBonus::End() {
    end_.Dispose();
    attack = false;
    StopWave();
    ShowWing(false);
    if (ship) ship->ResumeMainGun();
}

float AttackBulletBonus::timeLeft() const {
    return attack ? static_cast<float>(std::max(0.0, endsAt_ - engine().time().time())) : 0.0f;
}

void AttackBulletBonus::ShowWing(bool show) {
    if (!SkeAniWing) return;
    if (show && ship && ship->GetCharacter()) SkeAniWing->SetColor(ship->GetCharacter()->colorWing);
    SkeAniWing->gameObject().SetActive(show);
}

void AttackBulletBonus::SetBullet1() {
    SoundManager::instance()->PlayerBullet1Bonus();
    const int n = CountBullet1;
    const float step = kFanDegrees / static_cast<float>(n);
    const float offset = n % 2 == 1 ? 0.0f : step / 2.0f;
    for (int i = 0; i < n; ++i)
        poolBullet1.Spawn()->Init(0, &transform(), offset + step * static_cast<float>(i - n / 2));
    CountBullet1 = n + 1 > kMaxFan ? kMinFan : n + 1;
}

void AttackBulletBonus::SetBullet2() {
    SoundManager::instance()->PlayerBullet2Bonus();
    const engine::Vector3 at = transform().position() + kAhead;
    for (int id = 0; id < 3; ++id) poolBullet2.Spawn()->Init(id, at);
}

void AttackBulletBonus::SetBullet3() {
    engine::Random& random = engine().random();
    const int n = random.Range(2, 3);
    for (int id = 0; id < n; ++id) {
        const engine::Vector3 at =
            transform().position() + engine::Vector3{random.Range(kMinSnakeX, kMaxSnakeX),
                                                     random.Range(kMinSnakeY, kMaxSnakeY), 0.0f};
        poolBullet3.Spawn()->Init(id, at);
    }
    if (cue3) Extensions::PlayAudio(SoundManager::instance()->getAudioSource(), *cue3, 1.0f);
}

void AttackBulletBonus::SetBullet4() {
    poolBullet4.Spawn()->Init(transform().position() + kAhead);
    if (cue4) Extensions::PlayAudio(SoundManager::instance()->getAudioSource(), *cue4, 1.0f);
}

void AttackBulletBonus::SetBullet5() {
    for (BulletBonus5* wave : poolBullet5.list)
        if (wave->gameObject().activeSelf()) return;
    poolBullet5.Spawn()->Init(BulletBonus5::kStart);
}

void AttackBulletBonus::StopWave() {
    for (BulletBonus5* wave : poolBullet5.list) {
        wave->_isEnable = false;
        wave->gameObject().SetActive(false);
    }
}
