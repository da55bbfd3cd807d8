#pragma once

#include <array>

#include "core/Enums.h"
#include "core/Singleton.h"
#include "engine/math/AnimationCurve.h"
#include "engine/timer/TimerManager.h"

namespace engine {
class Collider;
class GameObject;
class ParticleBurst;
}  // namespace engine

class Character;
class AttackBulletBonus;
class BulletSpecial;
class Pet;

// The player's ship: which character flies, its gun strength, the shield and pickup flash, and
// what happens when it is destroyed or revived.
//
// Lifetime: one per scene, on the ship's object (ShipTemplate::Ship). Its per-frame countdowns
// and the pickup hooks are installed when it is created and stay for the scene's life.
class PlayerController : public BaseSingleton<PlayerController> {
public:
    static constexpr int kCharacters = 3;
    static constexpr float kStartShieldSeconds = 8.0f;
    static constexpr float kBonusShieldSeconds = 5.0f;
    static constexpr float kEffectItemSeconds = 1.0f;
    static constexpr float kFlyInSeconds = 2.0f;
    static constexpr float kFlyInStartY = -10.0f;
    static constexpr float kFlyInEndY = -5.0f;
    static constexpr float kFlyInStartScale = 0.3f;
    static constexpr float kAttackDelaySeconds = 1.0f;
    static constexpr float kDefeatDelaySeconds = 0.7f;
    static constexpr float kEffDieSeconds = 1.0f;
    static constexpr float kEffDieRise = 0.7f;

    // Indexed by TypeCharacter; designer.
    std::array<Character*, kCharacters> characters{};
    TypeCharacter _typeCharacter = TypeCharacter::Character1;
    // The guns use _countBullet - 1 as their level, clamped to their own tables.
    int _countBullet = 1;
    // By TypePet; hidden at every start and revive, shown by their pickups.
    std::array<Pet*, 2> pets{};
    // Every main gun fires only while this is true.
    static inline bool _isAttack = false;
    // The one delayed fire start of this life has been made.
    bool _setAttack = false;
    engine::ParticleBurst* effectItem = nullptr;
    engine::ParticleBurst* effectShield = nullptr;
    bool _setBonus = false;
    float _timeEffectBonus = 0.0f;
    float _timeEffectShield = 0.0f;
    bool _shield = false;
    // The special-shot button of the play screen's heads-up display, which wires it; a ship on a
    // field without one (tests, benchmarks) has none.
    BulletSpecial* _bulletSpecial = nullptr;
    AttackBulletBonus* _playerAttackBulletBonus = nullptr;
    engine::GameObject* _bulletPlayer2View = nullptr;
    // The ship is steerable: the fly-in is over.
    bool _init = false;
    engine::AnimationCurve curvePlayer;
    // Must not sit inside the ship's tree, which is deactivated when the ship dies; the
    // controller moves it beside the ship when it is created.
    engine::GameObject* effDie = nullptr;

    ~PlayerController() override;

    // The flying character, or nothing when _typeCharacter is outside `characters`.
    Character* GetCharacter() const;

    // The play button: this character flies, then Init().
    void Init(TypeCharacter t);
    // The restart button: a full reset with the fly-in; shows the flying body only.
    void Init();
    // The continue offer: back to life where the ship was destroyed.
    void InitRevive();
    // Full reset and fly-in; also the clear-field signal's answer to a screen change.
    void Default();
    // Reset in place, steerable at once.
    void Revive();
    void MoveInit();
    // A 1 s delayed fire start, once per life.
    void SetAttack();
    // The 1 s pickup flash.
    void SetEffectItem();
    // The flash and a 5 s shield that replaces whatever was left.
    void SetShieldBonus();
    // The flash, and the bonus weapon of that kind takes over the fire for 15 s.
    void SetBulletBonus(TypeBonus t);
    // The main gun fires again (a bonus weapon has run out): once the ship is steerable, and only
    // while no bonus weapon runs.
    void ResumeMainGun();
    bool BonusRunning() const;
    // Switches on the pet at that TypePet index (a second pickup restarts its time).
    void ShowPet(int id);
    void SetDie();
    void ShowEffectDie();

protected:
    // Registers the instance, the clear-field listener, the countdowns and the pickup hooks.
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider& other) override;
    void OnCollisionEnter2D(engine::Collider& other) override;

private:
    // Steps 1 to 3 of a reset; false when the current screen is not the play screen.
    bool ResetState();
    // What the end of the fly-in (or a revive at once) starts: steering, fire, the level.
    void BeginPlay();
    // The shield bubble and the 0.3 -> 1 growth, shared by the fly-in and a revive.
    void GrowIn();
    void ShowCharacters();
    void Countdown();
    void Touch(engine::Collider& other);

    engine::TimerHandle countdown_;
    int enemyLayer_ = -1;
};
