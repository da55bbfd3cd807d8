/*
 * Turns a skeleton's JSON into an immutable SkeletonData and samples its animations into poses.
 * LoadFile hands the bytes to FromText, which parses them and hands the tree to FromJson, where a
 * SkeletonReader fills the object. The reader takes bones, parts, animations and mixes in that
 * order, because later sections refer by name to earlier ones and names become vector indices as
 * they are read. A failed check throws, so the caller gets a whole skeleton or an exception. Apply
 * and MixTime depend on those checks: they index and divide without testing again.
 */
#include "engine/skeleton/SkeletonData.h"

#include "engine/platform/FileIO.h"
#include "engine/resource/ParseJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <set>
#include <sstream>

namespace engine {

using nlohmann::json;

namespace {

// JSON pointer escaping: names may hold '/' or '~'.
std::string Escape(std::string_view token) {
    // Works in one pass over the input, so the '~' of an escape just written is not escaped again:
    // "a/b~c" becomes "a~1b~0c".
    std::string out;
    for (char ch : token) {
        if (ch == '~')
            out += "~0";
        else if (ch == '/')
            out += "~1";
        else
            out += ch;
    }
    return out;
}

// Extends a pointer by an object key. The document root is the empty pointer, so Child("",
// "bones") gives "/bones".
std::string Child(const std::string& pointer, std::string_view key) {
    return pointer + "/" + Escape(key);
}

// Array elements are addressed by their zero-based index, so the third bone is "/bones/2". Digits
// need no escaping.
std::string Child(const std::string& pointer, size_t index) {
    return pointer + "/" + std::to_string(index);
}

std::string Quote(std::string_view name) { return "'" + std::string(name) + "'"; }

// Six significant digits hide the noise of widening a float to double: 0.1f prints as 0.1, not
// 0.100000001. The longest "%g" result fits well inside the buffer.
std::string Format(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Evaluates one timeline at `time`. `keys` must not be empty and its times must strictly increase,
// both of which ReadKeys enforces. Callers spell out Key and Value so that the type of `value`
// picks the right ValueOf overload.
template <class Key, class Value, class Lerp>
Value Sample(const std::vector<Key>& keys, float time, Value (*value)(const Key&), Lerp lerp) {
    // Outside the keyed range the nearest end key holds. These two returns also guarantee that the
    // search below finds a key with another one before it.
    if (time <= keys.front().time) return value(keys.front());
    if (time >= keys.back().time) return value(keys.back());
    // Finds the first key strictly later than `time`. With keys at 0, 1 and 3 and time 1.5, k1 is
    // the key at 3, k0 the key at 1, and f is 0.5 / 2 = 0.25. A time exactly on a key makes that
    // key k0 with f = 0.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Key& k) { return t < k.time; });
    const Key& k1 = *next;
    const Key& k0 = *(next - 1);
    // The earlier key's flag governs the whole interval; k1's flag matters only once `time`
    // reaches k1. On the last key the flag has no effect, since the end return above comes first.
    if (k0.stepped) return value(k0);
    float f = (time - k0.time) / (k1.time - k0.time);
    return lerp(value(k0), value(k1), f);
}

// A Vector2Key serves as its own value type, so x and y travel together; Apply ignores the time
// and flag of the sampled result.
Vector2Key ValueOf(const Vector2Key& k) { return k; }
float ValueOf(const AngleKey& k) { return k.angle; }
Color ValueOf(const ColorKey& k) { return k.color; }

}  // namespace

// Translate and rotate add to what is in boneOut and scale multiplies it, so the caller must
// restore the setup pose before each call or the offsets pile up. With setup x = 10 and translate
// keys x = 0 at time 0 and x = 4 at time 1, time 0.25 gives 10 + 1 = 11.
void AnimationData::Apply(float time, BoneLocal* boneOut, Color* colorOut) const {
    auto lerp2 = [](Vector2Key a, Vector2Key b, float f) {
        return Vector2Key{0.0f, a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, false};
    };
    // Angles blend as plain numbers, without wrapping at a full turn: halfway from 350 to 10 is
    // 180, not 0. To cross the wrap the short way, keys have to run past it, as in 350 to 370.
    auto lerpf = [](float a, float b, float f) { return a + (b - a) * f; };
    for (const BoneTimeline& timeline : bones) {
        BoneLocal& bone = boneOut[timeline.bone];
        // A bone may be keyed on some channels only. Sample reads the first key at once, so an
        // empty channel has to be skipped here.
        if (!timeline.translate.empty()) {
            Vector2Key v = Sample<Vector2Key, Vector2Key>(timeline.translate, time, ValueOf, lerp2);
            bone.x += v.x;
            bone.y += v.y;
        }
        if (!timeline.rotate.empty())
            bone.angle += Sample<AngleKey, float>(timeline.rotate, time, ValueOf, lerpf);
        if (!timeline.scale.empty()) {
            Vector2Key v = Sample<Vector2Key, Vector2Key>(timeline.scale, time, ValueOf, lerp2);
            bone.scaleX *= v.x;
            bone.scaleY *= v.y;
        }
    }
    // No empty check is needed for colours: ReadPartTimelines requires the "color" timeline and
    // ReadKeys refuses one without keys. The result is assigned, not blended with the colour
    // already in colorOut.
    for (const PartTimeline& timeline : parts)
        colorOut[timeline.part] =
            Sample<ColorKey, Color>(timeline.color, time, ValueOf, Color::Lerp);
}

// Reads one skeleton document and refuses it at the first fault, naming where it is.
class SkeletonReader {
  public:
    // Keeps a reference, not a copy, so the source string must outlive the reader. FromJson uses
    // the reader as a temporary within one expression.
    explicit SkeletonReader(const std::string& source) : source_(source) {}

    // Builds into a local shared object through the raw pointer `data_`. If a check throws, that
    // object is released with everything read so far, and it becomes const to the outside on
    // return.
    std::shared_ptr<const SkeletonData> Read(const json& root) {
        auto data = std::make_shared<SkeletonData>();
        data->sourceName_ = source_;
        data_ = data.get();
        ExpectObject(root, "", {"version", "defaultMix", "bones", "parts", "animations", "mixes"});
        ReadVersion(root);
        data_->defaultMix_ = NonNegative(root, "defaultMix", "", SkeletonData::kDefaultMix);
        ReadBones(Required(root, "bones", ""), "/bones");
        if (const json* parts = Member(root, "parts")) ReadParts(*parts, "/parts");
        if (const json* animations = Member(root, "animations"))
            ReadAnimations(*animations, "/animations");
        // The mix table can be sized only when the number of animations is final. Each pair starts
        // at the default, and ReadMixes then overwrites those the file lists.
        size_t n = data_->animations_.size();
        data_->mix_.assign(n * n, data_->defaultMix_);
        if (const json* mixes = Member(root, "mixes")) ReadMixes(*mixes, "/mixes");
        // Sorts indices rather than the parts, because part indices are already stored in
        // partIndex_ and the timelines. The stable sort keeps file order on ties: orders 5, 0, 5
        // give the drawing order 1, 0, 2.
        auto& order = data_->drawOrder_;
        for (size_t i = 0; i < data_->parts_.size(); ++i) order.push_back(static_cast<int>(i));
        std::stable_sort(order.begin(), order.end(), [&](int l, int r) {
            return data_->parts_[static_cast<size_t>(l)].order <
                   data_->parts_[static_cast<size_t>(r)].order;
        });
        return data;
    }

  private:
    // Being noreturn, it lets callers go on after a failed test without a return of their own, for
    // instance to dereference a pointer they have just checked.
    [[noreturn]] void Fail(const std::string& pointer, const std::string& fault) const {
        throw SkeletonDataError(source_, pointer, fault);
    }

    // Refuses keys outside `allowed`, so a misspelt optional key such as "angel" is reported
    // instead of silently leaving the default in place. A key added to the format must be added to
    // the caller's list too.
    void ExpectObject(const json& v, const std::string& pointer,
                      std::initializer_list<const char*> allowed) const {
        if (!v.is_object())
            Fail(pointer, std::string("expected an object, found ") + v.type_name());
        for (const auto& item : v.items()) {
            // Not a structured binding: clang before 16 cannot capture one in a lambda.
            const std::string& key = item.key();
            bool known = std::any_of(allowed.begin(), allowed.end(),
                                     [&](const char* a) { return key == a; });
            if (!known) Fail(Child(pointer, key), "unknown key " + Quote(key));
        }
    }

    void ExpectArray(const json& v, const std::string& pointer) const {
        if (!v.is_array()) Fail(pointer, std::string("expected an array, found ") + v.type_name());
    }

    // Gives null only for an absent key. A key present with a JSON null yields a pointer to that
    // value, which then fails the type check of whoever reads it.
    static const json* Member(const json& object, const char* key) {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    // The error points at the enclosing object, since a missing key has no place of its own. The
    // reference returned belongs to the document being read.
    const json& Required(const json& object, const char* key, const std::string& pointer) const {
        const json* v = Member(object, key);
        if (!v) Fail(pointer, std::string("missing required key '") + key + "'");
        return *v;
    }

    float Number(const json& v, const std::string& pointer) const {
        if (!v.is_number()) Fail(pointer, std::string("expected a number, found ") + v.type_name());
        // The range is tested as a double because converting a value beyond float's range is
        // undefined behaviour: 1e39 is a fine double but is refused here.
        double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            Fail(pointer, "number out of range");
        return static_cast<float>(d);
    }

    float NumberOr(const json& object, const char* key, const std::string& pointer,
                   float fallback) const {
        const json* v = Member(object, key);
        return v ? Number(*v, Child(pointer, key)) : fallback;
    }

    // The fallback passes through the same test, so callers must supply one that is not negative;
    // otherwise the error would point at a key the file does not have.
    float NonNegative(const json& object, const char* key, const std::string& pointer,
                      float fallback) const {
        float value = NumberOr(object, key, pointer, fallback);
        if (value < 0.0f) Fail(Child(pointer, key), "must not be negative, found " + Format(value));
        return value;
    }

    int Integer(const json& v, const std::string& pointer) const {
        // A number written with a decimal point or exponent is stored as floating point, so 2.0 is
        // refused as a fraction although its value is whole.
        if (!v.is_number_integer())
            Fail(pointer, std::string("expected an integer, found ") +
                              (v.is_number() ? "a fraction" : v.type_name()));
        // Reads into the wider type first so that the int limits can be tested before narrowing:
        // 3000000000 is refused instead of wrapping to a negative number.
        auto i = v.get<long long>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            Fail(pointer, "integer out of range");
        return static_cast<int>(i);
    }

    std::string String(const json& v, const std::string& pointer) const {
        if (!v.is_string()) Fail(pointer, std::string("expected a string, found ") + v.type_name());
        return v.get<std::string>();
    }

    // Names serve as lookup keys and appear in error messages, so an empty one is refused. Nothing
    // is trimmed: a name of one space counts as a name.
    std::string Name(const json& v, const std::string& pointer) const {
        std::string name = String(v, pointer);
        if (name.empty()) Fail(pointer, "must not be empty");
        return name;
    }

    // Accepts a hex string or an array of three or four numbers from 0 to 1; without a fourth
    // channel alpha is 1. "#ff8000" gives 255/255 = 1, 128/255 = about 0.502, 0 and alpha 1.
    Color ReadColor(const json& v, const std::string& pointer) const {
        if (v.is_string()) {
            std::string text = v.get<std::string>();
            // The digits are checked before conversion because std::stoul would throw its own
            // exception type on bad text, without the file and pointer. The cast to unsigned char
            // is needed since std::isxdigit is undefined for negative values.
            bool hex = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                       std::all_of(text.begin() + 1, text.end(), [](char ch) {
                           return std::isxdigit(static_cast<unsigned char>(ch));
                       });
            if (!hex)
                Fail(pointer,
                     "expected a colour \"#rrggbb\" or \"#rrggbbaa\", found " + Quote(text));
            auto channel = [&](size_t at) {
                return static_cast<float>(std::stoul(text.substr(at, 2), nullptr, 16)) / 255.0f;
            };
            return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
        }
        if (!v.is_array() || v.size() < 3 || v.size() > 4)
            Fail(pointer, "expected a colour: [r, g, b], [r, g, b, a] or \"#rrggbb\"");
        // Starts at 1 so that a three-element array leaves alpha opaque.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            c[i] = Number(v[i], Child(pointer, i));
            if (c[i] < 0.0f || c[i] > 1.0f)
                Fail(Child(pointer, i), "colour channel " + Format(c[i]) + " is outside 0 to 1");
        }
        return {c[0], c[1], c[2], c[3]};
    }

    void ReadVersion(const json& root) const {
        const json* v = Member(root, "version");
        if (!v) Fail("", "missing required key 'version' (expected 1)");
        // dump() prints the value as JSON, so a version given as the string "1" appears with its
        // quotes and can be told from the number 1.
        if (!v->is_number_integer() || v->get<long long>() != SkeletonData::kVersion)
            Fail("/version", "unsupported version " + v->dump() + " (expected 1)");
    }

    // Absent fields take the values that change nothing: 0 for position and angle, 1 for scale.
    // Zero and negative scales are accepted. The caller has already checked the object and its
    // keys, which differ between bones and parts.
    BoneLocal ReadLocal(const json& v, const std::string& pointer) const {
        BoneLocal local;
        local.x = NumberOr(v, "x", pointer, 0.0f);
        local.y = NumberOr(v, "y", pointer, 0.0f);
        local.angle = NumberOr(v, "angle", pointer, 0.0f);
        local.scaleX = NumberOr(v, "scaleX", pointer, 1.0f);
        local.scaleY = NumberOr(v, "scaleY", pointer, 1.0f);
        return local;
    }

    // A parent must already be in boneIndex_, so its index is always lower than its child's. That
    // rules out cycles and lets one forward pass over the bones meet every parent before its
    // children.
    void ReadBones(const json& bones, const std::string& pointer) {
        ExpectArray(bones, pointer);
        if (bones.empty()) Fail(pointer, "a skeleton needs at least one bone");
        for (size_t i = 0; i < bones.size(); ++i) {
            std::string at = Child(pointer, i);
            const json& v = bones[i];
            ExpectObject(v, at, {"name", "parent", "x", "y", "angle", "scaleX", "scaleY"});
            BoneData bone;
            bone.name = Name(Required(v, "name", at), Child(at, "name"));
            if (data_->boneIndex_.count(bone.name))
                Fail(Child(at, "name"), "duplicate bone " + Quote(bone.name));
            if (const json* parent = Member(v, "parent")) {
                std::string parentName = Name(*parent, Child(at, "parent"));
                // Tested before the lookup: the bone is not indexed yet, so the scan below would
                // find its own entry and report that it must be listed before its children.
                if (parentName == bone.name)
                    Fail(Child(at, "parent"), "a bone cannot be its own parent");
                auto found = data_->boneIndex_.find(parentName);
                if (found == data_->boneIndex_.end()) {
                    // This scan only chooses the message. If "arm" names parent "root" and "root"
                    // stands further down, the error says to list it earlier; if no such bone
                    // follows, it is unknown. The entries ahead have not been validated, hence the
                    // type tests.
                    bool later = false;
                    for (size_t j = i; j < bones.size(); ++j) {
                        const json* name =
                            bones[j].is_object() ? Member(bones[j], "name") : nullptr;
                        if (name && name->is_string() && name->get<std::string>() == parentName)
                            later = true;
                    }
                    Fail(Child(at, "parent"), later ? "parent bone " + Quote(parentName) +
                                                          " must be listed before its children"
                                                    : "unknown parent bone " + Quote(parentName));
                }
                bone.parent = found->second;
            }
            bone.setup = ReadLocal(v, at);
            // The name is copied into the index before the next line moves the bone away. The size
            // before the push is the index the bone will get.
            data_->boneIndex_.emplace(bone.name, static_cast<int>(data_->bones_.size()));
            data_->bones_.push_back(std::move(bone));
        }
    }

    // Needs the bones to be read already, since FindBone resolves each part's bone here. The
    // drawable's name is stored without looking it up.
    void ReadParts(const json& parts, const std::string& pointer) {
        ExpectArray(parts, pointer);
        for (size_t i = 0; i < parts.size(); ++i) {
            std::string at = Child(pointer, i);
            const json& v = parts[i];
            ExpectObject(v, at,
                         {"name", "bone", "drawable", "x", "y", "angle", "scaleX", "scaleY",
                          "color", "order"});
            PartData part;
            part.name = Name(Required(v, "name", at), Child(at, "name"));
            if (data_->partIndex_.count(part.name))
                Fail(Child(at, "name"), "duplicate part " + Quote(part.name));
            std::string boneName = Name(Required(v, "bone", at), Child(at, "bone"));
            part.bone = data_->FindBone(boneName);
            if (part.bone < 0) Fail(Child(at, "bone"), "unknown bone " + Quote(boneName));
            part.drawable = Name(Required(v, "drawable", at), Child(at, "drawable"));
            part.offset = ReadLocal(v, at);
            if (const json* color = Member(v, "color"))
                part.color = ReadColor(*color, Child(at, "color"));
            if (const json* order = Member(v, "order"))
                part.order = Integer(*order, Child(at, "order"));
            // As with bones, the index entry must be made before the part is moved from.
            data_->partIndex_.emplace(part.name, static_cast<int>(data_->parts_.size()));
            data_->parts_.push_back(std::move(part));
        }
    }

    // Reads the keys of one timeline: an array of objects with a strictly increasing "time"
    // inside the animation, an optional "curve", and the value keys the caller reads.
    template <class Key, class ReadValue>
    std::vector<Key> ReadKeys(const json& keys, const std::string& pointer, float duration,
                              std::initializer_list<const char*> allowed, ReadValue readValue) {
        ExpectArray(keys, pointer);
        if (keys.empty()) Fail(pointer, "a timeline needs at least one key");
        std::vector<Key> out;
        for (size_t i = 0; i < keys.size(); ++i) {
            std::string at = Child(pointer, i);
            const json& v = keys[i];
            ExpectObject(v, at, allowed);
            Key key;
            key.time = Number(Required(v, "time", at), Child(at, "time"));
            // Both ends are allowed. A first key later than 0 is fine too, because Sample holds
            // its value for the time before it.
            if (key.time < 0.0f || key.time > duration)
                Fail(Child(at, "time"), "key time " + Format(key.time) +
                                            " is outside the animation (0 to " + Format(duration) +
                                            ")");
            // Equal times are refused as well, since Sample divides by the gap between
            // neighbouring keys. The comparison uses the stored floats, so two times that differ
            // in the file but round to the same float also fail.
            if (!out.empty() && key.time <= out.back().time)
                Fail(Child(at, "time"), "keys out of order: time " + Format(key.time) +
                                            " does not come after " + Format(out.back().time));
            if (const json* curve = Member(v, "curve")) {
                std::string name = String(*curve, Child(at, "curve"));
                if (name == "stepped")
                    key.stepped = true;
                else if (name != "linear")
                    Fail(Child(at, "curve"),
                         "unknown curve " + Quote(name) + " (expected 'linear' or 'stepped')");
            }
            // The caller's reader fills in the value fields and may throw with the key's own
            // pointer. Time and curve are set by now.
            readValue(v, at, key);
            out.push_back(key);
        }
        return out;
    }

    void ReadAnimations(const json& animations, const std::string& pointer) {
        // ExpectObject does not fit here, because the keys are free names rather than a fixed
        // list.
        if (!animations.is_object())
            Fail(pointer, std::string("expected an object of animations by name, found ") +
                              animations.type_name());
        // nlohmann::json keeps object members sorted by name, so animation indices follow name
        // order, not file order. It also holds each name once, so no duplicate test is needed as
        // it is for bones and parts.
        for (const auto& [name, v] : animations.items()) {
            std::string at = Child(pointer, name);
            if (name.empty()) Fail(at, "an animation needs a name");
            ExpectObject(v, at, {"duration", "bones", "parts", "events"});
            AnimationData animation;
            animation.name = name;
            // Must equal the animation's position in animations_: FindAnimation looks it up by
            // this number and MixTime uses it as row or column of the mix table.
            animation.index = static_cast<int>(data_->animations_.size());
            // Read before the timelines and events, whose times are checked against it.
            animation.duration = Number(Required(v, "duration", at), Child(at, "duration"));
            if (animation.duration <= 0.0f)
                Fail(Child(at, "duration"),
                     "duration must be above 0, found " + Format(animation.duration));
            if (const json* bones = Member(v, "bones"))
                ReadBoneTimelines(*bones, Child(at, "bones"), animation);
            if (const json* parts = Member(v, "parts"))
                ReadPartTimelines(*parts, Child(at, "parts"), animation);
            if (const json* events = Member(v, "events"))
                ReadEvents(*events, Child(at, "events"), animation);
            data_->animationIndex_.emplace(animation.name, animation.index);
            data_->animations_.push_back(std::move(animation));
        }
    }

    void ReadBoneTimelines(const json& bones, const std::string& pointer,
                           AnimationData& animation) {
        if (!bones.is_object())
            Fail(pointer, std::string("expected an object of timelines by bone name, found ") +
                              bones.type_name());
        const float duration = animation.duration;
        for (const auto& [boneName, v] : bones.items()) {
            std::string at = Child(pointer, boneName);
            BoneTimeline timeline;
            timeline.bone = data_->FindBone(boneName);
            if (timeline.bone < 0) Fail(at, "unknown bone " + Quote(boneName));
            ExpectObject(v, at, {"translate", "rotate", "scale"});
            // Builds a value reader whose fallback is neutral for its channel: 0 for translate,
            // which is added, and 1 for scale, which multiplies. A scale key with just "x": 2 thus
            // leaves y alone. The fallback is captured by value because the inner lambda outlives
            // the call that makes it.
            auto readXY = [this](float fallback) {
                return
                    [this, fallback](const json& key, const std::string& keyAt, Vector2Key& out) {
                        out.x = NumberOr(key, "x", keyAt, fallback);
                        out.y = NumberOr(key, "y", keyAt, fallback);
                    };
            };
            if (const json* keys = Member(v, "translate"))
                timeline.translate =
                    ReadKeys<Vector2Key>(*keys, Child(at, "translate"), duration,
                                         {"time", "curve", "x", "y"}, readXY(0.0f));
            if (const json* keys = Member(v, "rotate"))
                timeline.rotate = ReadKeys<AngleKey>(
                    *keys, Child(at, "rotate"), duration, {"time", "curve", "angle"},
                    [this](const json& key, const std::string& keyAt, AngleKey& out) {
                        out.angle = NumberOr(key, "angle", keyAt, 0.0f);
                    });
            if (const json* keys = Member(v, "scale"))
                timeline.scale = ReadKeys<Vector2Key>(*keys, Child(at, "scale"), duration,
                                                      {"time", "curve", "x", "y"}, readXY(1.0f));
            // A bone listed with an empty object still gets a timeline; its three channels are
            // empty and Apply skips them.
            animation.bones.push_back(std::move(timeline));
        }
    }

    void ReadPartTimelines(const json& parts, const std::string& pointer,
                           AnimationData& animation) {
        if (!parts.is_object())
            Fail(pointer, std::string("expected an object of timelines by part name, found ") +
                              parts.type_name());
        for (const auto& [partName, v] : parts.items()) {
            std::string at = Child(pointer, partName);
            PartTimeline timeline;
            timeline.part = data_->FindPart(partName);
            if (timeline.part < 0) Fail(at, "unknown part " + Quote(partName));
            ExpectObject(v, at, {"color"});
            // Unlike the bone channels, "color" is required, both as the timeline and in each key:
            // a keyed colour replaces the part's own, so there is no neutral value to fall back
            // on.
            timeline.color = ReadKeys<ColorKey>(
                Required(v, "color", at), Child(at, "color"), animation.duration,
                {"time", "curve", "color"},
                [this](const json& key, const std::string& keyAt, ColorKey& out) {
                    out.color = ReadColor(Required(key, "color", keyAt), Child(keyAt, "color"));
                });
            animation.parts.push_back(std::move(timeline));
        }
    }

    void ReadEvents(const json& events, const std::string& pointer, AnimationData& animation) {
        ExpectArray(events, pointer);
        for (size_t i = 0; i < events.size(); ++i) {
            std::string at = Child(pointer, i);
            const json& v = events[i];
            ExpectObject(v, at, {"name", "time", "int", "float", "string"});
            SkeletonEvent event;
            event.name = Name(Required(v, "name", at), Child(at, "name"));
            event.time = Number(Required(v, "time", at), Child(at, "time"));
            if (event.time < 0.0f || event.time > animation.duration)
                Fail(Child(at, "time"), "event time " + Format(event.time) +
                                            " is outside the animation (0 to " +
                                            Format(animation.duration) + ")");
            // Equal times are allowed here, unlike for keys, and keep their file order; nothing
            // divides by the gap between events. The times must not decrease, so the list is
            // sorted by time without a sort.
            if (!animation.events.empty() && event.time < animation.events.back().time)
                Fail(Child(at, "time"), "events out of order: time " + Format(event.time) +
                                            " comes before " +
                                            Format(animation.events.back().time));
            if (const json* n = Member(v, "int")) event.intValue = Integer(*n, Child(at, "int"));
            event.floatValue = NumberOr(v, "float", at, 0.0f);
            if (const json* s = Member(v, "string"))
                event.stringValue = String(*s, Child(at, "string"));
            animation.events.push_back(std::move(event));
        }
    }

    void ReadMixes(const json& mixes, const std::string& pointer) {
        ExpectArray(mixes, pointer);
        // Tracks the pairs already given, because the table cannot show it: a listed time may
        // equal the default. Direction counts, so "walk" to "run" and "run" to "walk" are separate
        // pairs.
        std::set<std::pair<int, int>> seen;
        const size_t n = data_->animations_.size();
        for (size_t i = 0; i < mixes.size(); ++i) {
            std::string at = Child(pointer, i);
            const json& v = mixes[i];
            ExpectObject(v, at, {"from", "to", "duration"});
            auto animation = [&](const char* key) {
                std::string name = Name(Required(v, key, at), Child(at, key));
                // The pointer leads into animations_, which no longer grows at this stage; only
                // the index is kept.
                const AnimationData* found = data_->FindAnimation(name);
                if (!found) Fail(Child(at, key), "unknown animation " + Quote(name));
                return found->index;
            };
            int from = animation("from");
            int to = animation("to");
            if (!seen.emplace(from, to).second)
                Fail(at, "a second mix time for " +
                             Quote(data_->animations_[static_cast<size_t>(from)].name) + " to " +
                             Quote(data_->animations_[static_cast<size_t>(to)].name));
            // Called for its check alone. Without it NonNegative would quietly turn a missing
            // duration into its fallback of 0.
            Required(v, "duration", at);
            // One row per `from`, one column per `to`: with 3 animations, from 1 to 2 is slot 1 *
            // 3 + 2 = 5. MixTime computes the same slot, so the two must change together.
            data_->mix_[static_cast<size_t>(from) * n + static_cast<size_t>(to)] =
                NonNegative(v, "duration", at, 0.0f);
        }
    }

    const std::string& source_;
    SkeletonData* data_ = nullptr;
};

namespace {

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonData::FromJson(const json& root,
                                                           const std::string& sourceName) {
    return SkeletonReader(sourceName).Read(root);
}

std::shared_ptr<const SkeletonData> SkeletonData::FromText(std::string_view text,
                                                           const std::string& sourceName) {
    json root;
    try {
        // A DataError from parsing is rethrown with the same file, pointer and fault as a
        // SkeletonDataError, so callers can catch one type for syntax and content faults alike.
        root = ParseJson(text, sourceName);
    } catch (const DataError& e) {
        throw SkeletonDataError(e.file(), e.pointer(), e.fault());
    }
    return FromJson(root, sourceName);
}

// The path doubles as the source name in later errors. A failed read is reported with an empty
// pointer, as there is no document yet to point into.
std::shared_ptr<const SkeletonData> SkeletonData::LoadFile(const std::string& path) {
    FileRead read = ReadFile(path);
    if (!read.ok()) throw SkeletonDataError(path, "", read.error);
    return FromText(read.bytes, path);
}

// The maps use std::less<>, so a string_view is looked up without building a std::string. The -1
// must be tested before the result is used as an index.
int SkeletonData::FindBone(std::string_view name) const {
    auto it = boneIndex_.find(name);
    return it == boneIndex_.end() ? -1 : it->second;
}

int SkeletonData::FindPart(std::string_view name) const {
    auto it = partIndex_.find(name);
    return it == partIndex_.end() ? -1 : it->second;
}

// The pointer refers to an element of this skeleton's vector, so it is valid only while the
// SkeletonData is alive.
const AnimationData* SkeletonData::FindAnimation(std::string_view name) const {
    auto it = animationIndex_.find(name);
    return it == animationIndex_.end() ? nullptr : &animations_[static_cast<size_t>(it->second)];
}

// Both animations must come from this skeleton: their indices are used unchecked, and those of
// another skeleton would pick an unrelated slot or run past the table.
float SkeletonData::MixTime(const AnimationData& from, const AnimationData& to) const {
    return mix_[static_cast<size_t>(from.index) * animations_.size() +
                static_cast<size_t>(to.index)];
}

}  // namespace engine
