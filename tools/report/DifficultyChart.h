#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace report {

// A report file the chart refuses: "<file>: <pointer>: <fault>".
class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One level as the bot played it in one run.
struct LevelRun {
    std::string key;  // "3" for a classic level, "E2" for the second endless level
    int order = 0;    // sorts classic levels before endless ones, each by number
    bool finished = false;
    bool won = false;
    double seconds = 0.0;
    int score = 0;
    int deaths = 0;
};

// Every run of one level across the reports, with the figures the chart draws.
struct LevelSummary {
    std::string key;
    int order = 0;
    int runs = 0;
    int wins = 0;
    double winRate = 0.0;  // 0..1 of the runs
    double meanDeaths = 0.0, minDeaths = 0.0, maxDeaths = 0.0;
    double meanSeconds = 0.0, minSeconds = 0.0, maxSeconds = 0.0;
    double meanScore = 0.0, minScore = 0.0, maxScore = 0.0;
};

// Reads one run report (the JSON `--report` writes); throws ReportError.
std::vector<LevelRun> ReadReport(const std::string& path);

// Groups the runs by level, in level order. Levels that never finished count as runs that were
// not won; their time and score still count.
std::vector<LevelSummary> Summarise(const std::vector<LevelRun>& runs);

// Draws the difficulty curve as a PNG: one band per figure (win rate, deaths, time, score) over
// the levels, with axes, a legend and a title. Throws std::runtime_error when it cannot write.
void DrawChart(const std::vector<LevelSummary>& levels, int reportCount, const std::string& title,
               const std::string& pngPath);

}  // namespace report
