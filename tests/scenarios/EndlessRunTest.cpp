#include "tests/scenarios/ScenarioFixture.h"

#include "level/LevelAssets.h"

#include <string>
#include <vector>

namespace {

using json = nlohmann::ordered_json;

// The longest an endless asset may take the bot in god mode, waves and boss together.
constexpr double kAssetBudgetSeconds = 240.0;

class EndlessRunTest : public ScenarioTest, public testing::WithParamInterface<int> {};

// The whole endless set, played by the bot with the ship kept shielded: every asset is passed
// within its budget and the chain reaches the last one's end, so no asset can hang a run (an
// enemy that never leaves, a boss that cannot fall). A hang shows as an unfinished asset, since
// the run is capped at the sum of the budgets. One run per ship, so they run side by side.
TEST_P(EndlessRunTest, EveryEndlessAssetIsPassedInGodModeWithinItsBudget) {
    const int ship = GetParam();
    const size_t assets = LevelAssets(FolderSource(WS_ASSETS_DIR)).LoadEndless().size();
    ASSERT_GE(assets, 10u);
    std::ofstream(Path("god.txt")) << "god on\n";
    const int cap = static_cast<int>(kAssetBudgetSeconds * static_cast<double>(assets));
    const std::string report = Path("endless.json");
    ASSERT_EQ(RunHeadless({"--autoplay", "--mode", "endless", "--ship", std::to_string(ship), "--seed", "5",
                   "--data-dir", Path("data"), "--exec", Path("god.txt"), "--report", report,
                   "--seconds", std::to_string(cap)}),
              0)
        << errors.size();
    std::ifstream in(report);
    const json levels = json::parse(in)["levels"];
    ASSERT_EQ(levels.size(), assets) << levels.dump(1);
    for (size_t i = 0; i < assets; ++i) {
        const json& l = levels[i];
        SCOPED_TRACE(l["asset"].get<std::string>());
        EXPECT_EQ(l["mode"], "Endless");
        EXPECT_EQ(l["level"], static_cast<int>(i) + 1);
        EXPECT_TRUE(l["finished"].get<bool>());
        EXPECT_TRUE(l["won"].get<bool>());
        EXPECT_EQ(l["deaths"], 0);
        EXPECT_LE(l["seconds"].get<double>(), kAssetBudgetSeconds);
        EXPECT_GT(l["score"].get<int>(), 0);
    }
}

// Ships 1 and 3, the two the difficulty curve finds the hardest pressed.
INSTANTIATE_TEST_SUITE_P(Ships, EndlessRunTest, testing::Values(1, 3),
                         [](const testing::TestParamInfo<int>& info) { return "Ship" + std::to_string(info.param); });

}  // namespace
