#pragma once

#include "engine/physics/LayerMask.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named physics layers and which pairs of them report contacts, read from the layer file
// (assets/physics/layers.json). A layer's index is its position in the file's list; objects
// carry that index in GameObject::layer.
//
// The file:
//   { "version": 1,
//     "layers": ["Default", "Player", ...],          up to 32 distinct names
//     "neverTouch": [["Enemy", "Enemy"], ...],       pairs that never report contacts
//     "touchOnly": { "Item": ["Player"] } }          a layer that touches only the listed ones
// Every pair not excluded by one of the two rules touches.
class LayerMatrix {
public:
    static constexpr int kMaxLayers = 32;

    // A single layer, "Default", that touches itself; for code that runs without the file.
    LayerMatrix();

    // Both throw DataError naming the file, the place in it (a JSON pointer, or a line and column
    // for malformed JSON) and the fault.
    static LayerMatrix Load(const std::string& path);
    static LayerMatrix Parse(std::string_view text, const std::string& fileName);

    int count() const { return static_cast<int>(names_.size()); }
    // -1 when no layer has this name.
    int NameToLayer(std::string_view name) const;
    // Empty for an index that names no layer.
    const std::string& LayerToName(int layer) const;
    // Whether colliders on these two layers report contacts; false when either index names no
    // layer.
    bool Touches(int a, int b) const {
        return a >= 0 && a < count() && b >= 0 && b < count() && ((touches_[a] >> b) & 1u) != 0;
    }
    // The layers that layer touches.
    LayerMask TouchMask(int layer) const {
        return layer >= 0 && layer < count() ? LayerMask{touches_[layer]} : LayerMask{};
    }
    // Throws std::invalid_argument for an unknown name.
    LayerMask GetMask(std::initializer_list<std::string_view> names) const;

private:
    std::vector<std::string> names_;
    std::array<uint32_t, kMaxLayers> touches_{};
};

}  // namespace engine
