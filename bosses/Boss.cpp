#include "bosses/Boss.h"

#include "bosses/BossTell.h"
#include "bosses/BossWreck.h"
#include "bosses/HealthBar.h"
#include "core/GameManager.h"
#include "core/RunScope.h"
#include "enemies/Enemy.h"
#include "enemies/StageStep.h"
#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/timer/TimerManager.h"
#include "engine/tween/TweenManager.h"
#include "player/PlayerController.h"

#include <algorithm>
#include <optional>

void Boss::MakeTweensReady(int shots) {
    engine().tweens().Reserve(static_cast<size_t>(kTweensPerShot * shots));
}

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

void Boss::Update() {
    if (flashLeft_ <= 0.0f || !flashRenderer) return;
    flashLeft_ = std::max(0.0f, flashLeft_ - engine().time().deltaTime());
    const float share = flashSeconds > 0.0f ? flashLeft_ / flashSeconds : 0.0f;
    flashRenderer->SetColor(flashColor.WithAlpha(flashColor.a * share));
}

engine::Vector3 Boss::ShipPosition() {
    PlayerController* ship = PlayerController::instance();
    return ship ? ship->transform().position() : engine::Vector3{0.0f, -5.0f, 0.0f};
}

void Boss::OnComplete() { RunArmedStep(_callback, _countLoop); }

void Boss::ChangeStage(const std::string& animation, bool isLoop, std::function<void()> callback) {
    if (!gameObject().activeInHierarchy()) return;
    _countLoop = 0;
    _settings.skeAni->state().SetAnimation(0, animation, isLoop);
    _callback = std::move(callback);
    ShowCharges(animation);
}

void Boss::ChangeStage(const std::string& animation, int countLoop,
                       std::function<void()> callback) {
    if (!gameObject().activeInHierarchy()) return;
    _settings.skeAni->state().SetAnimation(0, animation, true);
    _countLoop = countLoop;
    _callback = std::move(callback);
    ShowCharges(animation);
}

void Boss::ShowCharges(const std::string& animation) {
    for (auto& [name, lines] : tells) {
        if (name != animation) continue;
        for (TellLine& line : lines) line.tell->Show(line.from, line.to, line.width, line.seconds);
    }
    for (auto& [name, effects] : charges) {
        if (name != animation) continue;
        // Shown afresh, so a tell still fading from the last play starts again.
        for (engine::GameObject* effect : effects) {
            effect->SetActive(false);
            effect->SetActive(true);
        }
    }
}

void Boss::ShowHealth() {
    if (!healthBar) return;
    // The cast avoids integer division: 150 of 300 gives 0.5. A maximum of zero shows an empty bar
    // instead of dividing by it.
    healthBar->Value(_settings.Health > 0 ? _health / static_cast<float>(_settings.Health) : 0.0f);
}

bool Boss::FieldFull() { return Enemy::countEnemies >= kMaxFieldEnemies; }

void Boss::Init(DataInfoBoss info, std::function<void()> action) {
    gameObject().SetActive(true);
    _health = static_cast<float>(info.Health);
    _settings.Health = info.Health;
    if (healthBar && healthBarColors) {
        healthBar->colorStart = healthBarColors->first;
        healthBar->colorEnd = healthBarColors->second;
    }
    currentAttack = "none";
    flashLeft_ = 0.0f;
    if (flashRenderer) flashRenderer->SetColor(flashColor.WithAlpha(0.0f));
    ShowHealth();
    transform().SetPosition({kEntryX, 0.0f, 0.0f});
    // The call itself, not a wrapper holding a copy of it: a copy would allocate at every entry.
    engine::Tween entry = engine().tweens().MoveX(transform(), 0.0f, kEntrySeconds);
    if (action) entry.OnComplete(std::move(action));
}

void Boss::OnCollisionEnter2D(engine::Collider& other) { OnHit(&other.transform()); }
void Boss::OnTriggerEnter2D(engine::Collider& other) { OnHit(&other.transform()); }

void Boss::OnHit(engine::Transform* other) {
    if (!other || !PlayFieldHooks::bulletHit) return;
    // A shot that touches two of the body's colliders in one step is spent by the first.
    if (!other->gameObject().activeInHierarchy()) return;
    std::optional<float> damage = PlayFieldHooks::bulletHit(other->gameObject(), trnCenter);
    if (damage) OnHit(*damage);
}

void Boss::OnHit(float damage) {
    if (_health == 0.0f) return;
    _health = std::max(_health - damage, 0.0f);
    ShowHealth();
    if (damage > 0.0f) flashLeft_ = flashSeconds;
    if (_health == 0.0f) SetDie();
}

void Boss::SetDie() {
    // The wreck takes the body's pose before the field is cleared.
    if (wreck) wreck->Begin(*this);
    currentAttack = "none";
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
