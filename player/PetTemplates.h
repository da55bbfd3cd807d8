#pragma once

#include "engine/scene/Prefab.h"

#include <array>

namespace engine {
class GameObject;
class TextureLibrary;
}  // namespace engine

class Pet;
struct PetTables;

// The two pets (children of the ship, hidden until a pickup) and the ice that the second pet's
// shot leaves on an enemy (pooled by the play screen), built from player/pets.json with art
// drawn in code.
class PetTemplates {
public:
    // Idempotent.
    static void RegisterArt(engine::TextureLibrary& textures);
    // Checked against this engine's pictures and assets; throws engine::DataError.
    static PetTables LoadTables();

    // Both pets, by TypePet, as hidden children of the ship.
    static std::array<Pet*, 2> Build(engine::GameObject& ship);
    static std::array<Pet*, 2> Build(engine::GameObject& ship, const PetTables& tables);
    // The second pet's ice effect, for the play screen's pool.
    static engine::Prefab IceEffect();
};
