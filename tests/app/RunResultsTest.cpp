#include "tests/app/MainSceneFixture.h"

#include "ui/SelectLevelData.h"

#include <string>
#include <vector>

namespace {

class RunResultsTest : public MainSceneTest {
protected:
    // A level played to its end with this score: the director has started it (the ship has
    // landed), then the level is won.
    void Win(int score) {
        Run(2.5f);
        Play().AddScore(score);
        Play().ChangePanel(StateGamePlay::COMPLETE);
        Run(0.5f);
        ASSERT_TRUE(Shown("complete/card/restart"));
    }
    SelectLevel::Level& Level(int id) { return *SelectLevelData::Instance->GetLevel(1, id); }  // world 1: levels 1 to 7
    // Every classic level's score, stars, lock and selection, in one text to compare.
    static std::string ClassicRecords() {
        std::string all;
        for (const SelectLevel::Map& m : SelectLevelData::Instance->root->Maps)
            for (const SelectLevel::Level& l : m.Level)
                all += std::to_string(l.Score) + "/" + std::to_string(l.Stars) + "/" +
                       std::to_string(l.Enable) + "/" + std::to_string(l.IsOpen) + " ";
        return all;
    }
    const Challenge& Classic() { return GameManager::rootData.Challenge.value(); }
};

// After a win the selection moves on to the next level; REPLAY plays the won level again, and
// its result is that level's, unlocking nothing further.
TEST_F(RunResultsTest, AReplayAfterAWinRecordsIntoTheLevelPlayed) {
    app::StartLevel(ModeGame::Classic, 1, TypeCharacter::Character1);
    Win(300);
    EXPECT_EQ(Level(1).Score, 300);
    EXPECT_TRUE(Level(2).Enable);
    EXPECT_EQ(Classic().max_level, 2);

    Click("complete/card/restart");
    EXPECT_EQ(Play().loadMap->_idMap, 1) << "REPLAY plays the level just won";
    Win(500);
    EXPECT_EQ(Level(1).Score, 500);
    EXPECT_EQ(Level(2).Score, 0) << "the next level was not played";
    EXPECT_EQ(Level(2).Stars, 0);
    EXPECT_FALSE(Level(3).Enable) << "one win unlocks one level";
    EXPECT_EQ(Classic().max_level, 2);
    EXPECT_TRUE(Level(2).IsOpen);
    EXPECT_FALSE(Level(1).IsOpen);
}

// A level flown straight from the command line (or the bot), never chosen on the strip: its win
// still leaves one level selected, the next one, which NEXT then shows; the won level is open.
TEST_F(RunResultsTest, AWinOfALevelStartedDirectlyLeavesOneSelection) {
    app::StartLevel(ModeGame::Classic, 3, TypeCharacter::Character1);
    Win(200);
    std::vector<int> selected;
    for (const SelectLevel::Map& m : SelectLevelData::Instance->root->Maps)
        for (const SelectLevel::Level& l : m.Level)
            if (l.IsOpen) selected.push_back(l.Id);
    EXPECT_EQ(selected, std::vector<int>{4});
    EXPECT_TRUE(Level(3).Enable);
    EXPECT_EQ(Level(3).Score, 200);
    Click("complete/card/next");
    Run(1.0f);
    EXPECT_EQ(SelectLevelData::Instance->root->CurrentLevel, 4) << "the strip presses the selection";
}

// An endless or PvP run is no classic level: it leaves every classic record as it was, and
// only its coins and the endless high score are kept.
TEST_F(RunResultsTest, AnEndlessOrPvpWinTouchesNoClassicLevel) {
    for (ModeGame mode : {ModeGame::Endless, ModeGame::PvP}) {
        SCOPED_TRACE(ToString(mode));
        Launch();
        // A classic level chosen before, as the level-select screen leaves it selected.
        app::StartLevel(ModeGame::Classic, 1, TypeCharacter::Character1);
        Click("play/pause");
        Click("paused/card/home");
        const std::string levels = ClassicRecords();
        const Challenge before = Classic();
        const int coins = GameManager::rootData.Info->coin;
        app::StartLevel(mode, 1, TypeCharacter::Character1);
        Win(700);
        EXPECT_EQ(ClassicRecords(), levels);
        EXPECT_EQ(Classic().max_level, before.max_level);
        EXPECT_EQ(Classic().high_score, before.high_score);
        EXPECT_GE(GameManager::rootData.Infinity->high_score, 700);
        EXPECT_EQ(GameManager::rootData.Info->coin, coins + Play().coin);
        Click("complete/card/home");
    }
}

}  // namespace
