/*
 * Turns the shared enumerations into their names and back through one name table per enumeration.
 * A value's number is its position in the table, so a single pair of templates serves every type:
 * one indexes the table, the other searches it and casts the position found. Each table must
 * therefore follow the order of its enumeration, without gaps.
 */
#include "core/Enums.h"

#include <string>

namespace {

template <class E, size_t N>
std::string_view NameOf(E v, const std::array<std::string_view, N>& names) {
    // A negative value wraps to a huge unsigned index, so the one comparison below catches both
    // ends: -1 and 3 both give "?" for a table of three.
    auto i = static_cast<size_t>(v);
    return i < N ? names[i] : std::string_view("?");
}

template <class E, size_t N>
std::optional<E> ValueOf(std::string_view name, const std::array<std::string_view, N>& names) {
    // Whole names are compared, case included: "Endless" is found at position 1 and becomes
    // ModeGame::Endless, while "endless" finds nothing.
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

constexpr std::array<std::string_view, 3> kScenes = {"HOME", "SELECTLEVEL", "GAMEPLAY"};
constexpr std::array<std::string_view, 3> kModes = {"Classic", "Endless", "PvP"};
constexpr std::array<std::string_view, 5> kPlayStates = {"PAUSE", "PLAY", "COMPLETE", "DEAFEAT",
                                                         "NONE"};
constexpr std::array<std::string_view, 3> kCharacterNames = {"Character1", "Character2", "Character3"};
constexpr std::array<std::string_view, 11> kBonuses = {
    "Pet1", "Pet2", "Upgrade", "Shield", "MaxPower", "Special",
    "Bullet1", "Bullet2", "Bullet3", "Bullet4", "Bullet5"};
constexpr std::array<std::string_view, 4> kWaves = {"MovePath", "Free", "Path3", "Move2"};
constexpr std::array<std::string_view, 2> kPets = {"Pet1", "Pet2"};
constexpr std::array<std::string_view, 2> kPetAttacks = {"Freeze", "Damage"};

const std::array<std::string_view, kEnemyKinds>& EnemyNames() {
    static const auto names = [] {
        // The views only point into these strings, so the strings must be static too: as locals
        // they would die with the lambda and leave dangling views.
        static std::array<std::string, kEnemyKinds> storage;
        std::array<std::string_view, kEnemyKinds> views;
        for (int i = 0; i < kEnemyKinds; ++i) {
            // Index 0 gives "enemy1" and index 25 "enemy26", matching the numbers of TypeEnemy.
            storage[static_cast<size_t>(i)] = "enemy" + std::to_string(i + 1);
            views[static_cast<size_t>(i)] = storage[static_cast<size_t>(i)];
        }
        return views;
    }();
    return names;
}

// kBossKinds fixes the size: an entry left out would compile as an empty view, one too many would
// not compile.
constexpr std::array<std::string_view, kBossKinds> kBosses = {"boss1", "boss2", "boss3", "boss4",
                                                             "boss5", "boss6", "boss7"};

}  // namespace

std::string_view ToString(StateScene v) { return NameOf(v, kScenes); }
std::string_view ToString(ModeGame v) { return NameOf(v, kModes); }
std::string_view ToString(StateGamePlay v) { return NameOf(v, kPlayStates); }
std::string_view ToString(TypeCharacter v) { return NameOf(v, kCharacterNames); }
std::string_view ToString(TypeBonus v) { return NameOf(v, kBonuses); }
std::string_view ToString(TypeEnemy v) { return NameOf(v, EnemyNames()); }
std::string_view ToString(TypeBoss v) { return NameOf(v, kBosses); }
std::string_view ToString(TypeWave v) { return NameOf(v, kWaves); }
std::string_view ToString(TypePet v) { return NameOf(v, kPets); }
std::string_view ToString(TypeAttackPet v) { return NameOf(v, kPetAttacks); }

// The header only declares FromString, so a new enumeration needs its own specialization here as
// well as a table.
template <> std::optional<StateScene> FromString(std::string_view n) { return ValueOf<StateScene>(n, kScenes); }
template <> std::optional<ModeGame> FromString(std::string_view n) { return ValueOf<ModeGame>(n, kModes); }
template <> std::optional<StateGamePlay> FromString(std::string_view n) { return ValueOf<StateGamePlay>(n, kPlayStates); }
template <> std::optional<TypeCharacter> FromString(std::string_view n) { return ValueOf<TypeCharacter>(n, kCharacterNames); }
template <> std::optional<TypeBonus> FromString(std::string_view n) { return ValueOf<TypeBonus>(n, kBonuses); }
template <> std::optional<TypeEnemy> FromString(std::string_view n) { return ValueOf<TypeEnemy>(n, EnemyNames()); }
template <> std::optional<TypeBoss> FromString(std::string_view n) { return ValueOf<TypeBoss>(n, kBosses); }
template <> std::optional<TypeWave> FromString(std::string_view n) { return ValueOf<TypeWave>(n, kWaves); }
template <> std::optional<TypePet> FromString(std::string_view n) { return ValueOf<TypePet>(n, kPets); }
template <> std::optional<TypeAttackPet> FromString(std::string_view n) { return ValueOf<TypeAttackPet>(n, kPetAttacks); }
