/*
 * Checks how the ship's tuning is read from JSON, at both ends. The shipped file is loaded through
 * the engine's resources and its values are held to sane bounds. A small known-good text is then
 * spoiled one value at a time, and each spoiled copy must make the reader throw an error that
 * names the file and the place.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/resource/DataError.h"
#include "engine/resource/Resources.h"
#include "player/ShipTemplate.h"

namespace {

// Must be accepted as it stands, so that each case below carries exactly one fault. Curve keys
// begin with time and size: 0 at 0, 1.2 at 0.5, 1 at 1.
const char* kGood = R"({"version": 1, "hitRadius": 0.35, "hitOffset": [0, 0.1], "keyboardSpeed": 9,
  "curvePlayer": {"keys": [[0, 0, 0, 3], [0.5, 1.2, 0, 0], [1, 1, 0, 0]]}})";

TEST(PlayerControllerTuningTest, TheShippedTuningReadsAndOvershoots) {
    engine::Engine engine;
    const ShipTemplate::Tuning tuning = ShipTemplate::ReadTuning(
        engine.resources().LoadJson(ShipTemplate::kTuningId), "ship.json");
    EXPECT_GT(tuning.hitRadius, 0.0f);
    EXPECT_LT(tuning.hitRadius, 0.6f) << "the hit circle should stay well inside the 1.2-wide hull";
    float largest = 0.0f;
    // Samples the curve at 101 points, 0.01 apart, since the peak may lie between keys.
    for (int i = 0; i <= 100; ++i)
        largest = std::max(largest, tuning.curvePlayer.Evaluate(static_cast<float>(i) / 100.0f));
    EXPECT_GT(largest, 1.0f);
    EXPECT_FLOAT_EQ(tuning.curvePlayer.Evaluate(tuning.curvePlayer.endTime()), 1.0f);
}

TEST(PlayerControllerTuningTest, FaultsNameThePlace) {
    struct Case {
        const char* name;
        const char* pointer;  // JSON pointer patched into the good file, then the value
        const char* value;
        // Compared as a prefix: with key 1 moved to time 2, past key 2 at time 1, the reader may
        // name either key.
        const char* expectedPointer;
    };
    const Case cases[] = {
        {"wrong version", "/version", "2", "/version"},
        {"radius of the wrong type", "/hitRadius", R"("small")", "/hitRadius"},
        {"radius of zero", "/hitRadius", "0", "/hitRadius"},
        {"offset with one number", "/hitOffset", "[1]", "/hitOffset"},
        {"offset with text", "/hitOffset/1", R"("up")", "/hitOffset/1"},
        {"speed below zero", "/keyboardSpeed", "-2", "/keyboardSpeed"},
        {"speed beyond a float", "/keyboardSpeed", "1e300", "/keyboardSpeed"},
        {"curve keys out of order", "/curvePlayer/keys/1/0", "2", "/curvePlayer/keys/"},
        {"curve ending short of full size", "/curvePlayer/keys/2/1", "0.5", "/curvePlayer/keys/2"},
        {"curve starting above nothing", "/curvePlayer/keys/0/1", "0.3", "/curvePlayer/keys/0"},
        {"misspelt member", "/hitRadus", "0.3", "/hitRadus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json json = nlohmann::json::parse(kGood);
        // Assigning through a pointer to an absent member creates it, which is how the misspelt
        // name gets in beside the correct one.
        json[nlohmann::json::json_pointer(c.pointer)] = nlohmann::json::parse(c.value);
        try {
            ShipTemplate::ReadTuning(json, "ship.json");
            ADD_FAILURE() << "accepted";
        } catch (const engine::DataError& e) {
            EXPECT_EQ(e.file(), "ship.json");
            EXPECT_EQ(e.pointer().substr(0, std::string(c.expectedPointer).size()), c.expectedPointer)
                << e.what();
        }
    }
    nlohmann::json missing = nlohmann::json::parse(kGood);
    missing.erase("keyboardSpeed");
    EXPECT_THROW(ShipTemplate::ReadTuning(missing, "ship.json"), engine::DataError);
    // Shows that the throw above comes from the erased member, not from the base text.
    EXPECT_NO_THROW(ShipTemplate::ReadTuning(nlohmann::json::parse(kGood), "ship.json"));
}

}  // namespace
