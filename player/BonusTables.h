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

// One bonus weapon's projectile and how the heads-up display names it.
struct BonusShotTuning {
    std::string name;
    engine::Color color = engine::Color::White();
    float _speed = 1.0f;
    float _damage = 1.0f;
    float radius = 0.1f;
    // Empty: no cue of its own (the sound manager's, or none).
    std::string cue;
};

// The bonus weapons' tuning, read from one versioned asset (format in docs/bonus-weapons.md). A
// bad value is refused with a DataError naming the file, the JSON pointer and the fault.
struct BonusTables {
    static constexpr int kVersion = 1;
    static constexpr std::string_view kAsset = "player/bonus";

    std::string wingSkeleton;
    std::string wingAnimation;
    engine::Vector3 wingAt;
    // Bullet1 to Bullet5.
    std::array<BonusShotTuning, 5> kinds;
    // The layers the second weapon's aura zaps.
    std::vector<std::string> auraLayers;
    int fragments = 8;
    BonusShotTuning fragment;
    std::string burstCue;
    // The fifth weapon's wave: its height (it spans the field's width).
    float waveHeight = 0.5f;

    static BonusTables Parse(const nlohmann::json& document, const std::string& file,
                             const TuningCatalog& catalog = {});
    static BonusTables Load(const engine::Resources& resources, const TuningCatalog& catalog = {});
};
