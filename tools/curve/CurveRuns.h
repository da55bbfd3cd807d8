#pragma once

#include "tools/curve/DifficultyCurve.h"

#include <functional>
#include <string>
#include <vector>

namespace curve {

// One child process of the game: the bot plays classic levels first..last with one ship and one
// seed, writing a run report.
struct CurveJob {
    int ship = 1;
    int seed = 1;
    int first = 1, last = 1;
    std::string report;  // the report's path
    std::string data;    // its own save folder, so no run sees another's progress
};

struct CurvePlan {
    int first = 1, last = 7;
    std::vector<int> ships = {1, 2, 3};
    int seeds = 20;  // seeds 1..seeds
    std::string outDir = "curve";
};

// Jobs of a plan: one per ship, seed and world (the level range cut at the worlds' edges, so one
// world's runs never wait on another's), reports under outDir/reports/.
std::vector<CurveJob> PlanJobs(const CurvePlan& plan);

struct RunOptions {
    std::string game;                 // the wingstorm executable
    std::string assets;               // --assets for the game, or empty
    int jobs = 4;                     // processes at once
    double timeoutSeconds = 900;      // a child still running after this is stopped
    bool reuse = true;                // keep reports already written
    bool collectOnly = false;         // start nothing: tabulate the reports already there
};

// Runs the jobs, at most `jobs` at a time; `progress` hears a line per finished job. Returns
// the number of jobs that failed (no report, or a non-zero exit).
int RunJobs(const std::vector<CurveJob>& jobs, const RunOptions& options,
            const std::function<void(const std::string&)>& progress);

// Reads every job's report; a level a job planned but its report does not list (the run ended
// early) counts as a run that did not clear. A job with no report is left out (it never ran).
// Throws report::ReportError on a bad report.
std::vector<ShipRun> CollectRuns(const std::vector<CurveJob>& jobs);

}  // namespace curve
