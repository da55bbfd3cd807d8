#pragma once

#include "engine/math/Color.h"
#include "engine/resource/DataError.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A skeleton file that is malformed or names something missing.
class SkeletonDataError : public DataError {
  public:
    using DataError::DataError;
};

// Position, angle (degrees, anticlockwise) and scale relative to the parent bone.
struct BoneLocal {
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

struct BoneData {
    std::string name;
    int parent = -1;  // always an earlier bone, or -1 for a bone on the skeleton's origin
    BoneLocal setup;
};

// A drawable attached to a bone. The renderer draws `drawable` with its pivot at the part's
// origin; parts are drawn in ascending `order`, ties in file order.
struct PartData {
    std::string name;
    std::string drawable;
    int bone = 0;
    BoneLocal offset;
    Color color;
    int order = 0;
};

// A named moment of an animation, with the optional payload the animator typed in.
struct SkeletonEvent {
    std::string name;
    float time = 0.0f;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

// A key holds its value until the next key when stepped, else blends linearly towards it.
struct Vector2Key {
    float time = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    bool stepped = false;
};

struct AngleKey {
    float time = 0.0f;
    float angle = 0.0f;
    bool stepped = false;
};

struct ColorKey {
    float time = 0.0f;
    Color color;
    bool stepped = false;
};

// Keys of one bone. Translate and rotate values are added to the bone's setup pose, scale values
// multiply it, so a bone that an animation does not key stays in its setup pose.
struct BoneTimeline {
    int bone = 0;
    std::vector<Vector2Key> translate;
    std::vector<AngleKey> rotate;
    std::vector<Vector2Key> scale;
};

// Colour keys of one part; a keyed colour replaces the part's own colour.
struct PartTimeline {
    int part = 0;
    std::vector<ColorKey> color;
};

struct AnimationData {
    std::string name;
    int index = 0;
    float duration = 0.0f;
    std::vector<BoneTimeline> bones;
    std::vector<PartTimeline> parts;
    std::vector<SkeletonEvent> events;  // by time, ties in file order

    // Writes the pose at `time` (0..duration) over setup poses already in `bones` and `colors`,
    // one per bone and per part of the skeleton.
    void Apply(float time, BoneLocal* bones, Color* colors) const;
};

// Bones, parts, animations and mix times of one skeleton; immutable once loaded and shared by
// every SkeletonAnimation that shows it.
class SkeletonData {
  public:
    static constexpr int kVersion = 1;
    static constexpr float kDefaultMix = 0.1f;

    // Each throws SkeletonDataError; `sourceName` is the file named in its messages.
    static std::shared_ptr<const SkeletonData> LoadFile(const std::string& path);
    static std::shared_ptr<const SkeletonData> FromText(std::string_view text,
                                                        const std::string& sourceName);
    static std::shared_ptr<const SkeletonData> FromJson(const nlohmann::json& json,
                                                        const std::string& sourceName);

    const std::string& sourceName() const { return sourceName_; }
    const std::vector<BoneData>& bones() const { return bones_; }
    const std::vector<PartData>& parts() const { return parts_; }
    const std::vector<AnimationData>& animations() const { return animations_; }
    // Part indices in drawing order.
    const std::vector<int>& drawOrder() const { return drawOrder_; }

    int FindBone(std::string_view name) const;  // -1 when absent
    int FindPart(std::string_view name) const;
    const AnimationData* FindAnimation(std::string_view name) const;

    float defaultMix() const { return defaultMix_; }
    // Cross-fade time when `to` replaces `from`: the pair's time from the file, else the default.
    float MixTime(const AnimationData& from, const AnimationData& to) const;

  private:
    friend class SkeletonReader;

    std::string sourceName_;
    std::vector<BoneData> bones_;
    std::vector<PartData> parts_;
    std::vector<AnimationData> animations_;
    std::vector<int> drawOrder_;
    std::map<std::string, int, std::less<>> boneIndex_;
    std::map<std::string, int, std::less<>> partIndex_;
    std::map<std::string, int, std::less<>> animationIndex_;
    float defaultMix_ = kDefaultMix;
    std::vector<float> mix_;  // animations x animations, from-major
};

}  // namespace engine
