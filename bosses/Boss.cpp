#include "bosses/Boss.h"

#include "bosses/HealthBar.h"
#include "core/GameManager.h"
#include "core/RunScope.h"
#include "enemies/Enemy.h"
#include "enemies/StageStep.h"
#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/timer/TimerManager.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <optional>

void Boss::Awake() {
    // At creation: a boss brought in the frame before the player leaves must leave too.
    GameManager::hideObject.AddListener([this](int) {
        engine().tweens().Kill(&transform());
        gameObject().SetActive(false);
    });
}

void Boss::Start() {
    if (_settings.skeAni) {
        engine::AnimationState& state = _settings.skeAni->state();
        state.AddCompleteListener([this](engine::TrackEntry) { OnComplete(); });
        state.AddEventListener([this](engine::TrackEntry, const engine::SkeletonEvent& e) {
            if (_event) _event(e.name);
        });
    }
}

void Boss::OnComplete() { RunArmedStep(_callback, _countLoop); }

void Boss::ChangeStage(const std::string& animation, bool isLoop, std::function<void()> callback) {
    if (!gameObject().activeInHierarchy()) return;
    _countLoop = 0;
    _settings.skeAni->state().SetAnimation(0, animation, isLoop);
    _callback = std::move(callback);
}

void Boss::ChangeStage(const std::string& animation, int countLoop,
                       std::function<void()> callback) {
    if (!gameObject().activeInHierarchy()) return;
    _settings.skeAni->state().SetAnimation(0, animation, true);
    _countLoop = countLoop;
    _callback = std::move(callback);
}

void Boss::ShowHealth() {
    if (!healthBar) return;
    healthBar->Value(_settings.Health > 0 ? _health / static_cast<float>(_settings.Health) : 0.0f);
}

void Boss::Init(DataInfoBoss info, std::function<void()> action) {
    gameObject().SetActive(true);
    _health = static_cast<float>(info.Health);
    _settings.Health = info.Health;
    ShowHealth();
    transform().SetPosition({kEntryX, 0.0f, 0.0f});
    engine().tweens().MoveX(transform(), 0.0f, kEntrySeconds).OnComplete([action] {
        if (action) action();
    });
}

void Boss::OnCollisionEnter2D(engine::Collider& other) { OnHit(&other.transform()); }
void Boss::OnTriggerEnter2D(engine::Collider& other) { OnHit(&other.transform()); }

void Boss::OnHit(engine::Transform* other) {
    if (!other || !PlayFieldHooks::bulletHit) return;
    std::optional<float> damage = PlayFieldHooks::bulletHit(other->gameObject(), trnCenter);
    if (damage) OnHit(*damage);
}

void Boss::OnHit(float damage) {
    if (_health == 0.0f) return;
    _health = std::max(_health - damage, 0.0f);
    ShowHealth();
    if (_health == 0.0f) SetDie();
}

void Boss::SetDie() {
    engine::Transform& center = trnCenter ? *trnCenter : transform();
    if (PlayFieldHooks::EffectBossDie) PlayFieldHooks::EffectBossDie(center.position());
    GameManager::hideObject.Raise(0);
    engine::Random& r = engine().random();
    int coins = r.Range(kMinDeathCoins, kMaxDeathCoins);
    for (int i = 0; i < coins; ++i) {
        // The shower belongs to the run: leaving within the second drops the coins still due.
        RunScope::After(r.Range(0.0f, 1.0f), [&center] {
            // Read when the timer fires: the coin starts where the centre is at that moment.
            engine::Vector3 at = center.position();
            if (PlayFieldHooks::coinInit1) PlayFieldHooks::coinInit1({at.x, at.y});
        });
    }
    _health = 0.0f;
    gameObject().SetActive(false);
}
