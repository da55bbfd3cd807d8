#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

// What a tuning file names outside itself. An empty check lets every name pass.
struct TuningCatalog {
    std::function<bool(std::string_view sprite)> isSprite;
    std::function<bool(std::string_view layer)> isLayer;
    std::function<bool(std::string_view clip)> isClip;
    // A JSON asset (a skeleton) by identifier.
    std::function<bool(std::string_view id)> isAsset;

    // The checks against what this engine has: its pictures, its physics layers and the sound
    // files under its assets.
    static TuningCatalog Of(engine::Engine& engine);
};

// Reads one of the player's tuning files (guns, pets, bonus weapons, supers) and refuses it at
// the first fault with an engine::DataError naming the file, the JSON pointer and the fault:
// nothing is guessed.
class TuningReader {
public:
    using Json = nlohmann::json;

    TuningReader(const std::string& file, const TuningCatalog& catalog)
        : file_(file), catalog_(catalog) {}

    [[noreturn]] void Fail(const std::string& at, const std::string& fault) const;

    // The object at `at`, refusing any member not in `known`: a misspelt field must not fall
    // back to a default unnoticed.
    const Json& Object(const Json& j, const std::string& at,
                       std::initializer_list<std::string_view> known) const;
    const Json& Required(const Json& object, const std::string& at, std::string_view key) const;
    const Json* Optional(const Json& object, std::string_view key) const;
    const Json& Array(const Json& j, const std::string& at, size_t minSize) const;
    // The version member of a document, which must be `version`; and the optional description.
    void Header(const Json& document, int version) const;

    float Number(const Json& j, const std::string& at, float min, float max) const;
    // Required member `key` of `object`, a number from min to max.
    float Number(const Json& object, const std::string& at, std::string_view key, float min,
                 float max) const;
    int Integer(const Json& j, const std::string& at, int min, int max) const;
    std::string Text(const Json& j, const std::string& at) const;
    std::string Sprite(const Json& j, const std::string& at) const;
    // [x, y] or [x, y, z] in world units.
    engine::Vector3 Point(const Json& j, const std::string& at) const;
    // [r, g, b] or [r, g, b, a], each from 0 to 1.
    engine::Color Colour(const Json& j, const std::string& at) const;
    std::string Clip(const Json& j, const std::string& at) const;
    std::string Skeleton(const Json& j, const std::string& at) const;
    std::string Layer(const Json& j, const std::string& at) const;

    // How a value reads in a message: its type, and the value itself when it is short.
    static std::string Describe(const Json& j);
    static std::string Format(double v);

private:
    const std::string& file_;
    const TuningCatalog& catalog_;
};
