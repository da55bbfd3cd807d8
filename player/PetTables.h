#pragma once

#include "engine/math/Vector.h"
#include "player/BulletPet.h"
#include "player/TuningReader.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <string>
#include <string_view>

namespace engine {
class Resources;
}

// One pet as the ship carries it.
struct PetTuning {
    std::string skeleton;
    // Where it flies, from the ship's origin; where its shots start, from its own.
    engine::Vector3 at;
    engine::Vector3 gun;
    float LifeTimeDefault = 1.0f;
    float TimeAttack = 1.0f;
};

// The pets' tuning, read from one versioned asset (format in docs/pets.md). A bad value is
// refused with a DataError naming the file, the JSON pointer and the fault.
struct PetTables {
    static constexpr int kVersion = 1;
    static constexpr std::string_view kAsset = "player/pets";

    // By TypePet.
    std::array<PetTuning, 2> pets;
    std::vector<BulletPet::InfoBulletPet> InfoBulletPets;
    // The trigger circle of a shot, before the second pet's shot grows.
    float radius = 0.1f;

    static PetTables Parse(const nlohmann::json& document, const std::string& file,
                           const TuningCatalog& catalog = {});
    static PetTables Load(const engine::Resources& resources, const TuningCatalog& catalog = {});
};
