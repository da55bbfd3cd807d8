#pragma once

#include <nlohmann/json.hpp>
#include "engine/resource/JsonPointer.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads the members of one JSON object of an audio file with type and range checks, tracking the
// JSON pointer so that every refusal names the file, the place and the fault. Members the reader
// never asked for are refused by Finish(): a misspelt field must not fall back to its default
// unnoticed. Holds references; lives only while the document it reads does.
class JsonFields {
public:
    // Refuses anything but an object.
    JsonFields(const std::string& file, const nlohmann::json& value, std::string pointer);

    bool Has(const char* key) const { return value_.contains(key); }
    // Null when absent; marks the member as read.
    const nlohmann::json* Find(const char* key);
    const nlohmann::json& Require(const char* key);

    float Number(const char* key, float fallback, float min, float max);
    float RequireNumber(const char* key, float min, float max);
    int Integer(const char* key, int fallback, int min, int max);
    bool Boolean(const char* key, bool fallback);
    std::string String(const char* key, std::string fallback);
    std::string RequireString(const char* key);
    // The member as an object reader; refuses it when absent.
    JsonFields Object(const char* key);

    void Finish() const;

    const std::string& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }
    std::string PointerTo(std::string_view key) const;
    [[noreturn]] void Fail(const std::string& pointer, const std::string& fault) const;

    // Checks a value found at pointer; for arrays and nested lists read by hand.
    float CheckNumber(const nlohmann::json& value, const std::string& pointer, float min,
                      float max) const;

private:
    const std::string& file_;
    const nlohmann::json& value_;
    std::string pointer_;
    std::vector<std::string> read_;
};

}  // namespace engine
