#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector.h"
#include "engine/scene/Prefab.h"

namespace engine {
class TextureLibrary;
}

// The player's ship as the play screen holds it: the object tagged "Player" on the physics layer
// "Player" with its hit circle, PlayerController and PlayerMove, the three character bodies, the
// pickup flash, the shield bubble, the explosion and the beam character's glow.
class ShipTemplate {
public:
    // The tuning asset, assets/player/ship.json (format in docs/ship-controller.md).
    static constexpr std::string_view kTuningId = "player/ship";

    struct Tuning {
        // The hit circle: small and over the cockpit, so grazes that look like misses are.
        float hitRadius = 0.35f;
        engine::Vector2 hitOffset{0.0f, 0.1f};
        float keyboardSpeed = 9.0f;
        // The fly-in's growth, from 0 at its start to 1 at its end.
        engine::AnimationCurve curvePlayer;
    };

    static engine::Prefab Ship();
    // Throws engine::DataError naming `file`, the JSON pointer and the fault.
    static Tuning ReadTuning(const nlohmann::json& json, std::string_view file);
    // Idempotent: the effects' pictures under "ship/fx/...".
    static void RegisterArt(engine::TextureLibrary& textures);
};
