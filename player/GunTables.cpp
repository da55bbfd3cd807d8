/*
 * Turns the gun tables' JSON into the GunTables that the body builders use, checking values on the
 * way. Parse works from the root down, with one function per kind of object; each gets a value and
 * its JSON pointer `at`, so an error can name the exact spot. TuningReader makes the single
 * checks, while the functions here decide which keys may appear and which ranges hold. Tables are
 * returned only once all three characters have been read, so a bad value never leaves a
 * half-filled result.
 */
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
#include "player/TuningReader.h"

namespace {

using Json = nlohmann::json;

using Reader = TuningReader;

std::string Describe(const Json& j) { return TuningReader::Describe(j); }

// Does not check the object's key list, because hull, colorWing and gun lie beside the gun's own
// keys. The caller must do so first, and a new body key has to be added to the list of each
// character.
BodyTuning ReadBody(const Reader& r, const Json& j, const std::string& at) {
    BodyTuning body;
    body.hull = r.Sprite(r.Required(j, at, "hull"), engine::JsonPointerAppend(at, "hull"));
    body.colorWing = r.Colour(r.Required(j, at, "colorWing"), engine::JsonPointerAppend(at, "colorWing"));
    body.gun = r.Point(r.Required(j, at, "gun"), engine::JsonPointerAppend(at, "gun"));
    return body;
}

ProjectileTuning ReadProjectile(const Reader& r, const Json& j, const std::string& at) {
    r.Object(j, at, {"_speed", "radius"});
    ProjectileTuning p;
    // The floor above 0 keeps a projectile from standing still.
    p._speed = r.Number(j, at, "_speed", 0.5f, 100.0f);
    p.radius = r.Number(j, at, "radius", 0.01f, 2.0f);
    return p;
}

// The floor matters beyond feel: the shorter the period, the more volleys are in the air at once.
// In Character::VolleysInFlight a climb of 1 s with a period of 0.25 s counts 4 + 1 = 5 volleys.
float ReadPeriod(const Reader& r, const Json& object, const std::string& at, std::string_view key) {
    return r.Number(object, at, key, GunTables::kMinPeriod, 10.0f);
}

// Shared by both kinds of projectile and the beam, whose damage may be 0 but not negative.
constexpr float kMaxDamage = 1000.0f;

InfoSpawBulletPlayer ReadShot1(const Reader& r, const Json& j, const std::string& at) {
    r.Object(j, at, {"Pos", "Sprite", "Damage", "Scale"});
    InfoSpawBulletPlayer info;
    info.Pos = r.Point(r.Required(j, at, "Pos"), engine::JsonPointerAppend(at, "Pos"));
    info.Sprite = r.Sprite(r.Required(j, at, "Sprite"), engine::JsonPointerAppend(at, "Sprite"));
    info.Damage = r.Number(r.Required(j, at, "Damage"), engine::JsonPointerAppend(at, "Damage"), 0.0f, kMaxDamage);
    // The one key that may be missing; the struct's default scale then stays.
    if (const Json* scale = r.Optional(j, "Scale"))
        info.Scale = r.Number(*scale, engine::JsonPointerAppend(at, "Scale"), 0.05f, 10.0f);
    return info;
}

Player3::InfoSpawBulletPlayer3 ReadShot3(const Reader& r, const Json& j, const std::string& at) {
    r.Object(j, at, {"TypeBullet3", "Sprite", "Damage", "Pos", "Quaternions"});
    Player3::InfoSpawBulletPlayer3 info;
    const std::string typeAt = engine::JsonPointerAppend(at, "TypeBullet3");
    const std::string type = r.Text(r.Required(j, at, "TypeBullet3"), typeAt);
    // The names must match exactly, including case; anything else is refused rather than given a
    // default type.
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
    // Checked before turn[0] and turn[1] are touched: a list of one or three angles is refused
    // here.
    if (!turn.is_array() || turn.size() != 2)
        r.Fail(turnAt, "must be [start angle, end angle] in degrees, not " + Describe(turn));
    // The size_t picks the overload that appends an array index; a bare 0 is an int and could also
    // pass for a null pointer. The start angle is held to half a turn either way, while the end
    // angle has its own limit.
    info.Quaternions[0] = r.Number(turn[0], engine::JsonPointerAppend(turnAt, size_t{0}), -180.0f, 180.0f);
    info.Quaternions[1] = r.Number(turn[1], engine::JsonPointerAppend(turnAt, size_t{1}),
                                   -GunTables::kMaxEndAngle, GunTables::kMaxEndAngle);
    return info;
}

// `_settings`: at least one level, each an object holding its list under `listKey`.
template <class Settings, class ReadShot, class Member>
std::vector<Settings> ReadLevels(const Reader& r, const Json& j, const std::string& at,
                                 std::string_view listKey, Member list, ReadShot readShot) {
    // At least one level, as GunLevel requires of the table it picks from.
    r.Array(j, at, 1);
    std::vector<Settings> levels;
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string levelAt = engine::JsonPointerAppend(at, i);
        r.Object(j[i], levelAt, {listKey});
        const std::string listAt = engine::JsonPointerAppend(levelAt, listKey);
        // An empty list is accepted: that level simply has no shots, and FirstSprite skips it.
        const Json& shots = r.Array(r.Required(j[i], levelAt, listKey), listAt, 0);
        // Checked before any shot is read. The volley size multiplies the projectiles
        // Character::MakeGunReady reserves, so it needs a bound.
        if (shots.size() > static_cast<size_t>(GunTables::kMaxVolley))
            r.Fail(listAt, "a volley of " + std::to_string(shots.size()) + " projectiles; at most " +
                               std::to_string(GunTables::kMaxVolley) + " are allowed");
        Settings level;
        // `list` selects the vector inside Settings, which lets one function serve both guns. The
        // third shot of the first level of Character1 is reported at
        // /Character1/_settings/0/LevelsBulletPlayer1/2.
        for (size_t k = 0; k < shots.size(); ++k)
            (level.*list).push_back(readShot(r, shots[k], engine::JsonPointerAppend(listAt, k)));
        levels.push_back(std::move(level));
    }
    return levels;
}

Player1Tuning ReadCharacter1(const Reader& r, const Json& j, const std::string& at) {
    r.Object(j, at, {"hull", "colorWing", "gun", "TimeAttack", "bullet", "_settings"});
    Player1Tuning t;
    t.body = ReadBody(r, j, at);
    t.TimeAttack = ReadPeriod(r, j, at, "TimeAttack");
    t.bullet = ReadProjectile(r, r.Required(j, at, "bullet"), engine::JsonPointerAppend(at, "bullet"));
    t._settings = ReadLevels<Player1::Settings>(r, r.Required(j, at, "_settings"),
                                                engine::JsonPointerAppend(at, "_settings"),
                                                "LevelsBulletPlayer1",
                                                &Player1::Settings::LevelsBulletPlayer1, ReadShot1);
    return t;
}

// The beam has no projectile and no period; its levels are a plain list of damage figures, at
// least one.
Player2Tuning ReadCharacter2(const Reader& r, const Json& j, const std::string& at) {
    r.Object(j, at, {"hull", "colorWing", "gun", "DamageLevels", "_mask", "loopClip", "loopVolume"});
    Player2Tuning t;
    t.body = ReadBody(r, j, at);
    const std::string damageAt = engine::JsonPointerAppend(at, "DamageLevels");
    const Json& damage = r.Array(r.Required(j, at, "DamageLevels"), damageAt, 1);
    for (size_t i = 0; i < damage.size(); ++i)
        t.DamageLevels.push_back(r.Number(damage[i], engine::JsonPointerAppend(damageAt, i), 0.0f, kMaxDamage));
    const std::string maskAt = engine::JsonPointerAppend(at, "_mask");
    const Json& mask = r.Array(r.Required(j, at, "_mask"), maskAt, 1);
    // Layers stay names here, once checked; BuildPlayer2 turns them into a LayerMask.
    for (size_t i = 0; i < mask.size(); ++i)
        t._mask.push_back(r.Layer(mask[i], engine::JsonPointerAppend(maskAt, i)));
    t.loopClip = r.Clip(r.Required(j, at, "loopClip"), engine::JsonPointerAppend(at, "loopClip"));
    t.loopVolume = r.Number(r.Required(j, at, "loopVolume"), engine::JsonPointerAppend(at, "loopVolume"), 0.0f, 1.0f);
    return t;
}

Player3Tuning ReadCharacter3(const Reader& r, const Json& j, const std::string& at) {
    r.Object(j, at, {"hull", "colorWing", "gun", "_timeAttack", "bullet3", "_settings"});
    Player3Tuning t;
    t.body = ReadBody(r, j, at);
    // Spelled differently from Character1's TimeAttack, and keys are case-sensitive, so the two
    // are not interchangeable in the asset.
    t._timeAttack = ReadPeriod(r, j, at, "_timeAttack");
    t.bullet3 = ReadProjectile(r, r.Required(j, at, "bullet3"), engine::JsonPointerAppend(at, "bullet3"));
    t._settings = ReadLevels<Player3::Settings>(r, r.Required(j, at, "_settings"),
                                                engine::JsonPointerAppend(at, "_settings"),
                                                "LevelsBulletPlayer3",
                                                &Player3::Settings::LevelsBulletPlayer3, ReadShot3);
    return t;
}

}  // namespace

// Takes JSON already in memory; `file` serves to name the source in errors.
GunTables GunTables::Parse(const nlohmann::json& document, const std::string& file,
                           const GunCatalog& catalog) {
    Reader r(file, catalog);
    // The empty string is the JSON pointer to the whole document.
    r.Object(document, "", {"version", "description", "Character1", "Character2", "Character3"});
    r.Header(document, kVersion);
    GunTables tables;
    tables.character1 = ReadCharacter1(r, r.Required(document, "", "Character1"), "/Character1");
    tables.character2 = ReadCharacter2(r, r.Required(document, "", "Character2"), "/Character2");
    tables.character3 = ReadCharacter3(r, r.Required(document, "", "Character3"), "/Character3");
    return tables;
}

// The catalog must already know the registered pictures, or valid sprite names would be refused;
// CharacterTemplates::LoadTables sees to that order.
GunTables GunTables::Load(const engine::Resources& resources, const GunCatalog& catalog) {
    return Parse(resources.LoadJson(kAsset), resources.FileOf(kAsset, ".json"), catalog);
}
