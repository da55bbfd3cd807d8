/*
 * Checks AnimationCurve in two halves: evaluating keys with tangents, and reading curves from JSON
 * with messages that name the exact place of a fault. The reader is tried on parsed JSON, on a
 * curve nested in a larger asset, and on files in a temporary folder. Messages are compared as
 * text, so rewording one in the reader means changing these tests too.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace engine {
namespace {

TEST(AnimationCurve, HermitePiecesThroughTheKeys) {
    // Flat tangents: each piece is a smoothstep between its keys.
    AnimationCurve smooth(
        {{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}, {3.0f, -1.0f, 0, 0}});
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.0f), 0.0f);
    // A key lists time, value, incoming and outgoing tangent. At 0.25 the smoothstep gives 3 *
    // 0.0625 - 2 * 0.015625 = 0.15625; at 2, halfway from 1 down to -1, it gives 0.
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(2.0f), 0.0f);
    // Held flat outside the keys.
    EXPECT_FLOAT_EQ(smooth.Evaluate(-5.0f), 0.0f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(9.0f), -1.0f);

    // Tangents are slopes per unit of time: matching slopes make a straight line, also over a
    // piece longer than one unit.
    AnimationCurve line({{0.0f, 1.0f, 0.5f, 0.5f}, {4.0f, 3.0f, 0.5f, 0.5f}});
    // The piece is 4 long, so the slope of 0.5 has to be scaled to 2 before it enters the Hermite
    // formula; unscaled, the value at 1 would be about 1.36 instead of 1.5.
    EXPECT_FLOAT_EQ(line.Evaluate(1.0f), 1.5f);
    EXPECT_FLOAT_EQ(line.Evaluate(3.0f), 2.5f);
    EXPECT_FLOAT_EQ(AnimationCurve::Linear().Evaluate(0.3f), 0.3f);

    // A curve without keys gives 0, and a single key holds its value before its own time as well.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(AnimationCurve({{2.0f, 7.0f, 0, 0}}).Evaluate(0.0f), 7.0f);
}

struct ReadCase {
    const char* json;
    const char* error;  // empty: must load
};

TEST(AnimationCurve, ReaderAcceptsGoodCurvesAndNamesThePlaceOfEveryFault) {
    const ReadCase cases[] = {
        {R"({"keys": [[0, 0, 0, 0], [1, 1, 2, 0.5]]})", ""},
        {R"({"version": 1, "keys": [[0.5, 2, 0, 0]]})", ""},
        {R"([[0, 0, 0, 0]])", "curve.json: expected an object with \"keys\", got array"},
        {R"({})", "curve.json: missing \"keys\""},
        {R"({"keys": {}})", "curve.json: /keys: expected an array of keys, got object"},
        {R"({"keys": []})", "curve.json: /keys: a curve needs at least one key"},
        {R"({"keys": [[0, 0, 0, 0], 3]})",
         "curve.json: /keys/1: expected [time, value, inTangent, outTangent], got number"},
        {R"({"keys": [[0, 0, 0]]})",
         "curve.json: /keys/0: expected [time, value, inTangent, outTangent], got 3 numbers"},
        {R"({"keys": [[0, 0, 0, 0], [1, "1", 0, 0]]})",
         "curve.json: /keys/1/1: expected a number, got string"},
        {R"({"keys": [[0, 0, 0, null]]})", "curve.json: /keys/0/3: expected a number, got null"},
        {R"({"keys": [[0, 0, 0, 1e300]]})", "curve.json: /keys/0/3: number out of range"},
        {R"({"keys": [[0, 0, 0, 0], [1, 1, 0, 0], [1, 2, 0, 0]]})",
         "curve.json: /keys/2/0: time 1 does not come after the previous key's 1"},
        {R"({"keys": [[0, 0, 0, 0]], "kyes": []})", "curve.json: /kyes: unknown member"},
        {R"({"keys": [[0, 0, 0, 0]], "version": 2})",
         "curve.json: /version: unsupported version 2, expected 1"},
    };
    for (const ReadCase& c : cases) {
        // The parse stands outside the try block: each text in the table is valid JSON, and only
        // its shape or values may be refused.
        const auto json = nlohmann::json::parse(c.json);
        if (*c.error == '\0') {
            EXPECT_NO_THROW(AnimationCurve::FromJson(json, "curve.json")) << c.json;
            continue;
        }
        try {
            AnimationCurve::FromJson(json, "curve.json");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.error) << c.json;
        }
    }
    // The two tangents differ so that swapped columns would show.
    const auto read = AnimationCurve::FromJson(
        nlohmann::json::parse(R"({"keys": [[0, 0, 0, 0], [1, 1, 2, 0.5]]})"), "curve.json");
    ASSERT_EQ(read.keys().size(), 2u);
    EXPECT_FLOAT_EQ(read.keys()[1].inTangent, 2.0f);
    EXPECT_FLOAT_EQ(read.keys()[1].outTangent, 0.5f);
}

TEST(AnimationCurve, PlaceInsideALargerAssetPrefixesThePointer) {
    const auto asset = nlohmann::json::parse(R"({"player": {"curve": {"keys": [[0, 0, 0]]}}})");
    try {
        // The third argument is the curve's place in the asset; the reader puts it in front of its
        // own /keys/0, so the message points into the whole file.
        AnimationCurve::FromJson(asset["player"]["curve"], "tuning/player.json", "/player/curve");
        FAIL() << "accepted a short key";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "tuning/player.json: /player/curve/keys/0: expected [time, value, inTangent, "
                  "outTangent], got 3 numbers");
    }
}

TEST(AnimationCurve, LoadNamesTheFileOfAMissingOrMalformedCurve) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("ws-curve-" + std::to_string(static_cast<long>(::getpid())));
    std::filesystem::create_directories(folder);
    const std::string good = (folder / "good.json").string();
    const std::string broken = (folder / "broken.json").string();
    // The unnamed stream is destroyed at the end of its statement, which closes the file before
    // Load reads it.
    std::ofstream(good) << R"({"version": 1, "keys": [[0, 0, 1, 1], [1, 1, 1, 1]]})";
    std::ofstream(broken) << R"({"keys": [[0, 0, 0, 0],]})";

    EXPECT_FLOAT_EQ(AnimationCurve::Load(good).Evaluate(0.5f), 0.5f);
    try {
        AnimationCurve::Load(broken);
        ADD_FAILURE() << "accepted malformed JSON";
    } catch (const std::runtime_error& e) {
        // rfind with position 0 tests for a prefix, leaving open what follows it. Column 24 is the
        // closing bracket after the stray comma.
        EXPECT_EQ(std::string(e.what()).rfind(broken + ": line 1, column 24: malformed JSON", 0), 0u)
            << e.what();
    }
    const std::string missing = (folder / "missing.json").string();
    try {
        AnimationCurve::Load(missing);
        ADD_FAILURE() << "loaded a missing file";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind(missing + ": cannot read", 0), 0u) << e.what();
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
