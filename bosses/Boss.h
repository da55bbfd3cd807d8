#pragma once

#include "core/Enums.h"
#include "engine/scene/Component.h"
#include "level/DataMap.h"

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Collider;
class GameObject;
class SkeletonAnimation;
class SkeletonRenderer;
class Transform;
}  // namespace engine

class BossTell;
class BossWreck;
class HealthBar;

// Base of the seven bosses. One instance per kind lives for the whole play screen and is brought
// in again by every boss wave of its kind. Its skeleton drives it: ChangeStage plays an animation
// and arms a step that runs when that animation completes (per loop when it loops).
class Boss : public engine::Component {
public:
    struct Settings {
        engine::SkeletonAnimation* skeAni = nullptr;
        TypeBoss Type = TypeBoss::boss1;
        int Health = 0;
    };

    static constexpr float kEntryX = 7.2f;
    static constexpr float kEntrySeconds = 1.0f;
    static constexpr int kMinDeathCoins = 15;
    static constexpr int kMaxDeathCoins = 29;
    // A boss that brings enemies brings none while this many are on the field: its drops and
    // launches come faster than the early guns clear them, and unchecked the field closes.
    static constexpr int kMaxFieldEnemies = 10;
    // A shot that steps a fixed distance each frame covers that distance this many times a second
    // (the game's fixed tick).
    static constexpr float kFramesPerSecond = 60.0f;

    // The most shots of one attack alive at once, made with the boss so that no fight makes any:
    // `perVolley` shots a volley, volleys at least `apart` seconds apart (the attack's animation
    // played back to back, which bounds every order the boss picks), each shot alive at most
    // `life` seconds.
    static constexpr int MostInFlight(int perVolley, float life, float apart) {
        return perVolley * (static_cast<int>(life / apart) + 1);
    }

    Settings _settings;
    float _health = 0.0f;  // the wave director polls it: the boss wave ends at 0
    std::function<void()> _callback;
    std::function<void(const std::string&)> _event;
    int _countLoop = 1;
    HealthBar* healthBar = nullptr;
    engine::Transform* trnCenter = nullptr;

    // The template's look, beyond what every boss must have (any may stay unset): a second,
    // additive renderer of the body that flashes when a shot gets through; the colours the
    // health bar takes while this boss fights; what is left of it for a moment after its death.
    engine::SkeletonRenderer* flashRenderer = nullptr;
    engine::Color flashColor = engine::Color::White();
    float flashSeconds = 0.12f;
    std::optional<std::pair<engine::Color, engine::Color>> healthBarColors;
    BossWreck* wreck = nullptr;
    // The effects shown each time an animation begins: the tell of the attack it plays.
    std::vector<std::pair<std::string, std::vector<engine::GameObject*>>> charges;
    // The warning lines flashed each time an animation begins, from the template's "tells".
    struct TellLine {
        BossTell* tell = nullptr;
        engine::Vector3 from, to;
        float width = 0.25f;
        float seconds = 1.0f;
    };
    std::vector<std::pair<std::string, std::vector<TellLine>>> tells;

    // What the boss is doing, for the state dump and the autoplay bot: its kind names the attack
    // it has begun ("rain", "laser", "charge", ...), or "none" between attacks.
    const char* currentAttack = "none";
    // The boss takes no damage now.
    virtual bool Shielded() const { return false; }
    // Where the player's ship is, as the bosses aim and charge at it; the field's middle bottom
    // when there is no ship.
    static engine::Vector3 ShipPosition();
    // kMaxFieldEnemies or more enemies are alive on the field.
    static bool FieldFull();

    // Kinds with shields override this and call the base when the shot gets through. They bring
    // OnHit(Transform*) back with `using Boss::OnHit;`.
    virtual void OnHit(float damage);
    // Slides the boss in from the right with full level health; `action` starts its cycle.
    virtual void Init(DataInfoBoss info, std::function<void()> action);

    // A contact with `other`: a projectile on it is spent and its damage taken.
    void OnHit(engine::Transform* other);
    void SetDie();
    void ChangeStage(const std::string& animation, bool isLoop, std::function<void()> callback);
    // Looping; `callback` runs at the (countLoop + 1)-th completion.
    void ChangeStage(const std::string& animation, int countLoop, std::function<void()> callback);

protected:
    // A shot runs at most this many tweens at once: its own sequence and two steps (a growth and
    // a spin, a flight and a fade).
    static constexpr int kTweensPerShot = 3;
    // Room in the tween storage for the tweens of `shots` shots in flight at once, made with the
    // boss beside the shots themselves.
    void MakeTweensReady(int shots);
    // Listens to the clear-field signal. Kinds with a creation step of their own call this first.
    void Awake() override;
    // Before the first frame: the skeleton's listeners.
    void Start() override;
    // Every frame while fighting: the hit flash fading. Kinds that add a step call this too.
    void Update() override;
    void OnCollisionEnter2D(engine::Collider& other) override;
    void OnTriggerEnter2D(engine::Collider& other) override;

private:
    void OnComplete();
    void ShowHealth();
    void ShowCharges(const std::string& animation);

    float flashLeft_ = 0.0f;
};
