#include "tests/scenarios/ScenarioFixture.h"

#include "app/autoplay/Recording.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using json = nlohmann::ordered_json;

// Built with += : GCC 12 sees a false overlap in chains of + on strings.
std::string Cat(std::initializer_list<std::string> parts) {
    std::string out;
    for (const std::string& p : parts) out += p;
    return out;
}

// Bot runs, recordings and replays of the game headless without a script.
class AutoplayTest : public ScenarioTest {
protected:
    // A bot's run of one level from a fresh save, recorded, with its end state and report.
    int Autoplay(int level, int ship, int seed, const std::string& name,
                 std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--autoplay", "--level", std::to_string(level), "--ship",
                                         std::to_string(ship), "--seed", std::to_string(seed),
                                         "--data-dir", Path(Cat({name, "-data"})), "--report",
                                         Path(Cat({name, "-report.json"})), "--dump",
                                         Path(Cat({name, "-end.json"}))};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunHeadless(args);
    }
};

// The bot plays a whole level with each ship, recorded; the replay, fed nothing but the
// recording, ends in the very state the recorded run ended in.
TEST_F(AutoplayTest, AReplayOfABotsLevelEndsInTheRecordedState) {
    struct Case {
        int level, ship, seed;
    };
    for (const Case c : {Case{3, 1, 11}, Case{4, 2, 12}, Case{6, 3, 13}}) {
        SCOPED_TRACE(Cat({"level ", std::to_string(c.level), " ship ", std::to_string(c.ship)}));
        const std::string name = Cat({"l", std::to_string(c.level)});
        ASSERT_EQ(Autoplay(c.level, c.ship, c.seed, name, {"--record", Path(Cat({name, ".rec"}))}), 0)
            << Errors();
        const json recorded = Dump(Cat({name, "-end.json"}));
        ASSERT_FALSE(recorded.is_null());
        // A full level: it reached its result panel, with shots fired and enemies killed.
        EXPECT_EQ(recorded["screen"], "GAMEPLAY");
        EXPECT_FALSE(recorded["panels"].empty()) << recorded["panels"];
        EXPECT_GT(recorded["run"]["score"].get<int>(), 0);

        ASSERT_EQ(RunHeadless({"--replay", Path(Cat({name, ".rec"})), "--dump", Path(Cat({name, "-replay.json"}))}), 0)
            << Errors();
        const json replayed = Dump(Cat({name, "-replay.json"}));
        EXPECT_EQ(app::FirstDifference(recorded, replayed), "");
    }
}

// The replay checks itself: a recording whose end state was not reached is a failed replay.
TEST_F(AutoplayTest, AReplayThatEndsElsewhereFails) {
    ASSERT_EQ(Autoplay(1, 1, 3, "run", {"--record", Path("run.rec"), "--frames", "900"}), 0)
        << Errors();
    std::ifstream in(Path("run.rec"));
    json recording = json::parse(in);
    recording["final"]["run"]["score"] = recording["final"]["run"]["score"].get<int>() + 10;
    std::ofstream(Path("edited.rec")) << recording.dump();
    EXPECT_EQ(RunHeadless({"--replay", Path("edited.rec")}), 1);
    EXPECT_NE(Errors().find("/run/score"), std::string::npos) << Errors();
}

// With a fixed seed the bot's outcome is fixed: on the first level it wins, and it seldom dies.
TEST_F(AutoplayTest, TheBotWinsTheFirstLevel) {
    int wins = 0;
    int deaths = 0;
    for (int seed : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(Cat({"seed ", std::to_string(seed)}));
        const std::string name = Cat({"s", std::to_string(seed)});
        ASSERT_EQ(Autoplay(1, 1, seed, name), 0) << Errors();
        const json report = Dump(Cat({name, "-report.json"}));
        ASSERT_EQ(report["levels"].size(), 1u) << report;
        const json& level = report["levels"][0];
        EXPECT_TRUE(level["finished"].get<bool>());
        wins += level["won"].get<bool>() ? 1 : 0;
        deaths += level["deaths"].get<int>();
    }
    EXPECT_GE(wins, 4);
    EXPECT_LE(deaths, 2);
}

// A report lists each level played, in order, with its figures; a run cut short lists the level
// it was in as unfinished.
TEST_F(AutoplayTest, TheReportListsEachLevelWithItsFigures) {
    ASSERT_EQ(RunHeadless({"--autoplay", "--levels", "1-2", "--ship", "2", "--seed", "4", "--data-dir",
                   Path("data"), "--report", Path("two.json")}),
              0)
        << Errors();
    const json two = Dump("two.json");
    EXPECT_EQ(two["version"], 1);
    EXPECT_EQ(two["seed"], 4);
    ASSERT_EQ(two["levels"].size(), 2u) << two;
    for (int i = 0; i < 2; ++i) {
        const json& l = two["levels"][i];
        SCOPED_TRACE(l.dump());
        EXPECT_EQ(l["mode"], "Classic");
        EXPECT_EQ(l["level"], i + 1);
        EXPECT_EQ(l["ship"], "Character2");
        EXPECT_FALSE(l["asset"].get<std::string>().empty());
        EXPECT_TRUE(l["finished"].get<bool>());
        EXPECT_TRUE(l["won"].get<bool>());
        // Every kill is worth 10.
        EXPECT_GT(l["score"].get<int>(), 0);
        EXPECT_EQ(l["score"].get<int>() % 10, 0);
        EXPECT_GT(l["seconds"].get<double>(), 10.0);
        // The beam counts a shot a frame and a hit a frame it strikes.
        EXPECT_GT(l["shotsHit"].get<int64_t>(), 0);
        EXPECT_LE(l["shotsHit"].get<int64_t>(), l["shotsFired"].get<int64_t>());
        EXPECT_EQ(l["deaths"].get<int>() >= l["revives"].get<int>(), true);
        // The field sampled every half second of the level: enemies were up most of the time.
        const json& pace = l["pace"];
        EXPECT_NEAR(pace["samples"].get<double>(), 2.0 * l["seconds"].get<double>(), 2.0);
        EXPECT_GT(pace["enemiesMean"].get<double>(), 0.5);
        EXPECT_GT(pace["emptyShare"].get<double>(), 0.0) << "the landing and the last 3 s are empty";
        EXPECT_LT(pace["emptyShare"].get<double>(), 0.6);
        EXPECT_GT(pace["hudBandShare"].get<double>(), 0.0) << "enemies fly in through the top band";
        EXPECT_LT(pace["hudBandShare"].get<double>(), 0.5);
        EXPECT_GE(pace["hudBandLongestSeconds"].get<double>(), 0.5);
    }

    // 10 s of ticks: 0.5 s of start-up, the 2 s fly-in, then about 7.5 s of play.
    ASSERT_EQ(RunHeadless({"--autoplay", "--level", "1", "--seed", "4", "--data-dir", Path("data2"),
                   "--report", Path("short.json"), "--frames", "600"}),
              0)
        << Errors();
    const json shortRun = Dump("short.json");
    ASSERT_EQ(shortRun["levels"].size(), 1u) << shortRun;
    const json& l = shortRun["levels"][0];
    EXPECT_FALSE(l["finished"].get<bool>());
    EXPECT_FALSE(l["won"].get<bool>());
    EXPECT_NEAR(l["seconds"].get<double>(), 7.5, 0.2);
    EXPECT_GT(l["shotsFired"].get<int64_t>(), 0);
    EXPECT_LE(l["shotsHit"].get<int64_t>(), l["shotsFired"].get<int64_t>());
    EXPECT_GT(l["peakShipBullets"].get<int>(), 0);
}

}  // namespace
