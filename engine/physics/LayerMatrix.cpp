/*
 * Turns a JSON layer file into layer names and a symmetric table of bit masks saying which layers
 * touch. A layer's index is its place in the list, so the names are read before the rules that
 * refer to them. Parse starts with all pairs touching and the rules only clear bits, so no rule
 * can bring back a pair another removed, and their order doesn't matter. The checks here report a
 * fault as a DataError with the file and a JSON pointer to the spot.
 */
#include "engine/physics/LayerMatrix.h"

#include "engine/platform/FileIO.h"
#include "engine/resource/DataError.h"
#include "engine/resource/JsonPointer.h"
#include "engine/resource/ParseJson.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace engine {

namespace {

using nlohmann::json;

class Reader {
public:
    explicit Reader(const std::string& fileName) : file_(fileName) {}

    // Never returns, so callers can use the checked value straight after the test.
    [[noreturn]] void Fail(const std::string& pointer, const std::string& fault) const {
        throw DataError(file_, pointer, fault);
    }

    // The reference points into the parsed document and is good only as long as that lives.
    const std::string& String(const json& value, const std::string& pointer) const {
        if (!value.is_string()) Fail(pointer, "expected a layer name (a string)");
        return value.get_ref<const std::string&>();
    }

    int Layer(const json& value, const std::string& pointer, const LayerMatrix& layers) const {
        const std::string& name = String(value, pointer);
        int index = layers.NameToLayer(name);
        if (index < 0) Fail(pointer, "unknown layer '" + name + "'");
        return index;
    }

private:
    std::string file_;
};


}  // namespace

// Without a file there is one layer, which touches itself (bit 0 of its own mask).
LayerMatrix::LayerMatrix() : names_{"Default"} { touches_[0] = 1u; }

LayerMatrix LayerMatrix::Load(const std::string& path) {
    FileRead read = ReadFile(path);
    if (!read.ok()) throw DataError(path, "", read.error);
    return Parse(read.bytes, path);
}

LayerMatrix LayerMatrix::Parse(std::string_view text, const std::string& fileName) {
    Reader reader(fileName);
    const json doc = ParseJson(text, fileName);

    if (!doc.is_object()) reader.Fail("", "expected an object");
    // Unknown keys are refused, so a misspelled rule can't be silently ignored.
    for (const auto& [key, value] : doc.items()) {
        if (key != "version" && key != "layers" && key != "neverTouch" && key != "touchOnly")
            reader.Fail("/" + JsonPointerToken(key), "unknown key");
    }

    if (!doc.contains("version")) reader.Fail("/version", "missing");
    const json& version = doc.at("version");
    // Only an integer passes: 1.0 is parsed as a float and is refused like any other version.
    if (!version.is_number_integer() || version.get<long long>() != 1)
        reader.Fail("/version", "unsupported version " + version.dump() + " (expected 1)");

    LayerMatrix matrix;
    // The constructor's own layer has to go first, or it would hold index 0 and shift the file's
    // layers up by one.
    matrix.names_.clear();
    matrix.touches_[0] = 0;

    if (!doc.contains("layers")) reader.Fail("/layers", "missing");
    const json& layers = doc.at("layers");
    if (!layers.is_array()) reader.Fail("/layers", "expected a list of layer names");
    if (layers.empty()) reader.Fail("/layers", "needs at least one layer");
    if (layers.size() > kMaxLayers)
        reader.Fail("/layers", std::to_string(layers.size()) + " layers; at most " +
                                   std::to_string(kMaxLayers) + " are allowed");
    for (size_t i = 0; i < layers.size(); ++i) {
        std::string pointer = "/layers/" + std::to_string(i);
        const std::string& name = reader.String(layers[i], pointer);
        if (name.empty()) reader.Fail(pointer, "empty layer name");
        if (matrix.NameToLayer(name) >= 0) reader.Fail(pointer, "duplicate layer '" + name + "'");
        matrix.names_.push_back(name);
    }

    // Shifting by the full width of the type is undefined, so a full list takes all the bits
    // directly. Three layers give (1 << 3) - 1 = 0b111.
    uint32_t all = layers.size() == kMaxLayers ? ~0u : (1u << layers.size()) - 1u;
    for (size_t i = 0; i < layers.size(); ++i) matrix.touches_[i] = all;

    if (doc.contains("neverTouch")) {
        const json& pairs = doc.at("neverTouch");
        if (!pairs.is_array()) reader.Fail("/neverTouch", "expected a list of layer pairs");
        for (size_t i = 0; i < pairs.size(); ++i) {
            std::string pointer = "/neverTouch/" + std::to_string(i);
            const json& pair = pairs[i];
            if (!pair.is_array() || pair.size() != 2)
                reader.Fail(pointer, "expected a pair of layer names");
            int a = reader.Layer(pair[0], pointer + "/0", matrix);
            int b = reader.Layer(pair[1], pointer + "/1", matrix);
            // Both masks are cleared to keep the table symmetric. A pair naming one layer twice
            // stops that layer from touching itself.
            matrix.touches_[a] &= ~(1u << b);
            matrix.touches_[b] &= ~(1u << a);
        }
    }

    if (doc.contains("touchOnly")) {
        const json& only = doc.at("touchOnly");
        if (!only.is_object())
            reader.Fail("/touchOnly", "expected an object from layer name to layer names");
        for (const auto& [key, list] : only.items()) {
            std::string pointer = "/touchOnly/" + JsonPointerToken(key);
            int layer = matrix.NameToLayer(key);
            if (layer < 0) reader.Fail(pointer, "unknown layer '" + key + "'");
            if (!list.is_array()) reader.Fail(pointer, "expected a list of layer names");
            // An empty list leaves this at 0, so the layer touches nothing. A layer missing from
            // its own list doesn't touch itself either.
            uint32_t allowed = 0;
            for (size_t i = 0; i < list.size(); ++i)
                allowed |= 1u << reader.Layer(list[i], pointer + "/" + std::to_string(i), matrix);
            for (int other = 0; other < matrix.count(); ++other) {
                if ((allowed >> other) & 1u) continue;
                // With layers 0 to 2 and layer 1 allowed only 2, allowed is 0b100, so 1 loses 0
                // and itself. Where both layers have lists, each must name the other for the pair
                // to survive.
                matrix.touches_[layer] &= ~(1u << other);
                matrix.touches_[other] &= ~(1u << layer);
            }
        }
    }
    return matrix;
}

int LayerMatrix::NameToLayer(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& LayerMatrix::LayerToName(int layer) const {
    // Static, so the reference returned for an index out of range stays valid after the call.
    static const std::string none;
    return layer >= 0 && layer < count() ? names_[static_cast<size_t>(layer)] : none;
}

// An empty list gives the empty mask; repeated names set the same bit again.
LayerMask LayerMatrix::GetMask(std::initializer_list<std::string_view> names) const {
    LayerMask mask;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0)
            throw std::invalid_argument("no physics layer named '" + std::string(name) + "'");
        mask = mask | LayerMask::Layer(layer);
    }
    return mask;
}

}  // namespace engine
