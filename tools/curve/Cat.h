#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace curve {

// Strings built with += : a chain of + trips a false -Wrestrict in GCC 12's release builds.
inline std::string Cat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts) out += p;
    return out;
}

}  // namespace curve
