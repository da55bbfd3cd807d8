#include "tests/scenarios/ScenarioFixture.h"

#include <filesystem>
#include <set>
#include <string>

namespace {

using json = nlohmann::ordered_json;

// Game seconds from the ship's landing to the complete panel that any classic level may take
// when nothing can hurt the ship: the levels are made to last 60 to 150 s, and a level past
// this has a wave that will not end (an enemy no one can reach, a stream that never stops).
constexpr double kLevelBudgetSeconds = 180.0;

struct World {
    int first, last, ship;
};

// The six worlds, each flown by one of the three ships in turn so that every gun clears some.
constexpr World kWorlds[] = {{1, 7, 1}, {8, 17, 2}, {18, 27, 3}, {28, 37, 1}, {38, 47, 2}, {48, 60, 3}};

class ClassicLevelsTest : public ScenarioTest, public testing::WithParamInterface<World> {};

// Every shipped classic level, played by the bot with the ship's shield kept up, reaches its
// complete panel within the budget: no wave can hang a level.
TEST_P(ClassicLevelsTest, EveryLevelOfTheWorldReachesCompleteInGodMode) {
    const World world = GetParam();
    std::string levels = std::to_string(world.first);
    levels += "-";
    levels += std::to_string(world.last);
    ASSERT_EQ(Play("god on\n", {"--no-render", "--autoplay", "--levels", levels, "--ship",
                                std::to_string(world.ship), "--report", Path("report.json")}),
              0)
        << Errors();
    const json report = Dump("report.json");
    ASSERT_EQ(report["levels"].size(), static_cast<size_t>(world.last - world.first + 1)) << report;
    int expected = world.first;
    for (const json& level : report["levels"]) {
        SCOPED_TRACE(level.dump());
        EXPECT_EQ(level["level"], expected++);
        EXPECT_TRUE(level["won"].get<bool>());
        EXPECT_EQ(level["deaths"], 0);
        EXPECT_LE(level["seconds"].get<double>(), kLevelBudgetSeconds);
    }
}

INSTANTIATE_TEST_SUITE_P(Worlds, ClassicLevelsTest, testing::ValuesIn(kWorlds),
                         [](const testing::TestParamInfo<World>& info) {
                             std::string name = "Levels";
                             name += std::to_string(info.param.first);
                             name += "To";
                             name += std::to_string(info.param.last);
                             return name;
                         });

// The worlds above are every classic level the game ships, and nothing else.
TEST(ClassicLevelsShipped, TheWorldsCoverEveryShippedLevel) {
    std::set<std::string> shipped;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(WS_ASSETS_DIR) + "/Maps"))
        shipped.insert(entry.path().filename().string());
    std::set<std::string> covered;
    for (const World& w : kWorlds)
        for (int n = w.first; n <= w.last; ++n) {
            std::string file = "Map";
            file += std::to_string(n);
            file += ".json";
            covered.insert(file);
        }
    EXPECT_EQ(shipped, covered);
}

}  // namespace
