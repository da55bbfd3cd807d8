// The ship's tuning: read, and its fly-in curve evaluated over the fly-in and past both ends.
#include "engine/resource/DataError.h"
#include "engine/resource/ParseJson.h"
#include "player/ShipTemplate.h"
#include "tests/fuzz/FuzzTarget.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ShipTemplate::Tuning tuning;
    try {
        tuning = ShipTemplate::ReadTuning(engine::ParseJson(fuzz::Text(data, size), "player/ship.json"),
                                          "player/ship.json");
    } catch (const engine::DataError&) {
        return 0;
    }
    fuzz::Require(tuning.hitRadius > 0.0f && std::isfinite(tuning.hitRadius), "a hit circle");
    for (float t = -0.5f; t <= 1.5f; t += 0.125f) tuning.curvePlayer.Evaluate(t);
    return 0;
}
