#include "core/SaveDataXml.h"
#include "engine/platform/FileIO.h"
#include "tests/engine/platform/TempFolder.h"
#include "ui/SelectLevelXml.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The game killed with SIGKILL over and over while the bot plays on through the levels, on one
// data folder: half the kills at a random moment, half the moment a write begins (a temporary,
// ".next" or journal file appears), so that some land with a write half done. After each kill
// the files the next start reads (once it has finished or dropped the cut write, as the game
// does first) are whole, agree with each other, and hold no less progress than before.
class SavesUnderFireTest : public testing::Test {
protected:
    ws_test::TempFolder folder;
    std::string data = folder / "data";

    struct Progress {
        int maxLevel = 0;               // Data.xml
        int lastUnlocked = 0;           // Map.xml: the highest level that is open
        std::vector<int> bestScores;    // Map.xml, level by level
    };

    // What the next start reads, after it recovers the folder as the game does. A file not yet
    // written (a first launch writes Data.xml before the level store has made Map.xml) is read
    // as the defaults the next start makes of it.
    Progress Read() {
        engine::RecoverWrites(data + "/progress.journal", {data + "/Data.xml", data + "/Map.xml"});
        Progress p;
        engine::FileRead saveFile = engine::ReadFile(data + "/Data.xml");
        const engine::FileRead mapFile = engine::ReadFile(data + "/Map.xml");
        if (!saveFile.ok() && !mapFile.ok()) return p;  // killed before the first write
        if (!saveFile.ok()) saveFile = engine::ReadFile(std::string(WS_ASSETS_DIR) + "/Data.xml");
        const std::string mapText = mapFile.ok() ? mapFile.bytes : map_xml::Write(SelectLevel::Root::DefaultContent());
        try {
            p.maxLevel = save_xml::Read(saveFile.bytes, "Data.xml").Challenge->max_level;
            const SelectLevel::Root map = map_xml::Read(mapText, "Map.xml");
            for (const SelectLevel::Map& world : map.Maps)
                for (const SelectLevel::Level& level : world.Level) {
                    if (level.Enable) p.lastUnlocked = std::max(p.lastUnlocked, level.Id);
                    p.bestScores.push_back(level.Score);
                }
        } catch (const std::exception& e) {
            ADD_FAILURE() << "a torn file: " << e.what();
        }
        return p;
    }

    // Files a write in progress leaves: it was cut while one existed.
    std::vector<std::string> WriteLeftovers() const {
        std::vector<std::string> found;
        if (!fs::exists(data)) return found;
        for (const auto& entry : fs::directory_iterator(data)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".tmp-") != std::string::npos || name.find(".next") != std::string::npos ||
                name == "progress.journal")
                found.push_back(name);
        }
        return found;
    }

    pid_t Launch(int firstLevel, int seed) {
        std::vector<std::string> args = {WS_GAME_BINARY, "--headless", "--no-render", "--autoplay",
                                         "--levels", std::to_string(firstLevel) + "-7", "--ship", "1",
                                         "--seed", std::to_string(seed), "--data-dir", data};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }
};

TEST_F(SavesUnderFireTest, AKilledGameLeavesWholeAgreeingFilesAndNeverLosesProgress) {
    constexpr int kKills = 24;
    fs::create_directories(data);
    uint32_t random = 20261222u;  // the test's own generator: the same moments every run
    auto next = [&random](uint32_t below) {
        random = random * 1664525u + 1013904223u;
        return (random >> 8) % below;
    };
    Progress before;
    int cutWrites = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const int firstLevel = std::clamp(before.maxLevel, 1, 7);
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        inotify_add_watch(watch, data.c_str(), IN_CREATE | IN_MOVED_TO);
        const pid_t pid = Launch(firstLevel, kill);
        ASSERT_GT(pid, 0);
        // A run that ends on its own (the plan played) needs no kill.
        bool reaped = false;
        auto ended = [&] {
            int status = 0;
            if (!reaped && ::waitpid(pid, &status, WNOHANG) == pid) reaped = true;
            return reaped;
        };
        if (kill % 2 == 0) {
            // Long enough, now and then, for the bot to win a level in the slower sanitizer build.
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(50 + next(4000));
            while (std::chrono::steady_clock::now() < until && !ended())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } else {
            // The first write that begins after the start's own (which writes on a first launch
            // and on its first screen change) is the one to cut.
            int writesSeen = 0;
            const int skip = static_cast<int>(next(5));
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (std::chrono::steady_clock::now() < deadline && !ended()) {
                pollfd wait{watch, POLLIN, 0};
                if (::poll(&wait, 1, 20) <= 0) continue;
                alignas(inotify_event) char buffer[4096];
                const ssize_t n = ::read(watch, buffer, sizeof buffer);
                bool begun = false;
                for (ssize_t at = 0; at < n;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                    const std::string name = event->len ? event->name : "";
                    if (name.find(".tmp-") != std::string::npos || name.find(".next") != std::string::npos)
                        begun = true;
                    at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                }
                if (begun && writesSeen++ >= skip) break;
            }
        }
        if (!reaped) {
            ::kill(pid, SIGKILL);
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        }
        ::close(watch);
        if (!WriteLeftovers().empty()) ++cutWrites;

        const Progress after = Read();
        EXPECT_EQ(after.maxLevel, after.lastUnlocked) << "Data.xml and Map.xml disagree";
        EXPECT_GE(after.maxLevel, before.maxLevel) << "progress went backwards";
        if (before.bestScores.size() == after.bestScores.size()) {
            for (size_t i = 0; i < after.bestScores.size(); ++i) {
                EXPECT_GE(after.bestScores[i], before.bestScores[i]) << "level " << i + 1 << "'s best score";
            }
        }
        EXPECT_TRUE(WriteLeftovers().empty()) << "the next start leaves nothing of a cut write";
        before = after;
    }
    EXPECT_GT(cutWrites, 0) << "no kill landed while a write was under way";
    EXPECT_GT(before.maxLevel, 1) << "the bot's wins reached the disk between the kills";
    RecordProperty("cutWrites", cutWrites);
    RecordProperty("maxLevel", before.maxLevel);
}

}  // namespace
