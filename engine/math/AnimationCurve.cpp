/*
 * Evaluates keyframed curves and reads them from JSON. Load turns a file into a JSON document and
 * hands it to FromJson, which checks every member and number before the constructor receives the
 * keys. A fault found here leaves through Fail as a DataError carrying the file and JSON pointer,
 * so the caller gets a complete curve or an exception. Evaluate's binary search depends on
 * ascending key times: FromJson enforces them by throwing, while the constructor just asserts
 * them.
 */
#include "engine/math/AnimationCurve.h"

#include "engine/platform/FileIO.h"
#include "engine/resource/DataError.h"
#include "engine/resource/JsonPointer.h"
#include "engine/resource/ParseJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {


[[noreturn]] void Fail(std::string_view file, const std::string& pointer,
                       const std::string& fault) {
    throw DataError(std::string(file), pointer, fault);
}

// Default stream formatting keeps six significant digits, so a float 0.1 widened to double prints
// as 0.1 and not as 0.10000000149.
std::string FormatNumber(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

// The search looks for a neighbouring pair that is not strictly ascending; the negated comparison
// also catches equal times and NaN. With NDEBUG the check vanishes, so callers must order the keys
// themselves.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    assert(std::adjacent_find(keys_.begin(), keys_.end(),
                              [](const Keyframe& a, const Keyframe& b) {
                                  return !(a.time < b.time);
                              }) == keys_.end() &&
           "curve keys must be in strictly ascending time");
}

AnimationCurve AnimationCurve::Linear() {
    return AnimationCurve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // For a time strictly between the first and last keys, this finds the first key later than it,
    // so both after - 1 and after exist. A time exactly on an inner key picks that key as a,
    // giving s = 0 and its own value.
    auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(after - 1);
    const Keyframe& b = *after;
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    // Hermite weights for s from 0 to 1. Tangents are slopes per unit of time, so they are
    // multiplied by span to match s. With flat keys (0, 0) and (2, 10), time 0.5 gives s = 0.25,
    // h01 = 0.15625 and a result of 1.5625.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

AnimationCurve AnimationCurve::FromJson(const nlohmann::json& json, std::string_view file,
                                        std::string_view place) {
    const std::string root(place);
    if (!json.is_object())
        Fail(file, root, std::string("expected an object with \"keys\", got ") + json.type_name());
    for (const auto& [name, value] : json.items()) {
        if (name != "keys" && name != "version")
            Fail(file, root + "/" + JsonPointerToken(name), "unknown member");
    }
    // A missing version is accepted. The integer test comes first, so 1.0 is refused although it
    // equals 1.
    if (auto version = json.find("version"); version != json.end()) {
        if (!version->is_number_integer() || version->get<long long>() != 1)
            Fail(file, root + "/version",
                 "unsupported version " + version->dump() + ", expected 1");
    }
    auto keys = json.find("keys");
    if (keys == json.end()) Fail(file, root, "missing \"keys\"");
    const std::string keysPlace = root + "/keys";
    if (!keys->is_array())
        Fail(file, keysPlace, std::string("expected an array of keys, got ") + keys->type_name());
    if (keys->empty()) Fail(file, keysPlace, "a curve needs at least one key");

    std::vector<Keyframe> out;
    out.reserve(keys->size());
    for (size_t i = 0; i < keys->size(); ++i) {
        const auto& key = (*keys)[i];
        const std::string keyPlace = keysPlace + "/" + std::to_string(i);
        if (!key.is_array() || key.size() != 4)
            Fail(file, keyPlace,
                 "expected [time, value, inTangent, outTangent], got " +
                     (key.is_array() ? std::to_string(key.size()) + " numbers"
                                     : std::string(key.type_name())));
        float fields[4];
        for (size_t j = 0; j < 4; ++j) {
            const auto& field = key[j];
            const std::string fieldPlace = keyPlace + "/" + std::to_string(j);
            if (!field.is_number())
                Fail(file, fieldPlace, std::string("expected a number, got ") + field.type_name());
            const double v = field.get<double>();
            // Checked while still a double: the limit lies below the largest float, so the
            // narrowing cast below cannot overflow.
            if (!std::isfinite(v) || std::fabs(v) > 3.0e38)
                Fail(file, fieldPlace, "number out of range");
            fields[j] = static_cast<float>(v);
        }
        // Compared after narrowing, because distinct doubles can become the same float: 1.0 and
        // 1.00000001 both turn into 1.0f and are refused here.
        if (!out.empty() && !(out.back().time < fields[0]))
            Fail(file, keyPlace + "/0",
                 "time " + FormatNumber(fields[0]) + " does not come after the previous key's " +
                     FormatNumber(out.back().time));
        out.push_back({fields[0], fields[1], fields[2], fields[3]});
    }
    return AnimationCurve(std::move(out));
}

AnimationCurve AnimationCurve::Load(const std::string& path) {
    FileRead read = ReadFile(path);
    if (!read.ok()) Fail(path, "", read.error);
    return FromJson(ParseJson(read.bytes, path), path);
}

}  // namespace engine
