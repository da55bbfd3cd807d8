/*
 * Turns one JSON document into a checked SuperTables, or throws at the first bad value. Load
 * fetches the asset and hands it to Parse, which refuses unknown fields and a wrong version before
 * it reads the mask, the button and the three lights.
 */
#include "player/SuperTables.h"

#include "engine/resource/JsonPointer.h"
#include "engine/resource/Resources.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

engine::Color ReadLight(const TuningReader& r, const Json& document, std::string_view key,
                        std::initializer_list<std::string_view> known) {
    const std::string at = engine::JsonPointerAppend("", key);
    const Json& j = r.Object(r.Required(document, "", key), at, known);
    return r.Colour(r.Required(j, at, "light"), engine::JsonPointerAppend(at, "light"));
}

}  // namespace

SuperTables SuperTables::Parse(const nlohmann::json& document, const std::string& file,
                               const TuningCatalog& catalog) {
    TuningReader r(file, catalog);
    // Runs before Header, so a misspelt top-level field is reported even when the version is wrong
    // too.
    r.Object(document, "",
             {"version", "description", "mask", "button", "Super1", "Super2", "Super3"});
    r.Header(document, kVersion);
    SuperTables t;
    const Json& mask = r.Array(r.Required(document, "", "mask"), "/mask", 1);
    for (size_t i = 0; i < mask.size(); ++i)
        t.mask.push_back(r.Layer(mask[i], engine::JsonPointerAppend("/mask", i)));
    const Json& button = r.Object(r.Required(document, "", "button"), "/button", {"size", "at"});
    // Below about 110 units a thumb covers the whole button and misses it as often as it hits.
    t.buttonSize = r.Number(button, "/button", "size", 110.0f, 300.0f);
    const Json& at = r.Required(button, "/button", "at");
    if (!at.is_array() || at.size() != 2)
        r.Fail("/button/at", "must be [x, y] in canvas units, not " + TuningReader::Describe(at));
    // The centre must leave the whole button on the 720 x 1280 canvas.
    const float half = t.buttonSize / 2.0f;
    // The limits depend on the size, so the size is read first. A 150 unit button has half 75: x
    // may run from -645 to -75 and y from 75 to 1205.
    t.buttonAt = {r.Number(at[0], "/button/at/0", -720.0f + half, -half),
                  r.Number(at[1], "/button/at/1", half, 1280.0f - half)};
    t.light[0] = ReadLight(r, document, "Super1", {"light"});
    t.light[1] = ReadLight(r, document, "Super2", {"light", "bolts"});
    t.light[2] = ReadLight(r, document, "Super3", {"light"});
    // The const operator[] needs the key to exist. ReadLight has already required "Super2" and
    // checked that it is an object, so this line must stay below it.
    t.bolts = r.Integer(r.Required(document["Super2"], "/Super2", "bolts"), "/Super2/bolts", 1, 16);
    return t;
}

SuperTables SuperTables::Load(const engine::Resources& resources, const TuningCatalog& catalog) {
    std::string file(kAsset);
    file += ".json";
    return Parse(resources.LoadJson(kAsset), file, catalog);
}
