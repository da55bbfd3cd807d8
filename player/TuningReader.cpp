/*
 * Checks JSON values one at a time and converts them to engine types, throwing a DataError at the
 * first that does not fit. Every refusal goes through Fail, and callers pass each value's JSON
 * pointer along so that the message can name it. Names of pictures, layers, sounds and skeletons
 * are also put to the TuningCatalog, whose empty checks are skipped.
 */
#include "player/TuningReader.h"

#include "engine/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TextureLibrary.h"
#include "engine/resource/DataError.h"
#include "engine/resource/JsonPointer.h"
#include "engine/resource/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

// The checks keep pointers into the engine, so the catalog must not outlive it. They look names up
// when called, not now: a picture registered after this call is still found, and one not yet
// registered is refused.
TuningCatalog TuningCatalog::Of(engine::Engine& engine) {
    TuningCatalog catalog;
    engine::TextureLibrary* textures = &engine.renderWorld().textures();
    catalog.isSprite = [textures](std::string_view id) {
        return textures->Find(id) != engine::kNoSprite;
    };
    catalog.isLayer = [](std::string_view name) { return engine::Physics::NameToLayer(name) >= 0; };
    engine::Resources* resources = &engine.resources();
    // Sounds and skeletons are both looked up as .json assets, so this shows that the file exists,
    // not which kind it is.
    catalog.isClip = [resources](std::string_view id) { return resources->Exists(id, ".json"); };
    catalog.isAsset = catalog.isClip;
    return catalog;
}

// A stream prints up to six significant digits without trailing zeros, so a limit of 110 reads
// "110" where std::to_string would give "110.000000".
std::string TuningReader::Format(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// The number 5 reads "number 5", a string keeps its quotes, and an array or object is named by
// type alone, since its content could be long.
std::string TuningReader::Describe(const Json& j) {
    std::string type = j.type_name();
    if (j.is_number() || j.is_boolean() || j.is_null()) {
        type += ' ';
        type += j.dump();
        return type;
    }
    if (j.is_string()) {
        std::string out = "string ";
        out += j.dump();
        return out;
    }
    std::string out = "an ";
    out += type;
    return out;
}

// Does not return, so the code after a failed check may rely on the value being good.
void TuningReader::Fail(const std::string& at, const std::string& fault) const {
    throw engine::DataError(file_, at, fault);
}

const TuningReader::Json& TuningReader::Object(
    const Json& j, const std::string& at, std::initializer_list<std::string_view> known) const {
    if (!j.is_object()) Fail(at, "must be an object, not " + Describe(j));
    // Looks only for members that do not belong. A misspelt "ligth" in Super1 fails at
    // /Super1/ligth with "light" listed as known; the missing "light" itself is left to Required.
    for (const auto& [key, value] : j.items()) {
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        std::string names;
        for (std::string_view k : known) {
            if (!names.empty()) names += ", ";
            names += k;
        }
        Fail(engine::JsonPointerAppend(at, key), "unknown field (known here: " + names + ")");
    }
    return j;
}

// Returns a reference into the document, which must outlive it. A member that is present but null
// counts as found, and the type check that follows refuses it.
const TuningReader::Json& TuningReader::Required(const Json& object, const std::string& at,
                                                 std::string_view key) const {
    auto it = object.find(key);
    if (it == object.end()) Fail(engine::JsonPointerAppend(at, key), "required field is missing");
    return *it;
}

// Null means the member is absent, not that its value is null.
const TuningReader::Json* TuningReader::Optional(const Json& object, std::string_view key) const {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

const TuningReader::Json& TuningReader::Array(const Json& j, const std::string& at,
                                              size_t minSize) const {
    if (!j.is_array()) Fail(at, "must be an array, not " + Describe(j));
    if (j.size() < minSize)
        Fail(at, "must hold at least " + std::to_string(minSize) + " entries, not " +
                     std::to_string(j.size()));
    return j;
}

void TuningReader::Header(const Json& document, int version) const {
    const Json& v = Required(document, "", "version");
    // The type is tested first because get would throw the JSON library's own error on a string. A
    // version written 1.0 is refused as well, being a floating-point number.
    if (!v.is_number_integer() || v.get<long long>() != version)
        Fail("/version", "must be " + std::to_string(version) + ", not " + Describe(v));
    // Read only to check that it is a string; the text is dropped.
    if (const Json* text = Optional(document, "description")) Text(*text, "/description");
}

float TuningReader::Number(const Json& j, const std::string& at, float min, float max) const {
    if (!j.is_number()) Fail(at, "must be a number, not " + Describe(j));
    double v = j.get<double>();
    // NaN compares false with both limits, so only the finite test catches it. The range is
    // checked in double, before the value is narrowed to float.
    if (!std::isfinite(v) || v < min || v > max)
        Fail(at, "must be between " + Format(min) + " and " + Format(max) + ", not " + Format(v));
    return static_cast<float>(v);
}

float TuningReader::Number(const Json& object, const std::string& at, std::string_view key,
                           float min, float max) const {
    return Number(Required(object, at, key), engine::JsonPointerAppend(at, key), min, max);
}

int TuningReader::Integer(const Json& j, const std::string& at, int min, int max) const {
    // 3.0 is refused here although its value is whole, because JSON stores it as floating point.
    if (!j.is_number_integer()) Fail(at, "must be a whole number, not " + Describe(j));
    // Held in a wider type until the range is checked, so a value too large for int is refused and
    // not cut down to one that fits.
    const long long v = j.get<long long>();
    if (v < min || v > max)
        Fail(at, "must be between " + std::to_string(min) + " and " + std::to_string(max) +
                     ", not " + std::to_string(v));
    return static_cast<int>(v);
}

std::string TuningReader::Text(const Json& j, const std::string& at) const {
    if (!j.is_string()) Fail(at, "must be a string, not " + Describe(j));
    return j.get<std::string>();
}

std::string TuningReader::Sprite(const Json& j, const std::string& at) const {
    std::string id = Text(j, at);
    // Refused even when the catalog has no picture check.
    if (id.empty()) Fail(at, "must name a picture");
    if (catalog_.isSprite && !catalog_.isSprite(id)) Fail(at, "no picture is named \"" + id + "\"");
    return id;
}

engine::Vector3 TuningReader::Point(const Json& j, const std::string& at) const {
    if (!j.is_array() || j.size() < 2 || j.size() > 3)
        Fail(at, "must be [x, y] or [x, y, z], not " + Describe(j));
    // Each coordinate may lie at most 20 world units from the origin, on either side.
    constexpr float kReach = 20.0f;
    engine::Vector3 p;
    p.x = Number(j[0], engine::JsonPointerAppend(at, size_t{0}), -kReach, kReach);
    p.y = Number(j[1], engine::JsonPointerAppend(at, size_t{1}), -kReach, kReach);
    // With two entries z keeps the default of Vector3.
    if (j.size() == 3)
        p.z = Number(j[2], engine::JsonPointerAppend(at, size_t{2}), -kReach, kReach);
    return p;
}

engine::Color TuningReader::Colour(const Json& j, const std::string& at) const {
    if (!j.is_array() || j.size() < 3 || j.size() > 4)
        Fail(at, "must be [r, g, b] or [r, g, b, a] from 0 to 1, not " + Describe(j));
    // Alpha stays 1 when only three entries are given: [0.2, 0.5, 1] is opaque. The size check
    // above keeps the loop within these four places.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i)
        c[i] = Number(j[i], engine::JsonPointerAppend(at, i), 0.0f, 1.0f);
    return {c[0], c[1], c[2], c[3]};
}

std::string TuningReader::Clip(const Json& j, const std::string& at) const {
    std::string id = Text(j, at);
    // The form is checked before the catalog is asked, so a malformed name never reaches the file
    // lookup, and it is refused even with an empty catalog.
    if (!engine::Resources::IsIdentifier(id))
        Fail(at,
             "\"" + id + "\" is not an asset identifier (letters, digits and '_' joined by '/')");
    if (catalog_.isClip && !catalog_.isClip(id)) Fail(at, "no sound is named \"" + id + "\"");
    return id;
}

std::string TuningReader::Skeleton(const Json& j, const std::string& at) const {
    std::string id = Text(j, at);
    if (!engine::Resources::IsIdentifier(id))
        Fail(at, "\"" + id + "\" is not an asset identifier (letters, digits and '_' joined by '/')");
    // Uses isAsset where Clip uses isClip, so a catalog can check one kind and let the other pass.
    if (catalog_.isAsset && !catalog_.isAsset(id)) Fail(at, "no skeleton is named \"" + id + "\"");
    return id;
}

// Returns the name, not the layer's number; whoever uses it does the lookup, as MaskOf does for
// the supers.
std::string TuningReader::Layer(const Json& j, const std::string& at) const {
    std::string name = Text(j, at);
    if (catalog_.isLayer && !catalog_.isLayer(name))
        Fail(at, "no physics layer is named \"" + name + "\"");
    return name;
}
