#include "tests/scenarios/ScenarioFixture.h"

#include <string>
#include <vector>

namespace {

using json = nlohmann::ordered_json;

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped game with a first level short enough to win in a test: two arcs of three scouts
// high above the ship, which shoots them down as they cross.
class FullGameTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        std::filesystem::copy(WS_ASSETS_DIR, dir / "assets", std::filesystem::copy_options::recursive);
        std::ofstream(dir / "assets/Maps/Map1.json") << R"({
  "version": 1,
  "Name": "two arcs",
  "lsDataInfoEnemy": {"enemy2": {"Speed": 2.0, "Delay": 0.5, "Health": 1}},
  "Waves": [
    {"TypeEnemy": "enemy2", "IsUsePath": true, "NamePath": "HoldArcLeft", "CountEnemy": 3, "Delay": 30, "CountLoop": 1},
    {"TypeEnemy": "enemy2", "IsUsePath": true, "NamePath": "HoldArcRight", "CountEnemy": 3, "Delay": 30, "CountLoop": 1}
  ]
})";
    }
    int PlayGame(const std::string& script) { return Play(script, {"--no-render", "--assets", Path("assets")}); }

    // What a fresh start of a level shows: nothing left of the attempt before.
    static void ExpectFreshAttempt(const json& d, const std::string& when) {
        SCOPED_TRACE(when);
        ASSERT_FALSE(d.is_null());
        EXPECT_EQ(d["screen"], "GAMEPLAY");
        EXPECT_EQ(d["run"], json::parse(R"({"score": 0, "coin": 0, "clearAllEnemy": true, "playerDie": false})"));
        EXPECT_EQ(d["panels"], json::array());
        EXPECT_EQ(d["timeScale"], 1.0);
        EXPECT_EQ(d["countEnemies"], 0);
        EXPECT_TRUE(d["enemies"].empty()) << d["enemies"];
        EXPECT_TRUE(d["bullets"].empty()) << d["bullets"];
        EXPECT_TRUE(d["pickups"].empty()) << d["pickups"];
        EXPECT_TRUE(d["coins"].empty()) << d["coins"];
        EXPECT_TRUE(d["ship"]["alive"].get<bool>());
    }
    static int Stars(const json& run) {
        return 1 + (run["clearAllEnemy"].get<bool>() ? 1 : 0) + (run["playerDie"].get<bool>() ? 0 : 1);
    }
};

// A player's evening: win level 1, REPLAY it, lose, REPLAY, win, go home; start the game
// again, kill it at once, start it again. The records on disk are exactly the results played,
// and nothing of one attempt is seen in the next.
TEST_F(FullGameTest, WinReplayLoseReplayWinHomeThenAKilledStart) {
    ASSERT_EQ(PlayGame("dump {dir}/start.json\n"
                       "god on\n"
                       "level 1\n"
                       "wait 20\n"
                       "dump {dir}/win1.json\n"
                       "click complete/card/box1\n"
                       "dump {dir}/box.json\n"
                       "click complete/card/restart\n"
                       "dump {dir}/replay1.json\n"
                       "wait 1\n"
                       "dump {dir}/replay1-flying.json\n"
                       "god off\n"
                       "wait 8.5\n"
                       "spawn enemy2 0 -5\n"
                       "wait 1.2\n"
                       "click continue/card/skip\n"
                       "dump {dir}/lost.json\n"
                       "click defeat/card/restart\n"
                       "dump {dir}/replay2.json\n"
                       "wait 1\n"
                       "dump {dir}/replay2-flying.json\n"
                       "god on\n"
                       "wait 20\n"
                       "dump {dir}/win2.json\n"
                       "click complete/card/home\n"
                       "dump {dir}/home.json\n"),
              0)
        << Errors();

    const json start = Dump("start.json");
    const json win1 = Dump("win1.json");
    const json win2 = Dump("win2.json");
    const json lost = Dump("lost.json");
    ASSERT_EQ(win1["lastPanelState"], "COMPLETE");
    ASSERT_EQ(win2["lastPanelState"], "COMPLETE");
    ASSERT_GT(win1["run"]["score"].get<int>(), 0);
    ASSERT_EQ(lost["panels"], json::parse(R"([{"path": "defeat", "state": "PLAY"}])"));
    EXPECT_TRUE(lost["run"]["playerDie"].get<bool>());

    ExpectFreshAttempt(Dump("replay1.json"), "REPLAY after the win");
    ExpectFreshAttempt(Dump("replay1-flying.json"), "REPLAY after the win, flying in");
    ExpectFreshAttempt(Dump("replay2.json"), "REPLAY after the loss");
    ExpectFreshAttempt(Dump("replay2-flying.json"), "REPLAY after the loss, flying in");
    EXPECT_FALSE(win2["run"]["playerDie"].get<bool>()) << "the loss belongs to the attempt before";

    // The results played: two wins of level 1 (the second one's stars, the better score), one
    // level unlocked, the wins' coins and the one box opened; a classic loss keeps no coins.
    const int reward = Dump("box.json")["saveData"]["Info"]["coin"].get<int>() -
                       win1["saveData"]["Info"]["coin"].get<int>();
    EXPECT_GE(reward, 30);
    EXPECT_LE(reward, 300);
    EXPECT_EQ(reward % 30, 0);
    const int coins = start["saveData"]["Info"]["coin"].get<int>() + win1["run"]["coin"].get<int>() +
                      reward + win2["run"]["coin"].get<int>();
    const int best = std::max(win1["run"]["score"].get<int>(), win2["run"]["score"].get<int>());
    auto expectResults = [&](const json& d, const std::string& when) {
        SCOPED_TRACE(when);
        const json& forest = d["levelProgress"]["Maps"][0]["Level"];
        EXPECT_EQ(forest[0], json({{"Id", 1}, {"IsOpen", false}, {"Enable", true},
                                   {"Stars", Stars(win2["run"])}, {"Score", best}}));
        EXPECT_EQ(forest[1], json({{"Id", 2}, {"IsOpen", true}, {"Enable", true}, {"Stars", 0}, {"Score", 0}}));
        for (size_t i = 2; i < forest.size(); ++i) EXPECT_FALSE(forest[i]["Enable"].get<bool>()) << i + 1;
        EXPECT_EQ(d["saveData"]["Info"]["coin"], coins);
        EXPECT_EQ(d["saveData"]["Challenge"]["max_level"], 2);
        EXPECT_EQ(d["saveData"]["Challenge"]["high_score"], best);
    };
    expectResults(Dump("home.json"), "at home");

    // Start again and kill the game at once: the files are as the first session left them.
    const std::string data = ReadText(dir / "data/Data.xml");
    const std::string map = ReadText(dir / "data/Map.xml");
    const pid_t game = Start({"--headless", "--no-render", "--data-dir", Path("data"), "--assets",
                              Path("assets"), "--seconds", "60"});
    ASSERT_GT(game, 0);
    kill(game, SIGKILL);
    const int status = WaitFor(game, 30);
    ASSERT_TRUE(WIFSIGNALED(status) || WIFEXITED(status));

    ASSERT_EQ(PlayGame("dump {dir}/again.json\n"), 0) << Errors();
    expectResults(Dump("again.json"), "after the killed start");
    EXPECT_EQ(ReadText(dir / "data/Data.xml"), data);
    EXPECT_EQ(ReadText(dir / "data/Map.xml"), map);
    std::vector<std::string> files;
    // The sound cache keeps a folder of its own; what matters here is that no save's
    // temporary file was left beside the two saves.
    for (const auto& entry : std::filesystem::directory_iterator(dir / "data"))
        if (entry.is_regular_file()) files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"Data.xml", "Map.xml", "wingstorm.lock"}));
}

}  // namespace
