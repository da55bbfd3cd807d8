#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace app {

// The format's version, the dump's first field; raised when a field changes meaning or goes.
inline constexpr int kStateDumpVersion = 1;

// The game's observable state as one JSON document, keys in the order docs/state-dump.md lists
// them. Reads only: it never creates a manager that is missing (that part is null instead).
nlohmann::ordered_json DumpState(engine::Engine& engine);

}  // namespace app
