#pragma once

#include <optional>

#include "core/Enums.h"

namespace engine {
class Engine;
}

namespace app {

// A level to start as soon as the main scene is up, instead of the home screen (--level, --mode,
// --ship).
struct LaunchStart {
    ModeGame mode = ModeGame::Classic;
    int level = 1;
    TypeCharacter ship = TypeCharacter::Character1;
};

// Registers the start-up scene ("Start") and the main scene ("Main") with the engine.
void RegisterGameScenes(engine::Engine& engine, std::optional<LaunchStart> launch = std::nullopt);

}  // namespace app
