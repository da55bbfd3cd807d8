#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

// A set of physics layers, one bit per layer index (0 to 31). Queries take one to say which
// layers they look at.
struct LayerMask {
    uint32_t bits = 0;

    static constexpr LayerMask Everything() { return {~0u}; }
    static constexpr LayerMask Nothing() { return {0u}; }
    // The mask of one layer index; an index outside 0..31 gives the empty mask.
    static constexpr LayerMask Layer(int index) {
        return index >= 0 && index < 32 ? LayerMask{1u << index} : LayerMask{};
    }
    // The layers with these names in the running engine's layer file. An unknown name is a
    // mistake in the code and throws std::invalid_argument naming it.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);

    constexpr bool Contains(int layer) const { return (bits & Layer(layer).bits) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
