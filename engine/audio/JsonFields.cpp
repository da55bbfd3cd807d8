/*
 * Looks up the members of a JSON object, checks them and turns each fault into an AudioDataError.
 * The typed getters all go through Find, directly or by way of Require, and Find records the key
 * it was asked for. Finish compares the object's members with that record, so it has to come after
 * the last read: a member not yet read would be refused as unknown.
 */
#include "engine/audio/JsonFields.h"

#include "engine/audio/AudioDataError.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace engine {

namespace {

std::string Describe(float value) {
    // A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string RangeText(float min, float max) {
    return "between " + Describe(min) + " and " + Describe(max);
}

}  // namespace



JsonFields::JsonFields(const std::string& file, const nlohmann::json& value, std::string pointer)
    : file_(file), value_(value), pointer_(std::move(pointer)) {
    if (!value_.is_object()) Fail(pointer_, "expected an object");
}

std::string JsonFields::PointerTo(std::string_view key) const {
    return JsonPointerAppend(pointer_, key);
}

void JsonFields::Fail(const std::string& pointer, const std::string& fault) const {
    throw AudioDataError(file_, pointer, fault);
}

// The key is recorded even when it is absent. A member that is present but null comes back as a
// pointer to a JSON null, so it fails the getters' type checks rather than taking the fallback.
const nlohmann::json* JsonFields::Find(const char* key) {
    read_.emplace_back(key);
    auto it = value_.find(key);
    return it == value_.end() ? nullptr : &*it;
}

const nlohmann::json& JsonFields::Require(const char* key) {
    const nlohmann::json* value = Find(key);
    if (!value) Fail(PointerTo(key), "missing (it has no default)");
    return *value;
}

float JsonFields::CheckNumber(const nlohmann::json& value, const std::string& pointer, float min,
                              float max) const {
    if (!value.is_number()) Fail(pointer, "expected a number");
    const double number = value.get<double>();
    // NaN compares false with both limits, so only the isfinite test catches it. The range is
    // checked in double, before the value is narrowed to float.
    if (!std::isfinite(number) || number < min || number > max)
        Fail(pointer, "value " + Describe(static_cast<float>(number)) + " is out of range (" +
                          RangeText(min, max) + ")");
    return static_cast<float>(number);
}

// The fallback is returned unchecked, so it may lie outside min..max.
float JsonFields::Number(const char* key, float fallback, float min, float max) {
    const nlohmann::json* value = Find(key);
    return value ? CheckNumber(*value, PointerTo(key), min, max) : fallback;
}

float JsonFields::RequireNumber(const char* key, float min, float max) {
    return CheckNumber(Require(key), PointerTo(key), min, max);
}

int JsonFields::Integer(const char* key, int fallback, int min, int max) {
    const nlohmann::json* value = Find(key);
    if (!value) return fallback;
    // The JSON library stores 4.0 as floating point, so it is refused here although its value is
    // whole.
    if (!value->is_number_integer()) Fail(PointerTo(key), "expected a whole number");
    const long long number = value->get<long long>();
    if (number < min || number > max)
        Fail(PointerTo(key), "value " + std::to_string(number) + " is out of range (between " +
                                 std::to_string(min) + " and " + std::to_string(max) + ")");
    return static_cast<int>(number);
}

bool JsonFields::Boolean(const char* key, bool fallback) {
    const nlohmann::json* value = Find(key);
    if (!value) return fallback;
    if (!value->is_boolean()) Fail(PointerTo(key), "expected true or false");
    return value->get<bool>();
}

std::string JsonFields::String(const char* key, std::string fallback) {
    const nlohmann::json* value = Find(key);
    if (!value) return fallback;
    if (!value->is_string()) Fail(PointerTo(key), "expected a string");
    return value->get<std::string>();
}

std::string JsonFields::RequireString(const char* key) {
    const nlohmann::json& value = Require(key);
    if (!value.is_string()) Fail(PointerTo(key), "expected a string");
    return value.get<std::string>();
}

// The returned reader has a record of its own and needs its own Finish; this one only notes that
// key was read.
JsonFields JsonFields::Object(const char* key) {
    return JsonFields(file_, Require(key), PointerTo(key));
}

void JsonFields::Finish() const {
    for (auto it = value_.begin(); it != value_.end(); ++it) {
        if (std::find(read_.begin(), read_.end(), it.key()) == read_.end())
            Fail(PointerTo(it.key()), "unknown field '" + it.key() + "'");
    }
}

}  // namespace engine
