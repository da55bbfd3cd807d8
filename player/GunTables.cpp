#include "player/GunTables.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/Enums.h"
#include "engine/resource/DataError.h"
#include "engine/resource/JsonPointer.h"
#include "engine/resource/Resources.h"

namespace {

using Json = nlohmann::json;

std::string Format(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string Describe(const Json& j) {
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

// Reads the tables and refuses them at the first fault, naming the place.
class Reader {
public:
    Reader(const std::string& file, const GunCatalog& catalog) : file_(file), catalog_(catalog) {}

    [[noreturn]] void Fail(const std::string& at, const std::string& fault) const {
        throw engine::DataError(file_, at, fault);
    }

    // The object at `at`, refusing any member not in `known`: a misspelt field must not fall
    // back to a default unnoticed.
    const Json& Object(const Json& j, const std::string& at,
                       std::initializer_list<std::string_view> known) const {
        if (!j.is_object()) Fail(at, "must be an object, not " + Describe(j));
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

    const Json& Required(const Json& object, const std::string& at, std::string_view key) const {
        auto it = object.find(key);
        if (it == object.end())
            Fail(engine::JsonPointerAppend(at, key), "required field is missing");
        return *it;
    }

    const Json* Optional(const Json& object, std::string_view key) const {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    const Json& Array(const Json& j, const std::string& at, size_t minSize) const {
        if (!j.is_array()) Fail(at, "must be an array, not " + Describe(j));
        if (j.size() < minSize)
            Fail(at, "must hold at least " + std::to_string(minSize) + " entries, not " +
                         std::to_string(j.size()));
        return j;
    }

    float Number(const Json& j, const std::string& at, float min, float max) const {
        if (!j.is_number()) Fail(at, "must be a number, not " + Describe(j));
        double v = j.get<double>();
        if (!std::isfinite(v) || v < min || v > max)
            Fail(at, "must be between " + Format(min) + " and " + Format(max) + ", not " + Format(v));
        return static_cast<float>(v);
    }

    std::string Text(const Json& j, const std::string& at) const {
        if (!j.is_string()) Fail(at, "must be a string, not " + Describe(j));
        return j.get<std::string>();
    }

    std::string Sprite(const Json& j, const std::string& at) const {
        std::string id = Text(j, at);
        if (id.empty()) Fail(at, "must name a picture");
        if (catalog_.isSprite && !catalog_.isSprite(id))
            Fail(at, "no picture is named \"" + id + "\"");
        return id;
    }

    // [x, y] or [x, y, z] in world units.
    engine::Vector3 Point(const Json& j, const std::string& at) const {
        if (!j.is_array() || j.size() < 2 || j.size() > 3)
            Fail(at, "must be [x, y] or [x, y, z], not " + Describe(j));
        constexpr float kReach = 20.0f;
        engine::Vector3 p;
        p.x = Number(j[0], engine::JsonPointerAppend(at, size_t{0}), -kReach, kReach);
        p.y = Number(j[1], engine::JsonPointerAppend(at, size_t{1}), -kReach, kReach);
        if (j.size() == 3) p.z = Number(j[2], engine::JsonPointerAppend(at, size_t{2}), -kReach, kReach);
        return p;
    }

    // [r, g, b] or [r, g, b, a], each from 0 to 1.
    engine::Color Colour(const Json& j, const std::string& at) const {
        if (!j.is_array() || j.size() < 3 || j.size() > 4)
            Fail(at, "must be [r, g, b] or [r, g, b, a] from 0 to 1, not " + Describe(j));
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i)
            c[i] = Number(j[i], engine::JsonPointerAppend(at, i), 0.0f, 1.0f);
        return {c[0], c[1], c[2], c[3]};
    }

    BodyTuning Body(const Json& j, const std::string& at) const {
        BodyTuning body;
        body.hull = Sprite(Required(j, at, "hull"), engine::JsonPointerAppend(at, "hull"));
        body.colorWing = Colour(Required(j, at, "colorWing"), engine::JsonPointerAppend(at, "colorWing"));
        body.gun = Point(Required(j, at, "gun"), engine::JsonPointerAppend(at, "gun"));
        return body;
    }

    ProjectileTuning Projectile(const Json& j, const std::string& at) const {
        Object(j, at, {"_speed", "radius"});
        ProjectileTuning p;
        p._speed = Number(Required(j, at, "_speed"), engine::JsonPointerAppend(at, "_speed"), 0.5f, 100.0f);
        p.radius = Number(Required(j, at, "radius"), engine::JsonPointerAppend(at, "radius"), 0.01f, 2.0f);
        return p;
    }

    float Period(const Json& object, const std::string& at, std::string_view key) const {
        return Number(Required(object, at, key), engine::JsonPointerAppend(at, key), GunTables::kMinPeriod,
                      10.0f);
    }

    std::string Clip(const Json& j, const std::string& at) const {
        std::string id = Text(j, at);
        if (!engine::Resources::IsIdentifier(id))
            Fail(at, "\"" + id + "\" is not an asset identifier (letters, digits and '_' joined by '/')");
        if (catalog_.isClip && !catalog_.isClip(id)) Fail(at, "no sound is named \"" + id + "\"");
        return id;
    }

    std::string Layer(const Json& j, const std::string& at) const {
        std::string name = Text(j, at);
        if (catalog_.isLayer && !catalog_.isLayer(name)) Fail(at, "no physics layer is named \"" + name + "\"");
        return name;
    }

private:
    const std::string& file_;
    const GunCatalog& catalog_;
};

constexpr float kMaxDamage = 1000.0f;

InfoSpawBulletPlayer ReadShot1(const Reader& r, const Json& j, const std::string& at) {
    r.Object(j, at, {"Pos", "Sprite", "Damage", "Scale"});
    InfoSpawBulletPlayer info;
    info.Pos = r.Point(r.Required(j, at, "Pos"), engine::JsonPointerAppend(at, "Pos"));
    info.Sprite = r.Sprite(r.Required(j, at, "Sprite"), engine::JsonPointerAppend(at, "Sprite"));
    info.Damage = r.Number(r.Required(j, at, "Damage"), engine::JsonPointerAppend(at, "Damage"), 0.0f, kMaxDamage);
    if (const Json* scale = r.Optional(j, "Scale"))
        info.Scale = r.Number(*scale, engine::JsonPointerAppend(at, "Scale"), 0.05f, 10.0f);
    return info;
}

Player3::InfoSpawBulletPlayer3 ReadShot3(const Reader& r, const Json& j, const std::string& at) {
    r.Object(j, at, {"TypeBullet3", "Sprite", "Damage", "Pos", "Quaternions"});
    Player3::InfoSpawBulletPlayer3 info;
    const std::string typeAt = engine::JsonPointerAppend(at, "TypeBullet3");
    const std::string type = r.Text(r.Required(j, at, "TypeBullet3"), typeAt);
    if (type == "Type1")
        info.TypeBullet3 = Player3::TypeBullet3::Type1;
    else if (type == "Type2")
        info.TypeBullet3 = Player3::TypeBullet3::Type2;
    else
        r.Fail(typeAt, "\"" + type + "\" is not a projectile type (Type1, Type2)");
    info.Sprite = r.Sprite(r.Required(j, at, "Sprite"), engine::JsonPointerAppend(at, "Sprite"));
    info.Damage = r.Number(r.Required(j, at, "Damage"), engine::JsonPointerAppend(at, "Damage"), 0.0f, kMaxDamage);
    info.Pos = r.Point(r.Required(j, at, "Pos"), engine::JsonPointerAppend(at, "Pos"));
    const std::string turnAt = engine::JsonPointerAppend(at, "Quaternions");
    const Json& turn = r.Required(j, at, "Quaternions");
    if (!turn.is_array() || turn.size() != 2)
        r.Fail(turnAt, "must be [start angle, end angle] in degrees, not " + Describe(turn));
    info.Quaternions[0] = r.Number(turn[0], engine::JsonPointerAppend(turnAt, size_t{0}), -180.0f, 180.0f);
    info.Quaternions[1] = r.Number(turn[1], engine::JsonPointerAppend(turnAt, size_t{1}),
                                   -GunTables::kMaxEndAngle, GunTables::kMaxEndAngle);
    return info;
}

// `_settings`: at least one level, each an object holding its list under `listKey`.
template <class Settings, class ReadShot, class Member>
std::vector<Settings> ReadLevels(const Reader& r, const Json& j, const std::string& at,
                                 std::string_view listKey, Member list, ReadShot readShot) {
    r.Array(j, at, 1);
    std::vector<Settings> levels;
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string levelAt = engine::JsonPointerAppend(at, i);
        r.Object(j[i], levelAt, {listKey});
        const std::string listAt = engine::JsonPointerAppend(levelAt, listKey);
        const Json& shots = r.Array(r.Required(j[i], levelAt, listKey), listAt, 0);
        if (shots.size() > static_cast<size_t>(GunTables::kMaxVolley))
            r.Fail(listAt, "a volley of " + std::to_string(shots.size()) + " projectiles; at most " +
                               std::to_string(GunTables::kMaxVolley) + " are allowed");
        Settings level;
        for (size_t k = 0; k < shots.size(); ++k)
            (level.*list).push_back(readShot(r, shots[k], engine::JsonPointerAppend(listAt, k)));
        levels.push_back(std::move(level));
    }
    return levels;
}

Player1Tuning ReadCharacter1(const Reader& r, const Json& j, const std::string& at) {
    r.Object(j, at, {"hull", "colorWing", "gun", "TimeAttack", "bullet", "_settings"});
    Player1Tuning t;
    t.body = r.Body(j, at);
    t.TimeAttack = r.Period(j, at, "TimeAttack");
    t.bullet = r.Projectile(r.Required(j, at, "bullet"), engine::JsonPointerAppend(at, "bullet"));
    t._settings = ReadLevels<Player1::Settings>(r, r.Required(j, at, "_settings"),
                                                engine::JsonPointerAppend(at, "_settings"),
                                                "LevelsBulletPlayer1",
                                                &Player1::Settings::LevelsBulletPlayer1, ReadShot1);
    return t;
}

Player2Tuning ReadCharacter2(const Reader& r, const Json& j, const std::string& at) {
    r.Object(j, at, {"hull", "colorWing", "gun", "DamageLevels", "_mask", "loopClip", "loopVolume"});
    Player2Tuning t;
    t.body = r.Body(j, at);
    const std::string damageAt = engine::JsonPointerAppend(at, "DamageLevels");
    const Json& damage = r.Array(r.Required(j, at, "DamageLevels"), damageAt, 1);
    for (size_t i = 0; i < damage.size(); ++i)
        t.DamageLevels.push_back(r.Number(damage[i], engine::JsonPointerAppend(damageAt, i), 0.0f, kMaxDamage));
    const std::string maskAt = engine::JsonPointerAppend(at, "_mask");
    const Json& mask = r.Array(r.Required(j, at, "_mask"), maskAt, 1);
    for (size_t i = 0; i < mask.size(); ++i)
        t._mask.push_back(r.Layer(mask[i], engine::JsonPointerAppend(maskAt, i)));
    t.loopClip = r.Clip(r.Required(j, at, "loopClip"), engine::JsonPointerAppend(at, "loopClip"));
    t.loopVolume = r.Number(r.Required(j, at, "loopVolume"), engine::JsonPointerAppend(at, "loopVolume"), 0.0f, 1.0f);
    return t;
}

Player3Tuning ReadCharacter3(const Reader& r, const Json& j, const std::string& at) {
    r.Object(j, at, {"hull", "colorWing", "gun", "_timeAttack", "bullet3", "_settings"});
    Player3Tuning t;
    t.body = r.Body(j, at);
    t._timeAttack = r.Period(j, at, "_timeAttack");
    t.bullet3 = r.Projectile(r.Required(j, at, "bullet3"), engine::JsonPointerAppend(at, "bullet3"));
    t._settings = ReadLevels<Player3::Settings>(r, r.Required(j, at, "_settings"),
                                                engine::JsonPointerAppend(at, "_settings"),
                                                "LevelsBulletPlayer3",
                                                &Player3::Settings::LevelsBulletPlayer3, ReadShot3);
    return t;
}

}  // namespace

GunTables GunTables::Parse(const nlohmann::json& document, const std::string& file,
                           const GunCatalog& catalog) {
    Reader r(file, catalog);
    r.Object(document, "", {"version", "description", "Character1", "Character2", "Character3"});
    const Json& version = r.Required(document, "", "version");
    if (!version.is_number_integer() || version.get<long long>() != kVersion)
        r.Fail("/version", "must be " + std::to_string(kVersion) + ", not " + Describe(version));
    if (const Json* text = r.Optional(document, "description")) r.Text(*text, "/description");
    GunTables tables;
    tables.character1 = ReadCharacter1(r, r.Required(document, "", "Character1"), "/Character1");
    tables.character2 = ReadCharacter2(r, r.Required(document, "", "Character2"), "/Character2");
    tables.character3 = ReadCharacter3(r, r.Required(document, "", "Character3"), "/Character3");
    return tables;
}

GunTables GunTables::Load(const engine::Resources& resources, const GunCatalog& catalog) {
    return Parse(resources.LoadJson(kAsset), resources.FileOf(kAsset, ".json"), catalog);
}
