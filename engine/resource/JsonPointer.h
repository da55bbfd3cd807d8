#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// An object key as one token of a JSON pointer: "~" becomes "~0" and "/" becomes "~1".
std::string JsonPointerToken(std::string_view key);
// pointer + "/" + the key's token, or + the array index.
std::string JsonPointerAppend(const std::string& pointer, std::string_view key);
std::string JsonPointerAppend(const std::string& pointer, size_t index);

}  // namespace engine
