/*
 * Builds JSON pointers one step at a time, escaping object keys and writing array indices as plain
 * decimals.
 */
#include "engine/resource/JsonPointer.h"

namespace engine {

std::string JsonPointerToken(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    // One pass, so the '~' of a fresh escape is not escaped again: "a/b~c" becomes "a~1b~0c".
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string JsonPointerAppend(const std::string& pointer, std::string_view key) {
    std::string out = pointer;
    out += '/';
    out += JsonPointerToken(key);
    return out;
}

std::string JsonPointerAppend(const std::string& pointer, size_t index) {
    std::string out = pointer;
    out += '/';
    out += std::to_string(index);
    return out;
}

}  // namespace engine
