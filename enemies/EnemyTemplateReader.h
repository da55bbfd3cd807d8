#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/JsonFields.h"
#include "engine/math/Color.h"
#include "engine/scene/Prefab.h"

namespace engine {
class GameObject;
class SkeletonData;
class Transform;
}  // namespace engine

class EnemyBullets;

// The box and time of a kind's move step: a point from x0..x1, y0..y1 reached in t0..t1 seconds.
struct MoveBox {
    float x0 = 0.0f, x1 = 0.0f;
    float y0 = 0.0f, y1 = 0.0f;
    float t0 = 1.0f, t1 = 1.0f;
};

// Reads one enemy kind's template file (assets/enemies/enemyN.json, format in
// docs/enemies-and-bosses.md) while the kind's class takes what it needs from it. Every name is
// checked where it is asked for: an animation setting against the skeleton's animations, an event
// setting against the events its animations fire, a bullet against the bullet templates. Finish()
// refuses any field nobody asked for, so a misspelt one never falls back unnoticed. Faults throw
// engine::DataError naming the file, the JSON pointer and the fault.
class EnemyTemplateReader {
public:
    EnemyTemplateReader(std::string file, const nlohmann::json& document, engine::GameObject& root,
                        const engine::SkeletonData& skeleton, const EnemyBullets& bullets);
    EnemyTemplateReader(const EnemyTemplateReader&) = delete;
    EnemyTemplateReader& operator=(const EnemyTemplateReader&) = delete;

    // The file's top level, for the fields every template has.
    engine::JsonFields& top() { return top_; }
    engine::GameObject& root() { return root_; }

    // "settings"/<setting>: the name of an animation of the skeleton.
    std::string Animation(const char* setting);
    // "settings"/<setting>: the name of an event that an animation of the skeleton fires.
    std::string Event(const char* setting);
    // "points"/<name>: [x, y] on the body; a child object of the root placed there.
    engine::Transform& Point(const char* name);
    // "bullets"/<field>: the name of a bullet template.
    engine::Prefab Bullet(const char* field);
    // "move": {"x": [x0, x1], "y": [y0, y1], "seconds": [t0, t1]}.
    MoveBox Move();

    void Finish();

    // "#rrggbb" or "#rrggbbaa".
    static engine::Color ReadColor(engine::JsonFields& fields, const char* key);
    // [a, b] with a <= b, each within min..max.
    static void ReadRange(engine::JsonFields& fields, const char* key, float min, float max, float& a, float& b);

private:
    engine::JsonFields& Section(std::optional<engine::JsonFields>& section, const char* key);

    std::string file_;
    engine::GameObject& root_;
    const engine::SkeletonData& skeleton_;
    const EnemyBullets& bullets_;
    engine::JsonFields top_;
    std::optional<engine::JsonFields> settings_;
    std::optional<engine::JsonFields> points_;
    std::optional<engine::JsonFields> bulletFields_;
};
