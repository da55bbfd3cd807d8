#pragma once

#include "app/Application.h"
#include "app/CommandLine.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Runs the whole game headless, the way `wingstorm --headless --exec FILE` does, in a folder of
// its own for the save files, the script and what the script writes. "{dir}" in a script stands
// for that folder.
class ScenarioTest : public testing::Test {
protected:
    std::filesystem::path dir;
    std::vector<std::string> errors;  // the run's logged errors

    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "wingstorm-scenario-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }

    void TearDown() override {
        engine::Log::SetListener({});
        engine::Log::SetQuiet(false);
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::string Path(const std::string& name) const { return (dir / name).string(); }

    // The process's exit status. By default nothing is drawn; pass {} to draw the last frame.
    int Play(std::string script, std::vector<std::string> extra = {"--no-render"}) {
        for (size_t at = script.find("{dir}"); at != std::string::npos; at = script.find("{dir}"))
            script.replace(at, 5, dir.string());
        std::ofstream(Path("run.txt")) << script;
        std::vector<std::string> args = {
            "--headless", "--seed", "7", "--data-dir", Path("data"), "--exec", Path("run.txt")};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunWith(args);
    }

    // Runs the game in this process as `wingstorm --headless --no-render ARGS`, without a script.
    int RunHeadless(std::vector<std::string> args) {
        args.insert(args.begin(), {"--headless", "--no-render"});
        return RunWith(args);
    }

    // Runs the game in this process with these options; its logged errors land in `errors`.
    int RunWith(const std::vector<std::string>& args) {
        app::ParseResult parsed = app::ParseCommandLine(args);
        EXPECT_EQ(parsed.error, "");
        errors.clear();
        engine::Log::SetQuiet(true);
        engine::Log::SetListener(
            [this](engine::Log::Level level, std::string_view line, const auto*) {
                if (level == engine::Log::Level::Error) errors.emplace_back(line);
            });
        const int status = app::RunApplication(parsed.options);
        engine::Log::SetListener({});
        engine::Log::SetQuiet(false);
        return status;
    }

    // Starts the game's own program with these options, as a player or a service would; its
    // output goes to process.log in the folder.
    pid_t Start(const std::vector<std::string>& options) const {
        std::vector<std::string> args = {WS_WINGSTORM};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const std::string log = Path("process.log");
        const pid_t pid = fork();
        if (pid == 0) {
            const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (out >= 0) {
                dup2(out, 1);
                dup2(out, 2);
            }
            execv(argv[0], argv.data());
            _exit(127);
        }
        return pid;
    }
    // The process's wait status once it has ended, or -1 when it has not within the time.
    static int WaitFor(pid_t pid, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 100); ++i) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) return status;
            usleep(10000);
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return -1;
    }
    // Waits until the file exists (the process has got that far), at most the time.
    bool AppearsWithin(const std::string& name, double seconds) const {
        for (int i = 0; i < static_cast<int>(seconds * 100); ++i) {
            if (Exists(name)) return true;
            usleep(10000);
        }
        return false;
    }

    bool Exists(const std::string& name) const { return std::filesystem::exists(dir / name); }

    nlohmann::ordered_json Dump(const std::string& name) const {
        std::ifstream in(dir / name);
        EXPECT_TRUE(in.good()) << "no dump " << name;
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::ordered_json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    }

    std::string Errors() const {
        std::string all;
        for (const std::string& e : errors) all += e + "\n";
        return all;
    }
};
