#include "tests/scenarios/ScenarioFixture.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using json = nlohmann::ordered_json;

// The bot plays every shipped level from a fixed seed, and the state hash at the end of each
// level must be the one recorded in tests/data/level_hashes/<run>.json. The release and the
// sanitizer builds check against the same files, so both must reach the very same states. A
// change that alters play on purpose records them again:
//   WS_UPDATE_LEVEL_HASHES=1 ctest --preset release -R Determinism
struct BotRun {
    const char* name;
    std::vector<std::string> options;
};

void PrintTo(const BotRun& run, std::ostream* out) { *out << run.name; }

class DeterminismTest : public ScenarioTest, public testing::WithParamInterface<BotRun> {
protected:
    // "<mode> <level> <ship>" to the hash at the end of that level (or where the run stopped).
    json Hashes(const BotRun& run) {
        const std::string report = Path("report.json");
        std::vector<std::string> args = run.options;
        args.insert(args.end(), {"--headless", "--no-render", "--data-dir", Path("data"), "--report", report});
        const app::ParseResult parsed = app::ParseCommandLine(args);
        EXPECT_EQ(parsed.error, "");
        engine::Log::SetQuiet(true);
        EXPECT_EQ(app::RunApplication(parsed.options), 0);
        engine::Log::SetQuiet(false);
        json hashes = json::object();
        std::ifstream in(report);
        const json written = json::parse(in, nullptr, false);
        for (const json& level : written["levels"]) {
            const std::string key = level["mode"].get<std::string>() + " " +
                                    std::to_string(level["level"].get<int>()) + " " +
                                    level["ship"].get<std::string>();
            hashes[key] = level.value("stateHash", "");
        }
        return hashes;
    }
};

TEST_P(DeterminismTest, EveryShippedLevelEndsInTheRecordedStateFromTheSameSeedAndInput) {
    const BotRun& run = GetParam();
    const std::string file = std::string(WS_TEST_DATA_DIR) + "/level_hashes/" + run.name + ".json";
    const json found = Hashes(run);
    ASSERT_FALSE(found.empty());
    if (std::getenv("WS_UPDATE_LEVEL_HASHES")) {
        std::ofstream(file) << found.dump(2) << "\n";
        GTEST_SKIP() << "wrote " << file;
    }
    std::ifstream in(file);
    const json expected = json::parse(in, nullptr, false);
    ASSERT_TRUE(expected.is_object()) << "cannot read " << file;
    for (const auto& [level, hash] : found.items())
        EXPECT_EQ(hash, expected.value(level, std::string("(none)")))
            << level << ": the state at the end differs from the recorded one. If play changed on "
            << "purpose, record it again: WS_UPDATE_LEVEL_HASHES=1 ctest -R Determinism";
    EXPECT_EQ(found.size(), expected.size()) << "another set of levels was played";
}

// Each ship's gun on the classic levels; the endless chain is cut after 400 s of play, which
// takes it into its last level.
INSTANTIATE_TEST_SUITE_P(
    Runs, DeterminismTest,
    testing::Values(BotRun{"classic_ship1", {"--autoplay", "--levels", "1-7", "--ship", "1", "--seed", "7"}},
                    BotRun{"classic_ship3", {"--autoplay", "--levels", "1-7", "--ship", "3", "--seed", "11"}},
                    BotRun{"endless_ship2",
                           {"--autoplay", "--mode", "endless", "--ship", "2", "--seed", "7", "--seconds", "400"}}),
    [](const testing::TestParamInfo<BotRun>& info) { return std::string(info.param.name); });

}  // namespace
