/*
 * Turns the bonus weapons' JSON document into a BonusTables, checking the values as they are read.
 * Load fetches the asset and hands it to Parse, which walks the document through one TuningReader.
 * Four weapons and the bomb's fragment go through ReadShot, while the wave is read field by field
 * because it has a height in place of a radius. The reads pass the value's JSON pointer along, so
 * a refusal can name the exact place.
 */
#include "player/BonusTables.h"

#include "engine/resource/JsonPointer.h"
#include "engine/resource/Resources.h"

#include <nlohmann/json.hpp>

#include <initializer_list>

namespace {

using Json = nlohmann::json;
using engine::JsonPointerAppend;

// What every kind has; `speed` and `cue` only where the kind uses them.
BonusShotTuning ReadShot(const TuningReader& r, const Json& j, const std::string& at, bool speed,
                         bool named, bool cue) {
    // Fields that a kind does not read keep the struct's defaults: the third weapon keeps a _speed
    // of 1, and a fragment an empty name and cue.
    BonusShotTuning t;
    if (named) {
        t.name = r.Text(r.Required(j, at, "name"), JsonPointerAppend(at, "name"));
        // A size of 12 passes; 0 and 13 fail. The wave repeats this check below, so change the two
        // together.
        if (t.name.empty() || t.name.size() > 12)
            r.Fail(JsonPointerAppend(at, "name"),
                   "must be 1 to 12 letters, to fit the display, not \"" + t.name + "\"");
        t.color = r.Colour(r.Required(j, at, "color"), JsonPointerAppend(at, "color"));
    }
    if (speed) t._speed = r.Number(j, at, "_speed", 0.5f, 100.0f);
    t._damage = r.Number(j, at, "_damage", 0.0f, 1000.0f);
    t.radius = r.Number(j, at, "radius", 0.01f, 2.0f);
    if (cue) t.cue = r.Clip(r.Required(j, at, "cue"), JsonPointerAppend(at, "cue"));
    return t;
}

}  // namespace

BonusTables BonusTables::Parse(const nlohmann::json& document, const std::string& file,
                               const TuningCatalog& catalog) {
    TuningReader r(file, catalog);
    // A new top-level key belongs in this list as well as in the reads below. "description" is
    // listed, though nothing here reads its text.
    r.Object(
        document, "",
        {"version", "description", "wing", "Bullet1", "Bullet2", "Bullet3", "Bullet4", "Bullet5"});
    r.Header(document, kVersion);
    BonusTables t;
    const Json& wing =
        r.Object(r.Required(document, "", "wing"), "/wing", {"skeleton", "animation", "at"});
    t.wingSkeleton = r.Skeleton(r.Required(wing, "/wing", "skeleton"), "/wing/skeleton");
    t.wingAnimation = r.Text(r.Required(wing, "/wing", "animation"), "/wing/animation");
    t.wingAt = r.Point(r.Required(wing, "/wing", "at"), "/wing/at");

    // The pointer built here for "Bullet1" is "/Bullet1", the same path the ReadShot calls spell
    // out by hand; the two must agree or an error would point to the wrong place.
    auto kind = [&](const char* key, std::initializer_list<std::string_view> known) -> const Json& {
        return r.Object(r.Required(document, "", key), JsonPointerAppend("", key), known);
    };
    const Json& b1 = kind("Bullet1", {"name", "color", "_speed", "_damage", "radius"});
    t.kinds[0] = ReadShot(r, b1, "/Bullet1", true, true, false);
    const Json& b2 = kind("Bullet2", {"name", "color", "_speed", "_damage", "radius", "aura"});
    t.kinds[1] = ReadShot(r, b2, "/Bullet2", true, true, false);
    const Json& aura = r.Array(r.Required(b2, "/Bullet2", "aura"), "/Bullet2/aura", 1);
    // The index becomes part of the pointer, so a bad second layer is reported at /Bullet2/aura/1.
    for (size_t i = 0; i < aura.size(); ++i)
        t.auraLayers.push_back(r.Layer(aura[i], JsonPointerAppend("/Bullet2/aura", i)));
    // The snakes set their own speed as they leave.
    const Json& b3 = kind("Bullet3", {"name", "color", "_damage", "radius", "cue"});
    t.kinds[2] = ReadShot(r, b3, "/Bullet3", false, true, true);
    const Json& b4 = kind("Bullet4", {"name", "color", "_speed", "_damage", "radius", "cue",
                                      "fragments", "fragment", "burstCue"});
    t.kinds[3] = ReadShot(r, b4, "/Bullet4", true, true, true);
    t.fragments = r.Integer(r.Required(b4, "/Bullet4", "fragments"), "/Bullet4/fragments", 1, 32);
    // A fragment is no weapon of its own, so it has no name, colour or cue to read; the sound of
    // the burst is the bomb's burstCue.
    const Json& piece = r.Object(r.Required(b4, "/Bullet4", "fragment"), "/Bullet4/fragment",
                                 {"_speed", "_damage", "radius"});
    t.fragment = ReadShot(r, piece, "/Bullet4/fragment", true, false, false);
    t.burstCue = r.Clip(r.Required(b4, "/Bullet4", "burstCue"), "/Bullet4/burstCue");
    const Json& b5 = kind("Bullet5", {"name", "color", "_speed", "_damage", "height", "cue"});
    // ReadShot would demand a radius, which is not among this weapon's keys. The radius stays at
    // its default and the wave's collider takes waveHeight instead.
    BonusShotTuning wave;
    wave.name = r.Text(r.Required(b5, "/Bullet5", "name"), "/Bullet5/name");
    wave.color = r.Colour(r.Required(b5, "/Bullet5", "color"), "/Bullet5/color");
    wave._speed = r.Number(b5, "/Bullet5", "_speed", 0.5f, 100.0f);
    wave._damage = r.Number(b5, "/Bullet5", "_damage", 0.0f, 1000.0f);
    wave.cue = r.Clip(r.Required(b5, "/Bullet5", "cue"), "/Bullet5/cue");
    if (wave.name.empty() || wave.name.size() > 12)
        r.Fail("/Bullet5/name",
               "must be 1 to 12 letters, to fit the display, not \"" + wave.name + "\"");
    t.kinds[4] = wave;
    t.waveHeight = r.Number(b5, "/Bullet5", "height", 0.1f, 3.0f);
    return t;
}

BonusTables BonusTables::Load(const engine::Resources& resources, const TuningCatalog& catalog) {
    // The extension is for error messages; LoadJson takes the bare asset name.
    std::string file(kAsset);
    file += ".json";
    return Parse(resources.LoadJson(kAsset), file, catalog);
}
