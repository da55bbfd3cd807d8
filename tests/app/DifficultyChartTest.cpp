/*
 * Checks the difficulty chart from outside and from inside. Two tests write JSON reports into a
 * temporary folder, run the tool named by WS_DIFFICULTY_CHART through the shell and judge it by
 * exit status, printed text and the header of its PNG. Another hands runs straight to
 * report::Summarise and checks the figures. The folder also takes the tool's log and picture, and
 * is removed after each test.
 */
#include <gtest/gtest.h>

#include "tools/report/DifficultyChart.h"

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class DifficultyChartTest : public testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "wingstorm-chart-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the text must be writable and dir can be taken
        // from it only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        // The overload with an error code keeps a failed removal from throwing out of TearDown.
        fs::remove_all(dir, ignored);
    }

    std::string Write(const std::string& name, const std::string& text) {
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before the tool opens it.
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }

    // The tool's exit status; what it printed goes to `said`.
    int Chart(const std::string& args, std::string& said) {
        const std::string log = (dir / "said.txt").string();
        std::string command = WS_DIFFICULTY_CHART;
        command += " ";
        // The shell splits this text at blanks, so paths and titles passed in have to be single
        // words.
        command += args;
        command += " > ";
        command += log;
        // Has to follow the redirection to the log; placed before it, error messages would go to
        // the old output and be missing from said.
        command += " 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        said = text.str();
        // std::system returns a wait status, not the exit code. A tool ended by a signal gives -1,
        // which none of the tests expects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

// Only the arguments vary between levels; the other fields are fixed filler. std::to_string writes
// a double with six decimals, so 36 goes in as 36.000000.
std::string Level(int level, bool won, double seconds, int score, int deaths) {
    std::string j = R"({"mode": "Classic", "level": )";
    j += std::to_string(level);
    j += R"(, "asset": "x", "ship": "Character1", "finished": true, "won": )";
    j += won ? "true" : "false";
    j += R"(, "seconds": )";
    j += std::to_string(seconds);
    j += R"(, "score": )";
    j += std::to_string(score);
    j += R"(, "coins": 3, "deaths": )";
    j += std::to_string(deaths);
    j += R"(, "revives": 0, "shotsFired": 10, "shotsHit": 5, "peakShipBullets": 4,
             "peakEnemyBullets": 2, "specials": 0})";
    return j;
}

// The levels come already joined by commas; an empty string makes an empty list.
std::string Report(const std::string& levels) {
    std::string j = R"({"version": 1, "seed": 1, "levels": [)";
    j += levels;
    j += "]}";
    return j;
}

// Two reports of three levels make one picture: a PNG of a readable size.
TEST_F(DifficultyChartTest, DrawsAPictureOfTheReports) {
    // Over the two reports level 1 is won twice, level 2 once and level 3 never, so the picture
    // has to cover win rates of 1, 0.5 and 0.
    const std::string a = Write("a.json", Report(Level(1, true, 36, 320, 0) + "," +
                                                 Level(2, true, 40, 380, 1) + "," +
                                                 Level(3, false, 20, 90, 2)));
    const std::string b = Write("b.json", Report(Level(1, true, 38, 300, 0) + "," +
                                                 Level(2, false, 25, 150, 2) + "," +
                                                 Level(3, false, 18, 70, 2)));
    const std::string png = (dir / "chart.png").string();
    std::string said;
    ASSERT_EQ(Chart(a + " " + b + " -o " + png + " --title Forest", said), 0) << said;
    std::ifstream in(png, std::ios::binary);
    ASSERT_TRUE(in.good());
    // A PNG starts with 8 signature bytes, then the length and type of the first chunk, 4 bytes
    // each; width follows at 16 and height at 20. The zeros make a file that is too short fail the
    // checks.
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_EQ(std::memcmp(head, signature, 8), 0);
    // PNG numbers have the highest byte first: 0, 0, 4, 0 is 4 << 8 = 1024.
    const auto big = [&](int at) {
        return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
    };
    EXPECT_GE(big(16), 1000);  // width
    EXPECT_GE(big(20), 1000);  // height
}

TEST_F(DifficultyChartTest, SummarisesEachLevelOverItsRuns) {
    // The runs are mixed on purpose, as the summary has to group them by level and put the levels
    // in order, with E1 last.
    std::vector<report::LevelRun> runs = {
        {"2", 2, true, true, 40, 380, 1},  {"1", 1, true, true, 36, 320, 0},
        {"2", 2, true, false, 20, 100, 3}, {"E1", 100001, true, true, 90, 900, 0},
        {"2", 2, false, false, 30, 150, 2},
    };
    const auto levels = report::Summarise(runs);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].key, "1");
    EXPECT_EQ(levels[2].key, "E1");
    const report::LevelSummary& two = levels[1];
    // The run that was not finished counts too: deaths are (1 + 3 + 2) / 3 = 2, the shortest time
    // is 20 of 40, 20 and 30, and one win in three gives the rate.
    EXPECT_EQ(two.runs, 3);
    EXPECT_EQ(two.wins, 1);
    EXPECT_NEAR(two.winRate, 1.0 / 3.0, 1e-9);
    EXPECT_DOUBLE_EQ(two.meanDeaths, 2.0);
    EXPECT_DOUBLE_EQ(two.minSeconds, 20.0);
    EXPECT_DOUBLE_EQ(two.maxScore, 380.0);
}

// A report it cannot read stops it with the file, the place and the fault.
TEST_F(DifficultyChartTest, RefusesABrokenReportNamingThePlace) {
    // Each fault is the file name, a JSON pointer and the reason. Text that is not JSON has no
    // place to point to, so its pointer is empty and two colons meet.
    struct Case {
        const char* text;
        const char* said;
    } cases[] = {
        {"{", ": : not valid JSON"},
        {R"({"version": 2, "levels": []})", ": /version: "},
        {R"({"version": 1, "levels": [{"mode": "Classic", "level": 1}]})",
         ": /levels/0: missing field 'finished'"},
        {R"({"version": 1, "levels": [{"mode": "Classic", "level": 1, "finished": true,
             "won": true, "seconds": "long", "score": 1, "deaths": 0}]})",
         ": /levels/0/seconds: not a number"},
    };
    for (const Case& c : cases) {
        const std::string file = Write("bad.json", c.text);
        std::string said;
        EXPECT_EQ(Chart(file + " -o " + (dir / "x.png").string(), said), 1) << c.text;
        EXPECT_NE(said.find(file + c.said), std::string::npos) << said;
    }
    std::string said;
    // Wrong arguments exit with 2, apart from the 1 of an unreadable report.
    EXPECT_EQ(Chart("", said), 2);
    EXPECT_NE(said.find("usage"), std::string::npos);
}

}  // namespace
