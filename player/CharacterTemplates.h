#pragma once

#include "core/Enums.h"

namespace engine {
class GameObject;
}

class Character;

// The ship's three bodies, one per TypeCharacter, each with its gun and its tuning.
class CharacterTemplates {
public:
    // Builds the body of `kind` as a child of the ship's object and returns its character.
    static Character& Build(TypeCharacter kind, engine::GameObject& ship);
};
