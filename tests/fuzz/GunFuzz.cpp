// The gun tables: read with every name known.
#include "engine/resource/DataError.h"
#include "engine/resource/ParseJson.h"
#include "player/GunTables.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        // Parsing the JSON and reading the tables share one try, so a DataError from either is an
        // accepted refusal.
        const GunTables tables =
            GunTables::Parse(engine::ParseJson(fuzz::Text(data, size), "player/guns.json"), "player/guns.json");
        // The limit is inclusive: a level with exactly kMaxVolley bullets passes.
        for (const Player1::Settings& level : tables.character1._settings)
            fuzz::Require(level.LevelsBulletPlayer1.size() <= static_cast<size_t>(GunTables::kMaxVolley),
                          "a volley within its limit");
    } catch (const engine::DataError&) {
    }
    return 0;
}
