/*
 * Runs an enemy's life on the field: a start sets its health, activates it and adds one to
 * countEnemies, and SetDie or OnHide takes that one back. Contacts reach OnHit through the
 * bulletHit hook, and the hit that empties the health calls SetDie before handing out item, coins
 * and score. Falls and wanders are tweens on the enemy's own transform, so killing those ends the
 * movement. Meanwhile ChangeStage plays skeleton animations and stores the step that OnEnd passes
 * on.
 */
#include "enemies/Enemy.h"

#include "enemies/StageStep.h"

#include "bosses/HealthBar.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "enemies/EnemyEffectDie.h"
#include "enemies/HitFlash.h"
#include "engine/scene/Transform.h"
#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

void Enemy::Awake() {
    // At creation, not before the first frame: an enemy made in the frame before the field is
    // cleared has not had its first frame yet, and must go with the others.
    GameManager::hideObject.AddListener([this](int) { OnHide(); });
}

void Enemy::Start() {
    if (_settings.skeAni) {
        engine::AnimationState& state = _settings.skeAni->state();
        state.AddEndListener([this](engine::TrackEntry) { OnEnd(); });
        state.AddEventListener(
            [this](engine::TrackEntry, const engine::SkeletonEvent& e) { OnEvent(e.name); });
    }
}

void Enemy::OnHide() {
    // Only an enemy on the field is in the live count; a pooled one was taken off at its death.
    if (gameObject().activeSelf()) {
        countEnemies -= 1;
        OnLifeEnd();
    }
    engine().tweens().Kill(&transform());
    // Undoes the doubled size from SetMiniBoss, so it does not carry over into the next life.
    transform().SetLocalScale(engine::Vector3::One());
    gameObject().SetActive(false);
}

void Enemy::OnEvent(const std::string& name) {
    if (_event) _event(name);
}

void Enemy::OnEnd() { RunArmedStep(_callback, _countLoop); }

void Enemy::ChangeStage(const std::string& animation, bool isLoop, std::function<void()> onEnd) {
    // An enemy off the field keeps its animation and its armed step; a late call changes nothing.
    if (!gameObject().activeInHierarchy()) return;
    _countLoop = 0;
    _settings.skeAni->state().SetAnimation(0, animation, isLoop);
    _callback = std::move(onEnd);
}

void Enemy::ChangeStage(const std::string& animation, int countLoop, std::function<void()> onEnd) {
    if (!gameObject().activeInHierarchy()) return;
    _settings.skeAni->state().SetAnimation(0, animation, true);
    _countLoop = countLoop;
    _callback = std::move(onEnd);
}

void Enemy::Activate() {
    gameObject().SetActive(true);
    countEnemies += 1;
}

void Enemy::ShowHealth() {
    if (!isMiniBoss || !HealthBar) return;
    // A kind with zero full health shows an empty bar instead of dividing by zero.
    HealthBar->Value(_settings.Health > 0 ? _health / static_cast<float>(_settings.Health) : 0.0f);
}

void Enemy::Init(bool movePath) {
    _movePath = movePath;
    isMoveDown = false;
    _health = static_cast<float>(_settings.Health);
    Activate();
    // A pause left from the previous life would otherwise keep the tweens and the skeleton frozen.
    SetPause(false);
    ShowHealth();
}

void Enemy::Default(bool moveDown) { isMoveDown = moveDown; }

void Enemy::InitMoveDowm(int dx, float speed) {
    Default(true);
    _movePath = false;
    _health = static_cast<float>(_settings.Health);
    Activate();
    SetPause(false);
    // Columns are 1.5 units apart and centred on 0: dx 0 gives x = -3, dx 2 gives 0 and dx 4 gives
    // 3.
    transform().SetPosition({(static_cast<float>(dx) + 1.0f - 3.0f) * 1.5f, 7.0f, 0.0f});
    // The fall covers 14 units, from 7 to -7, so speed 2 takes 7 seconds. Speed must not be zero.
    engine()
        .tweens()
        .MoveY(transform(), -7.0f, 14.0f / speed)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] { SetDie(); });
}

void Enemy::Init(engine::Vector3 pos) {
    // Comes before MoveTarget, so that no earlier tween competes with the new wander for the
    // position.
    engine().tweens().Kill(&transform());
    countEnemies += 1;
    SetPause(false);
    Default(false);
    // A negative id means no pickup, so a launched minion does not drop one left from an earlier
    // life.
    _idItem = -1;
    if (!PlayFieldHooks::GetHealthEnemy)
        throw std::logic_error("a launched enemy needs the level's health table");
    _health = static_cast<float>(PlayFieldHooks::GetHealthEnemy(_settings.Type));
    transform().SetPosition(pos);
    gameObject().SetActive(true);
    MoveTarget();
    ShowHealth();
}

// Each finished move starts the next, so the wander goes on until the transform's tweens are
// killed.
void Enemy::MoveTarget() {
    engine::Random& r = engine().random();
    // Draw order is fixed (x, y, duration, delay) so a seed replays the same wander.
    float x = r.Range(-2.0f, 2.0f);
    float y = r.Range(-4.0f, 2.0f);
    float duration = r.Range(1.0f, 3.0f);
    float delay = r.Range(0.0f, 1.5f);
    engine()
        .tweens()
        .Move(transform(), {x, y, 0.0f}, duration)
        .SetDelay(delay)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] { MoveTarget(); });
}

void Enemy::SetMiniBoss() { transform().SetLocalScale(engine::Vector3::One() * 2.0f); }

void Enemy::SetPause(bool isPause) {
    _isPause = isPause;
    if (isPause)
        engine().tweens().Pause(&transform());
    else
        engine().tweens().Play(&transform());
    if (_settings.skeAni) _settings.skeAni->state().SetTimeScale(isPause ? 0.0f : 1.0f);
}

void Enemy::OnTriggerEnter2D(engine::Collider& other) { OnContact(other); }
void Enemy::OnCollisionEnter2D(engine::Collider& other) { OnContact(other); }

void Enemy::OnContact(engine::Collider& other) {
    if (!PlayFieldHooks::bulletHit) return;
    std::optional<float> damage = PlayFieldHooks::bulletHit(other.gameObject(), &transform());
    if (damage) OnHit(*damage);
}

void Enemy::OnHit(float damage) {
    // Several bullets can touch in one frame; once health is 0, later hits must not repeat the
    // rewards or lower the live count again. The exact comparison works because the clamp below
    // yields exactly 0: health 3 less damage 5 gives 0, not -2.
    if (_health == 0.0f) return;
    _health = std::max(_health - damage, 0.0f);
    ShowHealth();
    if (_health != 0.0f) {
        if (hitFlash) hitFlash->Flash();
        return;
    }

    engine::Vector3 position = transform().position();
    engine::Vector2 flat{position.x, position.y};
    // The burst follows the enemy's scale, so a mini-boss at scale 2 gets twice burstSize; abs
    // keeps it positive for a mirrored body.
    if (PlayFieldHooks::poolEnemyDie)
        if (EnemyEffectDie* burst = PlayFieldHooks::poolEnemyDie())
            burst->Init(flat, color, burstSize * std::abs(transform().lossyScale().x));
    SoundManager::instance()->PlaySoundEnemyDie(_settings.Type);
    SetDie();
    if (_idItem >= 0 && PlayFieldHooks::InitItem) PlayFieldHooks::InitItem(_idItem, position);
    engine::Random& r = engine().random();
    int coins = isMiniBoss ? r.Range(10, kMiniBossCoins) : 1;
    for (int i = 0; i < coins; ++i) {
        engine::Vector2 at{flat.x + r.Range(-kCoinSpread, kCoinSpread),
                           flat.y + r.Range(-kCoinSpread, kCoinSpread)};
        if (PlayFieldHooks::coinInit) PlayFieldHooks::coinInit(at);
    }
    if (PlayFieldHooks::scoreInit) PlayFieldHooks::scoreInit(flat, kKillScore);
}

// Takes one off the live count on every call, so it must run once per life.
void Enemy::SetDie() {
    _health = 0.0f;
    engine().tweens().Kill(&transform());
    gameObject().SetActive(false);
    countEnemies -= 1;
    OnLifeEnd();
}
