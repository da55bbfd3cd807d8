#pragma once

namespace engine {
class Engine;
}

namespace app {

// Registers the start-up scene ("Start") and the main scene ("Main") with the engine.
void RegisterGameScenes(engine::Engine& engine);

}  // namespace app
