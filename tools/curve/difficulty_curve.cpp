// difficulty_curve [--levels A-B] [--ships 1,2,3] [--seeds N] [--jobs N] [--out DIR]
//                  [--game PATH] [--assets DIR] [--timeout S] [--fresh | --collect] [--title TEXT]
//
// Plays the classic levels with the autoplay bot for every ship and seed, in child processes of
// the game (at most --jobs at once), and writes DIR/curve.csv, DIR/curve.md and DIR/curve.png.
// Reports already in DIR/reports are kept unless --fresh, so a cut-short run can go on;
// --collect starts nothing and tabulates what is there.
#include "tools/curve/CurveChart.h"
#include "tools/curve/CurveRuns.h"

#include "tools/report/ChartPen.h"

#include <cairo.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Prints to stderr and hands back 2, the exit status for a bad command line. The help option calls
// it too but returns 0 itself.
int Usage() {
    std::fputs("usage: difficulty_curve [--levels A-B] [--ships 1,2,3] [--seeds N] [--jobs N]\n"
               "                        [--out DIR] [--game PATH] [--assets DIR] [--timeout S]\n"
               "                        [--fresh | --collect] [--title TEXT]\n",
               stderr);
    return 2;
}

// Accepts a number only if it uses up the whole text and lies within low to high. "12x" fails
// because stoi stops after two characters, while text without digits or too large for an int makes
// stoi throw. On failure out keeps its old value.
bool ParseInt(const std::string& text, int low, int high, int& out) {
    try {
        size_t used = 0;
        const int v = std::stoi(text, &used);
        if (used != text.size() || v < low || v > high) return false;
        out = v;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The game beside this tool, as the build puts them.
std::string DefaultGame(const char* argv0) {
    // "build/difficulty_curve" gives "build/wingstorm". A tool started by its bare name has an
    // empty parent path, and the result is then looked up in the current folder.
    return (std::filesystem::path(argv0).parent_path() / "wingstorm").string();
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Flushing first brings errors of the buffered write into the stream's state. A file that
    // could not be opened also ends up as false here.
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    // Declared first so that it is destroyed last, on the early returns as well: the caches may be
    // dropped only after all drawing is over.
    const report::FontCaches caches;
    curve::CurvePlan plan;
    curve::RunOptions options;
    options.game = DefaultGame(argv[0]);
    std::string title = "Difficulty curve";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i on to the value, so the loop does not read it as an option. Because it consumes
        // an argument, options without a value must be tested before the branch that calls it.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (arg == "-h" || arg == "--help") {
            Usage();
            return 0;
        } else if (arg == "--fresh") {
            options.reuse = false;
        } else if (arg == "--collect") {
            options.collectOnly = true;
        } else if (!(v = value())) {
            std::fprintf(stderr, "difficulty_curve: %s needs a value\n", arg.c_str());
            return Usage();
        } else if (arg == "--levels") {
            const std::string text = v;
            const size_t dash = text.find('-');
            // "3-12" is split at the dash into 3 and 12. A text without a dash is read into both
            // ends, so "7" means level 7 alone.
            const bool ok = dash == std::string::npos
                                ? ParseInt(text, 1, 60, plan.first) && ParseInt(text, 1, 60, plan.last)
                                : ParseInt(text.substr(0, dash), 1, 60, plan.first) &&
                                      ParseInt(text.substr(dash + 1), 1, 60, plan.last);
            if (!ok || plan.first > plan.last) {
                std::fprintf(stderr, "difficulty_curve: --levels '%s': want A-B within 1-60\n", v);
                return 2;
            }
        } else if (arg == "--ships") {
            // The default ships must go first, or the listed ones would be added to them.
            plan.ships.clear();
            std::stringstream list(v);
            for (std::string item; std::getline(list, item, ',');) {
                int ship = 0;
                if (!ParseInt(item, 1, 3, ship)) {
                    std::fprintf(stderr, "difficulty_curve: --ships '%s': want ships 1 to 3, comma separated\n", v);
                    return 2;
                }
                plan.ships.push_back(ship);
            }
        } else if (arg == "--seeds") {
            if (!ParseInt(v, 1, 1000, plan.seeds)) return Usage();
        } else if (arg == "--jobs") {
            if (!ParseInt(v, 1, 64, options.jobs)) return Usage();
        } else if (arg == "--timeout") {
            int seconds = 0;
            if (!ParseInt(v, 1, 86400, seconds)) return Usage();
            options.timeoutSeconds = seconds;
        } else if (arg == "--out") {
            plan.outDir = v;
        } else if (arg == "--game") {
            options.game = v;
        } else if (arg == "--assets") {
            options.assets = v;
        } else if (arg == "--title") {
            title = v;
        } else {
            std::fprintf(stderr, "difficulty_curve: unknown option '%s'\n", arg.c_str());
            return Usage();
        }
    }
    if (!std::filesystem::exists(options.game)) {
        std::fprintf(stderr, "difficulty_curve: %s: no game there (give --game PATH)\n", options.game.c_str());
        return 1;
    }
    try {
        // RunJobs makes folders only for jobs it starts. With --collect it starts none, and the
        // three output files still need this one.
        std::filesystem::create_directories(plan.outDir);
        const std::vector<curve::CurveJob> jobs = curve::PlanJobs(plan);
        const int failed = curve::RunJobs(jobs, options, [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            // Flushed per line so that progress shows at once even when stdout is a pipe or a
            // file.
            std::fflush(stdout);
        });
        // Needs RunJobs to have returned, because only then has every child ended and its report
        // stopped changing.
        const std::vector<curve::CurveRow> rows = curve::Tabulate(curve::CollectRuns(jobs));
        const std::filesystem::path out(plan.outDir);
        const std::string csv = (out / "curve.csv").string(), md = (out / "curve.md").string(),
                          png = (out / "curve.png").string();
        curve::DrawCurve(rows, title, png);
        // The picture is named without its folder because the Markdown file lies beside it.
        // DrawCurve reports a failure by throwing to the handler below, whereas WriteFile returns
        // false.
        if (!WriteFile(csv, curve::Csv(rows)) || !WriteFile(md, curve::Markdown(rows, title, "curve.png"))) {
            std::fprintf(stderr, "difficulty_curve: cannot write into %s\n", plan.outDir.c_str());
            return 1;
        }
        for (const std::string& breach : curve::Judge(rows)) std::printf("%s\n", breach.c_str());
        std::printf("wrote %s, %s and %s", csv.c_str(), md.c_str(), png.c_str());
        if (failed && !options.collectOnly) std::printf("; %d of %zu runs failed (their logs are beside their reports)", failed, jobs.size());
        std::printf("\n");
        // Failed runs give status 1 although the files were written from what there was. Breaches
        // of the curve's promises are only printed and do not change the status.
        return failed && !options.collectOnly ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "difficulty_curve: %s\n", e.what());
        return 1;
    }
}
