#include <gtest/gtest.h>

#include "tools/curve/CurveRuns.h"
#include "tools/curve/DifficultyCurve.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using curve::CurveRow;
using curve::ShipRun;

ShipRun Played(int ship, int level, bool won, double seconds = 0, int deaths = 0) {
    ShipRun r;
    r.ship = ship;
    r.run.key = std::to_string(level);
    r.run.order = level;
    r.run.finished = true;
    r.run.won = won;
    r.run.seconds = seconds;
    r.run.deaths = deaths;
    return r;
}

CurveRow Row(int level, int ship, double rate) {
    CurveRow r;
    r.level = level;
    r.ship = ship;
    r.seeds = 20;
    r.clears = static_cast<int>(rate * 20 + 0.5);
    r.clearRate = rate;
    return r;
}

bool Says(const std::vector<std::string>& lines, const std::string& what) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(what) != std::string::npos; });
}

// A level's row counts every run of it with that ship; the median time is over cleared runs
// only, and a level nobody cleared has none (an empty CSV field, not a zero).
TEST(DifficultyCurveTest, ARowCountsClearsAndTakesTheMedianOfClearedRuns) {
    const std::vector<ShipRun> runs = {Played(1, 3, true, 80, 0), Played(1, 3, true, 100, 1), Played(1, 3, false, 40, 2),
                                       Played(1, 3, true, 90, 0), Played(2, 3, false, 30, 2),
                                       // endless entries are not on the classic curve
                                       [] { ShipRun e = Played(1, 1, true); e.run.key = "E1"; return e; }()};
    const std::vector<CurveRow> rows = curve::Tabulate(runs);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].ship, 1);
    EXPECT_EQ(rows[0].seeds, 4);
    EXPECT_EQ(rows[0].clears, 3);
    EXPECT_DOUBLE_EQ(rows[0].clearRate, 0.75);
    EXPECT_DOUBLE_EQ(rows[0].medianClearSeconds, 90);
    EXPECT_DOUBLE_EQ(rows[0].meanDeaths, 0.75);
    EXPECT_EQ(rows[1].clears, 0);
    EXPECT_EQ(curve::Csv(rows),
              "level,ship,seeds,clears,clear_rate,median_clear_seconds,mean_deaths\n"
              "3,1,4,3,0.750,90.0,0.75\n"
              "3,2,1,0,0.000,,2.00\n");
}

// The three promises of the curve, each broken once, and a curve that keeps them all.
TEST(DifficultyCurveTest, TheJudgeNamesEachBrokenPromise) {
    std::vector<CurveRow> good;
    for (int ship = 1; ship <= 3; ++ship)
        for (int level = 6; level <= 10; ++level) good.push_back(Row(level, ship, 1.10 - 0.02 * level));
    EXPECT_EQ(curve::Judge(good), std::vector<std::string>{});

    struct Case {
        const char* what;
        std::vector<CurveRow> rows;
        const char* said;
    };
    const Case cases[] = {
        // 16 points below both neighbours is a cliff; 15 is not.
        {"cliff", {Row(8, 1, 0.80), Row(9, 1, 0.64), Row(10, 1, 0.80)}, "cliff: level 9, ship 1"},
        {"no cliff at 15", {Row(8, 1, 0.80), Row(9, 1, 0.65), Row(10, 1, 0.80)}, nullptr},
        // a drop that recovers only on one side is a slope, not a cliff
        {"slope", {Row(8, 1, 0.80), Row(9, 1, 0.60), Row(10, 1, 0.62)}, nullptr},
        {"first world", {Row(7, 2, 0.85)}, "first world: level 7, ship 2"},
        {"ships apart", {Row(8, 1, 0.90), Row(8, 2, 0.70), Row(8, 3, 0.80)}, "ships apart: world 2 (JUNGLE): ship 1 clears 90%, ship 2 70%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> said = curve::Judge(c.rows);
        if (c.said) {
            EXPECT_TRUE(Says(said, c.said)) << (said.empty() ? "nothing" : said[0]);
        } else {
            EXPECT_EQ(said, std::vector<std::string>{});
        }
    }
}

// One process per ship, seed and world: a range across a world's edge is cut there, and each job
// has its own report and save folder.
TEST(DifficultyCurveTest, JobsAreCutAtTheWorldsEdges) {
    curve::CurvePlan plan;
    plan.first = 6;
    plan.last = 18;
    plan.ships = {2};
    plan.seeds = 2;
    plan.outDir = "out";
    const std::vector<curve::CurveJob> jobs = curve::PlanJobs(plan);
    ASSERT_EQ(jobs.size(), 6u);
    EXPECT_EQ(jobs[0].first, 6);
    EXPECT_EQ(jobs[0].last, 7);
    EXPECT_EQ(jobs[1].first, 8);
    EXPECT_EQ(jobs[1].last, 17);
    EXPECT_EQ(jobs[2].first, 18);
    EXPECT_EQ(jobs[2].last, 18);
    // seeds outermost, so a run stopped part-way is even across ships and worlds
    EXPECT_EQ(jobs[2].seed, 1);
    EXPECT_EQ(jobs[3].seed, 2);
    std::vector<std::string> reports, data;
    for (const curve::CurveJob& j : jobs) {
        reports.push_back(j.report);
        data.push_back(j.data);
    }
    std::sort(reports.begin(), reports.end());
    std::sort(data.begin(), data.end());
    EXPECT_EQ(std::unique(reports.begin(), reports.end()), reports.end());
    EXPECT_EQ(std::unique(data.begin(), data.end()), data.end());
}

// A run that ended before a level it planned (the bot gave up, or the process was stopped)
// still counts that level, as a run that did not clear: leaving it out would flatter the curve.
// A job that never wrote a report never ran, and adds nothing.
TEST(DifficultyCurveTest, APlannedLevelMissingFromItsReportCountsAsNotCleared) {
    const std::string path = testing::TempDir() + "curve-report.json";
    std::ofstream(path) << R"({"version": 1, "seed": 1, "levels": [
        {"mode": "Classic", "level": 4, "asset": "a", "ship": "Character1", "finished": true,
         "won": true, "seconds": 70.5, "score": 300, "coins": 30, "deaths": 0, "revives": 0,
         "shotsFired": 1, "shotsHit": 1, "peakShipBullets": 1, "peakEnemyBullets": 1, "specials": 0}]})";
    curve::CurveJob ran{1, 1, 4, 6, path, ""};
    curve::CurveJob never{2, 1, 4, 6, testing::TempDir() + "no-such-report.json", ""};
    const std::vector<CurveRow> rows = curve::Tabulate(curve::CollectRuns({ran, never}));
    std::remove(path.c_str());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].clears, 1);
    EXPECT_DOUBLE_EQ(rows[0].medianClearSeconds, 70.5);
    for (const CurveRow& r : rows) {
        EXPECT_EQ(r.ship, 1);
        EXPECT_EQ(r.seeds, 1);
    }
    EXPECT_EQ(rows[1].clears, 0);
    EXPECT_EQ(rows[2].clears, 0);
}

}  // namespace
