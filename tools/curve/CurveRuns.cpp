/*
 * Turns a plan into jobs, runs each as a child process of the game, and reads the reports back as
 * runs. PlanJobs fixes every job's report and save paths from its name, and those paths are all
 * that links the three steps: RunJobs fills them and CollectRuns reads them with the same job
 * list. RunJobs starts children while slots are free, then polls for one that has ended or has run
 * over its time. It returns once its table of children is empty, so the reports are final by then.
 */
#include "tools/curve/CurveRuns.h"

#include "tools/curve/Cat.h"
#include "ui/SelectLevelRecords.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

namespace curve {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Gives for example "ship2-seed5-levels1-7". The report, the log and the save folder are all named
// after it, so it must differ between jobs that run together.
std::string JobName(const CurveJob& job) {
    char name[96];
    std::snprintf(name, sizeof name, "ship%d-seed%d-levels%d-%d", job.ship, job.seed, job.first, job.last);
    return name;
}

// Starts the game for one job; its output goes to a log beside the report.
pid_t Start(const CurveJob& job, const RunOptions& options) {
    std::vector<std::string> args = {options.game, "--headless", "--no-render", "--autoplay",
                                     "--levels", Cat({std::to_string(job.first), "-", std::to_string(job.last)}),
                                     "--ship", std::to_string(job.ship), "--seed", std::to_string(job.seed),
                                     "--data-dir", job.data, "--report", job.report};
    if (!options.assets.empty()) {
        args.push_back("--assets");
        args.push_back(options.assets);
    }
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not change between here and execv,
    // which also needs the closing null.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Cuts the five characters of ".json" that PlanJobs put there: "reports/a.json" logs to
    // "reports/a.log".
    const std::string log = Cat({std::string_view(job.report).substr(0, job.report.size() - 5), ".log"});
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
            close(out);
        }
        // Returns only on failure. By then stderr normally leads to the log, so the perror text
        // lands there, and _exit leaves without flushing stdio buffers copied from the parent.
        execv(argv[0], argv.data());
        std::perror("difficulty_curve: cannot start the game");
        _exit(127);
    }
    return pid;
}

}  // namespace

std::vector<CurveJob> PlanJobs(const CurvePlan& plan) {
    std::vector<CurveJob> jobs;
    const fs::path out(plan.outDir);
    // Seeds outermost: a run stopped part-way has as many seeds of every ship and world.
    for (int seed = 1; seed <= plan.seeds; ++seed)
        for (int ship : plan.ships)
            for (const SelectLevel::World& world : SelectLevel::kWorlds) {
                const int first = std::max(plan.first, world.firstLevel);
                const int last = std::min(plan.last, world.lastLevel);
                // The range does not touch this world. If a world ended at level 10, a plan of
                // 8-12 would give the jobs 8-10 and 11-12.
                if (first > last) continue;
                CurveJob job{ship, seed, first, last, "", ""};
                const std::string name = JobName(job);
                job.report = (out / "reports" / Cat({name, ".json"})).string();
                job.data = (out / "data" / name).string();
                jobs.push_back(job);
            }
    return jobs;
}

int RunJobs(const std::vector<CurveJob>& jobs, const RunOptions& options,
            const std::function<void(const std::string&)>& progress) {
    struct Running {
        // Points into the caller's vector, which stays unchanged for the whole call.
        const CurveJob* job;
        Clock::time_point started;
        bool stopped = false;
    };
    std::map<pid_t, Running> running;
    size_t next = 0;
    int failed = 0, done = 0;
    const int total = static_cast<int>(jobs.size());
    // With no slot at all nothing would start and the outer loop would never end.
    const int slots = std::max(1, options.jobs);
    auto report = [&](const CurveJob& job, const std::string& how) {
        ++done;
        progress(Cat({"[", std::to_string(done), "/", std::to_string(total), "] ", JobName(job), ": ", how}));
    };
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < slots) {
            const CurveJob& job = jobs[next++];
            if ((options.reuse || options.collectOnly) && fs::exists(job.report)) {
                report(job, "kept the earlier report");
                continue;
            }
            if (options.collectOnly) {
                report(job, "not run");
                continue;
            }
            fs::create_directories(fs::path(job.report).parent_path());
            fs::remove_all(job.data);
            fs::create_directories(job.data);
            // With the old report gone, one found after the exit was written by this run. The save
            // folder above is emptied so that the run starts without earlier progress.
            fs::remove(job.report);
            const pid_t pid = Start(job, options);
            if (pid < 0) {
                ++failed;
                report(job, "could not start");
                continue;
            }
            running[pid] = {&job, Clock::now()};
        }
        int status = 0;
        // WNOHANG gives 0 at once while no child has ended, which leaves time for the timeout
        // check below. One child is reaped per pass, and the continue skips the sleep so its slot
        // is refilled straight away.
        const pid_t pid = waitpid(-1, &status, WNOHANG);
        if (pid > 0 && running.count(pid)) {
            // A copy, because the erase on the next line destroys the entry.
            const Running r = running.at(pid);
            running.erase(pid);
            fs::remove_all(r.job->data);
            // A stopped run that still exits with 0 and leaves a report is not counted as failed.
            // A child ended by a signal has no exit status and is shown as -1.
            const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && fs::exists(r.job->report);
            if (!ok) ++failed;
            report(*r.job, r.stopped ? "stopped: over its time" :
                           ok ? "done" : Cat({"failed (status ", std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1), ")"}));
            continue;
        }
        for (auto& [child, r] : running)
            if (!r.stopped && Clock::now() - r.started > std::chrono::duration<double>(options.timeoutSeconds)) {
                // A stopped run still saves and writes its report, so its levels count.
                kill(child, SIGTERM);
                // Keeps the signal from being sent again on each pass. The child holds its slot
                // until waitpid reaps it.
                r.stopped = true;
            }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return failed;
}

std::vector<ShipRun> CollectRuns(const std::vector<CurveJob>& jobs) {
    std::vector<ShipRun> runs;
    for (const CurveJob& job : jobs) {
        // A job without a report never ran, or failed and was reported so: it has no runs.
        if (!fs::exists(job.report)) continue;
        std::set<int> reported;
        for (report::LevelRun& run : report::ReadReport(job.report)) {
            // Must read the key before the move on the next line. Keys with an E are not classic
            // levels, so they do not mark a planned level as reported.
            if (!run.key.empty() && run.key[0] != 'E') reported.insert(std::stoi(run.key));
            runs.push_back({job.ship, std::move(run)});
        }
        for (int level = job.first; level <= job.last; ++level)
            if (!reported.count(level)) {
                // A job for levels 1-5 whose report lists 1, 2 and 3 gets such entries for 4 and
                // 5.
                report::LevelRun missing;
                missing.key = std::to_string(level);
                missing.order = level;
                runs.push_back({job.ship, missing});
            }
    }
    return runs;
}

}  // namespace curve
