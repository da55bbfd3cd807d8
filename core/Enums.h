#pragma once

#include <array>
#include <optional>
#include <string_view>

// The game's shared enumerations. Their numbers are stored in level assets and save files and
// are used directly as list indices, so they never change.

enum class StateScene : int { HOME = 0, SELECTLEVEL = 1, GAMEPLAY = 2 };

enum class ModeGame : int { Classic = 0, Endless = 1, PvP = 2 };

enum class StateGamePlay : int { PAUSE = 0, PLAY = 1, COMPLETE = 2, DEAFEAT = 3, NONE = 4 };

enum class TypeCharacter : int { Character1 = 0, Character2 = 1, Character3 = 2 };

enum class TypeBonus : int {
    Pet1 = 0,
    Pet2 = 1,
    Upgrade = 2,
    Shield = 3,
    MaxPower = 4,
    Special = 5,
    Bullet1 = 6,
    Bullet2 = 7,
    Bullet3 = 8,
    Bullet4 = 9,
    Bullet5 = 10,
};

// enemy1 = 0 ... enemy26 = 25: the number in the name minus one.
enum class TypeEnemy : int {
    enemy1, enemy2, enemy3, enemy4, enemy5, enemy6, enemy7, enemy8, enemy9, enemy10,
    enemy11, enemy12, enemy13, enemy14, enemy15, enemy16, enemy17, enemy18, enemy19, enemy20,
    enemy21, enemy22, enemy23, enemy24, enemy25, enemy26,
};

enum class TypeBoss : int { boss1, boss2, boss3, boss4, boss5, boss6, boss7 };

// Stored with every wave; no behaviour depends on it.
enum class TypeWave : int { MovePath = 0, Free = 1, Path3 = 2, Move2 = 3 };

enum class TypePet : int { Pet1 = 0, Pet2 = 1 };

enum class TypeAttackPet : int { Freeze = 0, Damage = 1 };

constexpr int kEnemyKinds = 26;
constexpr int kBossKinds = 7;
constexpr int kBonusKinds = 11;
constexpr int kCharacters = 3;

// The text form of each value (its name), for comparisons by text, logs, dumps and scripts.
std::string_view ToString(StateScene v);
std::string_view ToString(ModeGame v);
std::string_view ToString(StateGamePlay v);
std::string_view ToString(TypeCharacter v);
std::string_view ToString(TypeBonus v);
std::string_view ToString(TypeEnemy v);
std::string_view ToString(TypeBoss v);
std::string_view ToString(TypeWave v);
std::string_view ToString(TypePet v);
std::string_view ToString(TypeAttackPet v);

// From a name; empty when no value has that name.
template <class E>
std::optional<E> FromString(std::string_view name);

constexpr int ToInt(auto e) { return static_cast<int>(e); }
