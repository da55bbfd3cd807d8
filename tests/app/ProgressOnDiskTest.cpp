#include "tests/app/MainSceneFixture.h"

#include "core/ProgressFile.h"
#include "core/SaveDataXml.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/FileLock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/SelectLevelData.h"
#include "ui/SelectLevelXml.h"

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <filesystem>
#include <limits>
#include <string>

namespace {

// A file as the game left it, once the saves it handed its writer are done.
std::string ReadAll(const std::filesystem::path& file) {
    ProgressFiles::Flush();
    return ws_test::ReadAll(file.string());
}

class ProgressOnDiskTest : public MainSceneTest {
protected:
    void TearDown() override {
        ProgressFiles::Flush();
        engine::SetWriteFaultForTesting({});
        MainSceneTest::TearDown();
    }
    // The files as a crash right now would leave them.
    Root DataOnDisk() const { return save_xml::Read(ReadAll(data / "Data.xml"), "Data.xml"); }
    SelectLevel::Root MapOnDisk() const { return map_xml::Read(ReadAll(data / "Map.xml"), "Map.xml"); }
    static const SelectLevel::Level& LevelIn(const SelectLevel::Root& map, int id) {
        return map.Maps[0].Level[static_cast<size_t>(id - 1)];
    }

    // Level 1 played to its complete panel with this score and these coins.
    void WinLevelOne(int score, int coins) {
        app::StartLevel(ModeGame::Classic, 1, TypeCharacter::Character1);
        Run(2.5f);
        Play().AddScore(score);
        Play().SetCoin(coins);
        Play().ChangePanel(StateGamePlay::COMPLETE);
        Run(0.2f);
        ASSERT_TRUE(Shown("complete/card/box0"));
    }
    std::string Notice() {
        if (!Shown("notices/notice")) return {};
        return engine::EventSystem::FindElement("notices/notice/text")->GetComponent<engine::Text>()->text();
    }
};

// A win, then the power goes: the result is on the disk the moment the panel records it, and a
// reward box's coins the moment it opens.
TEST_F(ProgressOnDiskTest, AResultIsOnDiskTheMomentItIsRecorded) {
    const int coins = GameManager::rootData.Info->coin;
    WinLevelOne(250, 12);
    const SelectLevel::Root map = MapOnDisk();
    EXPECT_EQ(LevelIn(map, 1).Score, 250);
    EXPECT_EQ(LevelIn(map, 1).Stars, 3);
    EXPECT_TRUE(LevelIn(map, 2).Enable);
    EXPECT_EQ(DataOnDisk().Challenge->max_level, 2);
    EXPECT_EQ(DataOnDisk().Info->coin, coins + 12);
    Click("complete/card/box1");
    EXPECT_EQ(DataOnDisk().Info->coin, GameManager::rootData.Info->coin);
    EXPECT_GT(DataOnDisk().Info->coin, coins + 12);
}

// What the screens change (the ship picked, the level chosen) is written when the screen is
// left; a switch is written when it is flipped.
TEST_F(ProgressOnDiskTest, EveryScreenChangeAndEverySwitchSaves) {
    GameManager::rootData.Info->select = 2;
    GameManager::Instance->ChangeScene(StateScene::SELECTLEVEL);
    EXPECT_EQ(DataOnDisk().Info->select, 2);

    engine::GameObject& o = engine_->scene().CreateObject("switch");
    engine::Button& button = o.AddComponent<engine::Button>();
    ASSERT_TRUE(DataOnDisk().Info->Music());
    GameManager::Instance->_settings.SetMusic1(button, true);
    EXPECT_FALSE(DataOnDisk().Info->Music());
}

// A ship bought is on disk before the player leaves the picker: the coins and the ship go
// together, never the one without the other.
TEST_F(ProgressOnDiskTest, AShipBoughtIsOnDiskAtOnce) {
    GameManager::rootData.Info->coin = 3000;
    GameManager::rootData.Challenge->max_level = 6;
    GameManager::Instance->ChangeScene(StateScene::SELECTLEVEL);
    Run(1.0f);
    Click("select/ships/next");
    Click("select/ships/buy");
    Click("unlock/card/yes");
    const Root disk = DataOnDisk();
    EXPECT_EQ(disk.Players.at(1).state, 1);
    EXPECT_EQ(disk.Info->coin, 500);
}

// A result changes both files. Cut the write short between the two (the first file replaced,
// the second not yet): the next start finishes it, and the files agree.
TEST_F(ProgressOnDiskTest, ACrashBetweenTheTwoFilesLeavesThemAgreeing) {
    int replaced = 0;
    engine::SetWriteFaultForTesting(
        [&](engine::WriteStep step) { return step == engine::WriteStep::ReplaceTogether && replaced++ == 1 ? EIO : 0; });
    WinLevelOne(100, 0);
    ProgressFiles::Flush();
    engine::SetWriteFaultForTesting({});
    ASSERT_EQ(replaced, 2) << "both files were to be written together";
    Launch();  // killed, and started again
    EXPECT_EQ(DataOnDisk().Challenge->max_level, 2);
    EXPECT_TRUE(LevelIn(MapOnDisk(), 2).Enable);
    EXPECT_EQ(LevelIn(MapOnDisk(), 1).Score, 100);
    EXPECT_EQ(data.List(), (std::vector<std::string>{"Data.xml", "Map.xml", "wingstorm.lock"}));
}

// A full disk: the old files stay whole, the player is told on screen, and the run knows its
// progress is not safe. The next save that can be made catches up.
TEST_F(ProgressOnDiskTest, AFailedWriteKeepsTheOldFilesAndTellsThePlayer) {
    Run(0.1f);
    const std::string dataBefore = ReadAll(data / "Data.xml");
    const std::string mapBefore = ReadAll(data / "Map.xml");
    engine::SetWriteFaultForTesting(
        [](engine::WriteStep step) { return step == engine::WriteStep::Write ? ENOSPC : 0; });
    WinLevelOne(100, 5);
    ProgressFiles::Flush();
    Run(0.1f);
    EXPECT_EQ(ReadAll(data / "Data.xml"), dataBefore);
    EXPECT_EQ(ReadAll(data / "Map.xml"), mapBefore);
    EXPECT_NE(Notice().find("could not be saved"), std::string::npos) << Notice();
    EXPECT_NE(Notice().find("No space left on device"), std::string::npos) << Notice();
    EXPECT_FALSE(ProgressFiles::allSaved());

    engine::SetWriteFaultForTesting({});
    Click("complete/card/home");
    EXPECT_EQ(DataOnDisk().Challenge->max_level, 2);
    EXPECT_TRUE(LevelIn(MapOnDisk(), 2).Enable);
}

// Another copy of the game holds the data folder: this one plays, says so, and writes nothing.
TEST_F(ProgressOnDiskTest, ASecondCopyOnTheSameFolderSavesNothingAndSaysSo) {
    Run(0.1f);
    const std::string dataBefore = ReadAll(data / "Data.xml");
    const std::string mapBefore = ReadAll(data / "Map.xml");
    engine_.reset();
    std::unique_ptr<engine::FileLock> first = engine::FileLock::TryAcquire(data / "wingstorm.lock");
    ASSERT_NE(first, nullptr);
    Launch();
    Run(0.1f);
    EXPECT_TRUE(ProgressFiles::readOnly());
    EXPECT_NE(Notice().find("Another copy of Wingstorm"), std::string::npos) << Notice();
    EXPECT_TRUE(ProgressFiles::allSaved()) << "nothing changed yet, nothing was refused";
    // The notice lies over the level-select screen's top bar; a tap on it puts it away, and
    // the bar's buttons answer again.
    GameManager::Instance->ChangeScene(StateScene::SELECTLEVEL);
    Run(0.5f);
    ASSERT_TRUE(Shown("notices/notice"));
    EXPECT_THROW(engine::EventSystem::current()->Click("select/back"), std::runtime_error);
    Click("notices/notice");
    EXPECT_FALSE(Shown("notices/notice"));
    Click("select/back");
    EXPECT_TRUE(Shown("home/classic"));
    WinLevelOne(100, 5);
    Click("complete/card/home");
    EXPECT_EQ(ReadAll(data / "Data.xml"), dataBefore);
    EXPECT_EQ(ReadAll(data / "Map.xml"), mapBefore);
    EXPECT_FALSE(ProgressFiles::allSaved());
}

// What a killed write left is gone at the next start; the player's files are not touched.
TEST_F(ProgressOnDiskTest, WhatAKilledWriteLeftIsRemovedAtTheNextStart) {
    Run(0.1f);
    const std::string dataBefore = ReadAll(data / "Data.xml");
    engine_.reset();
    data.Write("Data.xml.tmp-31337-4", "<Root><Info coin=");
    data.Write("Map.xml.next", "<Root/>");
    Launch();
    EXPECT_EQ(data.List(), (std::vector<std::string>{"Data.xml", "Map.xml", "wingstorm.lock"}));
    EXPECT_EQ(ReadAll(data / "Data.xml"), dataBefore);
}

// A win at the top of the coin total keeps the top instead of wrapping to a negative total.
TEST_F(ProgressOnDiskTest, TheCoinTotalStopsAtItsTop) {
    GameManager::rootData.Info->coin = std::numeric_limits<int>::max() - 5;
    WinLevelOne(100, 10);
    EXPECT_EQ(GameManager::rootData.Info->coin, std::numeric_limits<int>::max());
    EXPECT_EQ(DataOnDisk().Info->coin, std::numeric_limits<int>::max());
    Click("complete/card/box2");
    EXPECT_EQ(DataOnDisk().Info->coin, std::numeric_limits<int>::max());
}

// A disk that takes its time never holds the game: saves made while one is being written wait,
// and the newest content is what reaches the disk.
TEST_F(ProgressOnDiskTest, ASlowDiskHoldsNoTickAndTheNewestContentLands) {
    Run(0.1f);
    ProgressFiles::Flush();  // the first launch's files are written
    std::mutex mutex;
    std::condition_variable changed;
    bool diskFree = false;
    engine::SetWriteFaultForTesting([&](engine::WriteStep step) {
        std::unique_lock lock(mutex);
        if (step == engine::WriteStep::SyncFile) changed.wait(lock, [&] { return diskFree; });
        return 0;
    });
    for (int coins : {111, 222, 333}) {
        GameManager::rootData.Info->coin = coins;
        GameManager::SaveProgress();  // would never return were it to wait for the disk
        Run(0.05f);
    }
    {
        std::lock_guard lock(mutex);
        diskFree = true;
    }
    changed.notify_all();
    EXPECT_EQ(DataOnDisk().Info->coin, 333);
    EXPECT_TRUE(ProgressFiles::allSaved());
}

}  // namespace
