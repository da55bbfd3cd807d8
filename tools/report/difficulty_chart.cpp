// difficulty_chart REPORT... -o chart.png [--title TEXT]
//
// Turns the run reports of `wingstorm --autoplay --report FILE` into one picture of how hard each
// level played: win rate, deaths, time and score per level.
#include "tools/report/DifficultyChart.h"

#include "tools/report/ChartPen.h"

#include <cairo.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

// Hands back 2, the exit status for a bad command line, so that callers can print and leave in one
// statement; failures while reading or drawing exit with 1.
int Usage() {
    std::fputs("usage: difficulty_chart REPORT... -o CHART.png [--title TEXT]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Declared first, so it is destroyed last on every return from main, after the drawing is
    // over.
    const report::FontCaches caches;
    std::vector<std::string> reports;
    std::string out;
    std::string title = "Difficulty curve";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The next argument is taken as the value even if it starts with a dash, and a repeated
        // option overwrites the earlier one.
        if (arg == "-o" || arg == "--title") {
            if (i + 1 >= argc) return Usage();
            (arg == "-o" ? out : title) = argv[++i];
        } else if (arg == "-h" || arg == "--help") {
            Usage();
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "difficulty_chart: unknown option '%s'\n", arg.c_str());
            return Usage();
        } else {
            reports.push_back(arg);
        }
    }
    if (reports.empty() || out.empty()) return Usage();
    try {
        std::vector<report::LevelRun> runs;
        for (const std::string& file : reports) {
            // One refused report throws out of the loop, so no chart is drawn from the others.
            std::vector<report::LevelRun> more = report::ReadReport(file);
            runs.insert(runs.end(), more.begin(), more.end());
        }
        if (runs.empty()) {
            std::fputs("difficulty_chart: the reports list no levels\n", stderr);
            return 1;
        }
        // The count is of paths as given: a file named twice counts as two, and its runs are
        // pooled twice.
        report::DrawChart(report::Summarise(runs), static_cast<int>(reports.size()), title, out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "difficulty_chart: %s\n", e.what());
        return 1;
    }
    return 0;
}
