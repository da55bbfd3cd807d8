#pragma once

#include "core/Enums.h"

namespace engine {
class GameObject;
class TextureLibrary;
}  // namespace engine

class Character;
struct GunTables;

// The ship's three bodies, one per TypeCharacter, each with its gun and its tuning.
class CharacterTemplates {
public:
    // Builds the body of `kind` as a child of the ship's object and returns its character. The
    // tuning comes from the gun tables asset; a bad asset is refused with engine::DataError.
    static Character& Build(TypeCharacter kind, engine::GameObject& ship);
    // The same from tables already read: a ship builds its three bodies from one reading.
    static Character& Build(TypeCharacter kind, engine::GameObject& ship, const GunTables& tables);
    // The gun tables asset, read and checked against the registered art, layers and sounds.
    static GunTables LoadTables();

    // The hulls, flames, projectiles and sparks; registering again does nothing. Build calls it.
    static void RegisterArt(engine::TextureLibrary& textures);
};
