#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {

// Nesting deeper than this is refused: no asset needs it, and the readers and the tools that walk
// a document (dumps, differences) recurse once per level.
inline constexpr int kMaxJsonDepth = 128;

// The one JSON parse every loader goes through, so every file is refused the same way and none
// can slip an exception past its loader. Throws DataError naming `file` and the place:
// - malformed JSON: at "line L, column C", with the parser's reason;
// - an object that repeats a key (the reader would silently keep the last): at the key's pointer;
// - a number beyond the range of a double ("Speed": 1e400): at the number's pointer;
// - nesting deeper than kMaxJsonDepth: at the pointer where it goes too deep.
nlohmann::json ParseJson(std::string_view text, const std::string& file);

}  // namespace engine
