#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "player/TuningReader.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
}

// The supers' tuning, read from one versioned asset (format in docs/supers-and-special.md). A bad
// value is refused with a DataError naming the file, the JSON pointer and the fault.
struct SuperTables {
    static constexpr int kVersion = 1;
    static constexpr std::string_view kAsset = "player/supers";

    // The layers the blast reaches, by name.
    std::vector<std::string> mask;
    // The button: its width and height in canvas units, and its centre from the bottom right.
    float buttonSize = 150.0f;
    engine::Vector2 buttonAt{-100.0f, 175.0f};
    // The light of each super, by TypeCharacter.
    std::array<engine::Color, 3> light{};
    // How many bolts the second super's storm strikes with.
    int bolts = 7;

    static SuperTables Parse(const nlohmann::json& document, const std::string& file,
                             const TuningCatalog& catalog = {});
    static SuperTables Load(const engine::Resources& resources, const TuningCatalog& catalog = {});
};
