#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
class Engine;
}

namespace app {

// The format's version, the dump's first field; raised when a field changes meaning or goes.
inline constexpr int kStateDumpVersion = 1;

// The game's observable state as one JSON document, keys in the order docs/state-dump.md lists
// them. Reads only: it never creates a manager that is missing (that part is null instead).
nlohmann::ordered_json DumpState(engine::Engine& engine);

// A fingerprint of the game's state: 16 hex digits of a 64-bit FNV-1a hash over the state dump,
// the tick and the generator's state, which every draw moves. Two runs from the same seed and
// input must give the same hash, in every build.
std::string StateHash(engine::Engine& engine);

}  // namespace app
