#pragma once

#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/math/Vector.h"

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

    // How a ship looks where it does not fly (the level-select screen's ship views): its hull from
    // the gun tables, and its flames where its body hangs them, in field units from the body.
    struct ShipLook {
        std::string hull;
        std::string flame;
        std::vector<engine::Vector3> nozzles;
        float flameSize = 1.0f;
    };
    static ShipLook LookOf(TypeCharacter kind, const GunTables& tables);

    // The hulls, flames, projectiles and sparks; registering again does nothing. Build calls it.
    static void RegisterArt(engine::TextureLibrary& textures);
};
