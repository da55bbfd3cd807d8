#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "player/Player1.h"
#include "player/Player3.h"
#include "player/TuningReader.h"

namespace engine {
class Resources;
}

// What every body has beside its gun.
struct BodyTuning {
    // The hull's picture.
    std::string hull;
    engine::Color colorWing = engine::Color::White();
    // The gun point (the beam's muzzle) from the body's origin.
    engine::Vector3 gun;
};

// A projectile template: its speed up the field and the radius of its trigger circle.
struct ProjectileTuning {
    float _speed = 1.0f;
    float radius = 0.1f;
};

struct Player1Tuning {
    BodyTuning body;
    float TimeAttack = 1.0f;
    ProjectileTuning bullet;
    std::vector<Player1::Settings> _settings;
};

struct Player2Tuning {
    BodyTuning body;
    std::vector<float> DamageLevels;
    // Layer names.
    std::vector<std::string> _mask;
    std::string loopClip;
    float loopVolume = 1.0f;
};

struct Player3Tuning {
    BodyTuning body;
    float _timeAttack = 1.0f;
    ProjectileTuning bullet3;
    std::vector<Player3::Settings> _settings;
};

// What the tables name outside themselves.
using GunCatalog = TuningCatalog;

// The three main guns' tuning, read from one versioned asset. A bad value is refused with a
// DataError naming the file, the JSON pointer and the fault; nothing is guessed.
struct GunTables {
    static constexpr int kVersion = 1;
    static constexpr std::string_view kAsset = "player/guns";
    // A volley period below this is a typing slip, not a gun: it would fire every frame.
    static constexpr float kMinPeriod = 0.02f;
    // An end angle at or beyond this would never carry a swinging projectile off the top.
    static constexpr float kMaxEndAngle = 80.0f;
    // Projectiles in one volley: more would flood the field faster than a pool can serve.
    static constexpr int kMaxVolley = 32;

    Player1Tuning character1;
    Player2Tuning character2;
    Player3Tuning character3;

    // `file` is the name messages use ("player/guns.json").
    static GunTables Parse(const nlohmann::json& document, const std::string& file,
                           const GunCatalog& catalog = {});
    static GunTables Load(const engine::Resources& resources, const GunCatalog& catalog = {});
};
