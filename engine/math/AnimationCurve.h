#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One key of a designer curve. Tangents are slopes (value per unit of time) on each side.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A curve drawn by a designer: keys in ascending time, joined by cubic Hermite pieces. Before the
// first key it holds the first value, after the last key the last value.
//
// In data it is an object {"keys": [[time, value, inTangent, outTangent], ...]} with times
// strictly ascending; an optional "version" must be 1.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys must be in strictly ascending time (asserted).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // The straight line from (0, 0) to (1, 1).
    static AnimationCurve Linear();

    float Evaluate(float time) const;
    // Room for this many keys, so that assigning a curve of up to that many allocates nothing.
    void ReserveKeys(size_t count) { keys_.reserve(count); }

    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    float startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    // Reads a curve from JSON that came from `file`; `place` is the JSON pointer of `json` inside
    // that file when the curve is part of a larger asset. Throws std::runtime_error naming the
    // file, the place and the fault; never returns a half-read curve.
    static AnimationCurve FromJson(const nlohmann::json& json, std::string_view file,
                                   std::string_view place = "");
    // Reads and validates a whole file holding one curve.
    static AnimationCurve Load(const std::string& path);

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
