#include "tests/scenarios/ScenarioFixture.h"

#include "engine/platform/FileIO.h"
#include "engine/platform/FileLock.h"

#include <cerrno>
#include <memory>
#include <string>

namespace {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A headless run whose progress cannot reach the disk does not end as a success: a script or a
// service running it learns that the player's progress is not safe. The files stay whole.
TEST_F(ScenarioTest, AHeadlessRunThatCannotSaveEndsWithAFailure) {
    ASSERT_EQ(Play("wait 0.1\n"), 0) << Errors();
    const std::string before = ReadText(dir / "data/Data.xml");
    engine::SetWriteFaultForTesting(
        [](engine::WriteStep step) { return step == engine::WriteStep::Write ? ENOSPC : 0; });
    const int status = Play("level 2\nwait 0.5\n");
    engine::SetWriteFaultForTesting({});
    EXPECT_EQ(status, 1);
    EXPECT_NE(Errors().find("No space left on device"), std::string::npos) << Errors();
    EXPECT_EQ(ReadText(dir / "data/Data.xml"), before);
}

// A second copy of the game on a data folder that another holds plays without saving: it exits
// cleanly when it had nothing to save, and with a failure when it had, the first copy's files
// untouched either way.
TEST_F(ScenarioTest, ASecondCopyOnTheSameFolderRunsWithoutSaving) {
    ASSERT_EQ(Play("wait 0.1\n"), 0) << Errors();
    const std::string before = ReadText(dir / "data/Data.xml");
    std::unique_ptr<engine::FileLock> first = engine::FileLock::TryAcquire(Path("data/wingstorm.lock"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Play("wait 0.5\n"), 0) << Errors();
    EXPECT_EQ(Play("level 2\nwait 0.5\n"), 1);
    EXPECT_NE(Errors().find("another copy of the game"), std::string::npos) << Errors();
    EXPECT_EQ(ReadText(dir / "data/Data.xml"), before);
    first.reset();
    EXPECT_EQ(Play("level 2\nwait 0.5\n"), 0) << Errors();
    EXPECT_NE(ReadText(dir / "data/Data.xml"), before);
}

// SIGTERM and SIGINT end a headless run the way a quit does, as they end a windowed one: it
// saves, lets the folder go and exits with status 0.
TEST_F(ScenarioTest, ASignalEndsAHeadlessRunAsAQuitDoes) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        std::filesystem::remove(dir / "up.json");
        std::ofstream(Path("long.txt")) << "level 3\nwait 1\ndump " + Path("up.json") + "\nwait 600\n";
        const pid_t game = Start({"--headless", "--no-render", "--data-dir", Path("data"), "--exec",
                                  Path("long.txt")});
        ASSERT_TRUE(AppearsWithin("up.json", 60)) << ReadText(dir / "process.log");
        kill(game, signal);
        const int status = WaitFor(game, 30);
        ASSERT_TRUE(WIFEXITED(status)) << "the signal killed the game instead of ending it";
        EXPECT_EQ(WEXITSTATUS(status), 0) << ReadText(dir / "process.log");
        EXPECT_NE(ReadText(dir / "process.log").find("saving and quitting"), std::string::npos);
        EXPECT_NE(engine::FileLock::TryAcquire(Path("data/wingstorm.lock")), nullptr);
        EXPECT_NE(ReadText(dir / "data/Data.xml").find("current_level=\"3\""), std::string::npos);
    }
}

}  // namespace
