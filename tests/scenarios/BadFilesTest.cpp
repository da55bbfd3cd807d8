#include "tests/engine/platform/TempFolder.h"
#include "tests/scenarios/ScenarioFixture.h"

#include <gmock/gmock.h>
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The whole game on a copy of the shipped assets, damaged file by file.
class BadFilesTest : public ScenarioTest {
protected:
    fs::path assets;

    void SetUp() override {
        ScenarioTest::SetUp();
        assets = dir / "assets";
        fs::copy(WS_ASSETS_DIR, assets, fs::copy_options::recursive);
    }

    void Damage(const std::string& file, const std::string& text) {
        if (text.empty())
            fs::remove(assets / file);
        else
            std::ofstream(assets / file, std::ios::trunc) << text;
    }

    int Run(std::vector<std::string> extra = {}) {
        std::vector<std::string> options = {"--no-render", "--assets", assets.string()};
        options.insert(options.end(), extra.begin(), extra.end());
        return Play("wait 1\n", options);
    }
};

// No bad file stops the game with anything but its name, the place and the fault, and status 1:
// whether the start-up check finds it or the game meets it while it builds its screens.
TEST_F(BadFilesTest, EveryBadFileIsAnOrderlyErrorNamingIt) {
    struct Case {
        const char* file;
        const char* text;  // empty: the file is removed
        const char* error;
    } cases[] = {
        {"paths/library.json", R"({"version": 1, "paths": [{"name": "x", "start": [0, 0]}]})",
         "paths/library.json: /paths/0/points: missing"},
        {"player/guns.json", R"({"version": 1})", "player/guns.json: /Character1: required field is missing"},
        {"player/ship.json", R"({"version": 1, "hitRadius": 1e400})",
         "player/ship.json: /hitRadius: the number 1e400 is beyond the range of a double"},
        {"skeletons/pet1.json", R"({"version": 1})", "skeletons/pet1.json: missing required key 'bones'"},
        {"physics/layers.json", "{", "physics/layers.json: line 1, column 2: malformed JSON"},
        {"sounds/click.json", R"({"version": 1})", "sounds/click.json: /waveform: missing"},
        {"music/home.json", R"({"version": 1, "tempo": 1e400})", "music/home.json: /tempo: the number 1e400"},
        {"Data.xml", "<Root>", "Data.xml: not well-formed XML"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string good = ws_test::ReadAll((assets / c.file).string());
        Damage(c.file, c.text);
        fs::remove_all(dir / "data");
        EXPECT_EQ(Run(), 1);
        ASSERT_FALSE(errors.empty());
        EXPECT_THAT(errors[0], HasSubstr((assets / c.file).string()));
        EXPECT_THAT(Errors(), HasSubstr(c.error));
        Damage(c.file, good);
    }
    errors.clear();
    EXPECT_EQ(Run(), 0) << Errors();
}

TEST_F(BadFilesTest, AMissingAssetsFolderIsNamed) {
    fs::remove_all(assets);
    EXPECT_EQ(Run(), 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], assets.string() + ": there is no such assets folder");
}

// Headless, the error screen goes to --screenshot: the picture a window would show.
TEST_F(BadFilesTest, TheErrorScreenIsThePictureOfAStoppedGame) {
    Damage("player/ship.json", "[]");
    const std::string shot = Path("error.png");
    std::vector<std::string> options = {"--assets", assets.string(), "--screenshot", shot};
    EXPECT_EQ(Play("wait 1\n", options), 1);
    int w = 0, h = 0, channels = 0;
    unsigned char* png = stbi_load(shot.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 1280);
    auto pixel = [&](int x, int y) {
        const unsigned char* p = png + (static_cast<size_t>(y) * w + x) * 4;
        return (p[0] << 16) | (p[1] << 8) | p[2];
    };
    EXPECT_EQ(pixel(360, 4), 0xff6a4d) << "the red edge along the top";
    EXPECT_EQ(pixel(10, 1270), 0x0b0f24) << "the screen's dark ground";
    stbi_image_free(png);
}

// A FIFO would block a plain read for ever and a link to a device would never end: both are
// refused at once, kept aside like any unreadable save, and the game starts afresh.
TEST_F(BadFilesTest, SavesThatAreNoRegularFilesAreKeptAsideWithoutBlocking) {
    fs::create_directories(dir / "data");
    ASSERT_EQ(::mkfifo(Path("data/Data.xml").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", Path("data/Map.xml").c_str()), 0);
    EXPECT_EQ(Play("wait 1\n"), 0) << Errors();
    EXPECT_TRUE(fs::is_regular_file(dir / "data/Data.xml"));
    EXPECT_TRUE(fs::is_regular_file(dir / "data/Map.xml"));
    int keptAside = 0;
    for (const auto& entry : fs::directory_iterator(dir / "data"))
        if (entry.path().filename().string().find(".unreadable-") != std::string::npos) ++keptAside;
    EXPECT_EQ(keptAside, 2);
}

// In a window the error screen stays until the player closes it; SDL turns SIGTERM into the
// same quit a closed window sends.
TEST_F(BadFilesTest, InAWindowTheErrorScreenStaysUntilClosed) {
    Damage("player/guns.json", "{");
    const std::string shot = Path("window.png");
    std::vector<std::string> args = {WS_GAME_BINARY, "--assets", assets.string(), "--data-dir",
                                     Path("data"), "--screenshot", shot};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, Path("stderr.txt").c_str(), O_WRONLY | O_CREAT, 0600);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    // The first frame of the screen is written to the screenshot; then it waits.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(shot) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(fs::exists(shot));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "the screen went away by itself";
    ::kill(pid, SIGTERM);
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream log(Path("stderr.txt"));
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_THAT(text, HasSubstr("player/guns.json: line 1, column 2: malformed JSON"));
}

}  // namespace
