#pragma once

#include <array>

#include "core/Enums.h"
#include "core/Singleton.h"
#include "engine/math/AnimationCurve.h"
#include "engine/timer/TimerManager.h"

namespace engine {
class GameObject;
class ParticleBurst;
}  // namespace engine

class Character;
class BulletSpecial;

// The player's ship: which character flies, its gun strength, the shield and pickup flash, and
// what happens when it is destroyed or revived.
class PlayerController : public BaseSingleton<PlayerController> {
public:
    static constexpr int kCharacters = 3;

    // Indexed by TypeCharacter; designer.
    std::array<Character*, kCharacters> characters{};
    TypeCharacter _typeCharacter = TypeCharacter::Character1;
    // The guns use _countBullet - 1 as their level, clamped to their own tables.
    int _countBullet = 1;
    // Every main gun fires only while this is true.
    static inline bool _isAttack = false;
    bool _setAttack = false;
    engine::ParticleBurst* effectItem = nullptr;
    engine::ParticleBurst* effectShield = nullptr;
    bool _setBonus = false;
    float _timeEffectBonus = 0.0f;
    float _timeEffectShield = 0.0f;
    bool _shield = false;
    BulletSpecial* _bulletSpecial = nullptr;
    engine::GameObject* _bulletPlayer2View = nullptr;
    // The ship is steerable: the fly-in is over.
    bool _init = false;
    engine::AnimationCurve curvePlayer;
    engine::GameObject* effDie = nullptr;

    // The flying character, or nothing when _typeCharacter is outside `characters`.
    Character* GetCharacter() const;
};
