#include "tests/scenarios/ScenarioFixture.h"

#include "core/SaveDataXml.h"
#include "ui/SelectLevelXml.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using json = nlohmann::ordered_json;

// A falling row of five one-hit scouts: the ship, where it lands, shoots the middle one, the
// others fall past, and the level is won about ten seconds after FIGHT. Kind 8 is tuned for the
// gunship a test puts on the ship.
constexpr const char* kQuickLevel =
    R"({"version": 1, "Name": "Quick", "lsDataInfoEnemy": {"enemy2": {"Speed": 3, "Delay": 0.2, "Health": 1},
        "enemy8": {"Speed": 3, "Delay": 0.2, "Health": 50}},
        "Waves": [{"TypeEnemy": "enemy2", "isMoveDown": true, "CountEnemy": 5, "Delay": 2}]})";
// From FIGHT to the complete panel of a quick level, with room to spare.
constexpr const char* kWinQuickLevel = "god on\nwait 12\n";

// A player's way through the menus, by their buttons, on the whole game run headless.
class MenuScenarioTest : public ScenarioTest {
protected:
    // The shipped assets with the first two classic levels and the first endless one quick.
    std::vector<std::string> QuickAssets() {
        const std::filesystem::path assets = dir / "assets";
        std::filesystem::copy(WS_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
        for (const char* level : {"Maps/Map1.json", "Maps/Map2.json", "MapsEndLess/1.json"})
            std::ofstream(assets / level) << kQuickLevel;
        return {"--no-render", "--assets", assets.string()};
    }

    // A save written before the run, as a player's earlier sessions left it.
    void SaveBefore(const std::string& dataXml) {
        std::filesystem::create_directories(dir / "data");
        std::ofstream(dir / "data" / "Data.xml") << dataXml;
    }

    std::string Text(const std::string& name) const {
        std::ifstream in(dir / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    SelectLevel::Root MapXml() const { return map_xml::Read(Text("data/Map.xml"), "Map.xml"); }
    Root DataXml() const { return save_xml::Read(Text("data/Data.xml"), "Data.xml"); }
};

std::string Save(int coins, int maxLevel) {
    return R"(<?xml version="1.0" encoding="utf-8"?>
<Root>
  <Challenge high_score="0" current_level="1" max_level=")" +
           std::to_string(maxLevel) + R"(" />
  <Infinity high_score="0" />
  <Players>
    <Player id="1" level_damager="2" damager="10" level_unlock="0" state="1" coin="0" />
    <Player id="2" level_damager="3" damager="14" level_unlock="5" state="0" coin="2500" />
    <Player id="3" level_damager="4" damager="18" level_unlock="12" state="0" coin="6000" />
  </Players>
  <Info select="0" coin=")" +
           std::to_string(coins) + R"(">
    <Sound>true</Sound>
    <Music>true</Music>
  </Info>
</Root>
)";
}

// A new player: home, PLAY, the first level selected on the strip, FIGHT, a win, NEXT, the second
// level selected, FIGHT: buttons only, and the result is in Map.xml when the game ends.
TEST_F(MenuScenarioTest, FirstLaunchFliesLevelOneThenLevelTwoByButtonsOnly) {
    ASSERT_EQ(Play("dump {dir}/home.json\n"
                   "click home/classic\n"
                   "wait 1\n"
                   "dump {dir}/select.json\n"
                   "click select/ships/fight\n" +
                       std::string(kWinQuickLevel) +
                       "dump {dir}/won.json\n"
                       "click complete/card/next\n"
                       "wait 1\n"
                       "dump {dir}/next.json\n"
                       "click select/ships/fight\n"
                       "wait 3\n"
                       "dump {dir}/level2.json\n",
                   QuickAssets()),
              0)
        << Errors();
    const json home = Dump("home.json");
    EXPECT_EQ(home["screen"], "HOME");
    EXPECT_EQ(home["menus"]["home"]["current"], "Current\n1");

    const json select = Dump("select.json");
    EXPECT_EQ(select["screen"], "SELECTLEVEL");
    EXPECT_EQ(select["menus"]["select"]["worldName"], "FOREST");
    EXPECT_EQ(select["menus"]["select"]["highScore"], "Hi-score\n0");
    EXPECT_EQ(select["menus"]["select"]["fight"], true);

    const json won = Dump("won.json");
    ASSERT_EQ(won["panels"], json::parse(R"([{"path": "complete", "state": "COMPLETE"}])"));
    EXPECT_EQ(won["level"]["number"], 1);

    // NEXT: the level just opened is the one selected, and FIGHT flies it.
    const json next = Dump("next.json");
    EXPECT_EQ(next["screen"], "SELECTLEVEL");
    EXPECT_EQ(next["levelProgress"]["CurrentLevel"], 2);
    EXPECT_EQ(next["saveData"]["Challenge"]["current_level"], 2);
    const json level2 = Dump("level2.json");
    EXPECT_EQ(level2["screen"], "GAMEPLAY");
    EXPECT_EQ(level2["level"]["number"], 2);

    const SelectLevel::Root map = MapXml();
    const SelectLevel::Level& first = map.Maps[0].Level[0];
    EXPECT_GE(first.Stars, 1);
    EXPECT_EQ(first.Score, won["run"]["score"].get<int>());
    EXPECT_TRUE(map.Maps[0].Level[1].Enable);
    EXPECT_FALSE(map.Maps[0].Level[2].Enable);
    EXPECT_EQ(DataXml().Challenge->max_level, 2);
}

// Win, REPLAY, win again, NEXT: the replay is the same level, and NEXT still leads to the one
// after it, the only one the two wins opened.
TEST_F(MenuScenarioTest, WinReplayWinThenNext) {
    ASSERT_EQ(Play("click home/classic\n"
                   "wait 1\n"
                   "click select/ships/fight\n" +
                       std::string(kWinQuickLevel) +
                       "dump {dir}/first.json\n"
                       "click complete/card/restart\n"
                       "wait 3\n"
                       "dump {dir}/replay.json\n" +
                       kWinQuickLevel +
                       "dump {dir}/second.json\n"
                       "click complete/card/next\n"
                       "wait 1\n"
                       "dump {dir}/next.json\n",
                   QuickAssets()),
              0)
        << Errors();
    EXPECT_EQ(Dump("first.json")["panels"][0]["state"], "COMPLETE");
    EXPECT_EQ(Dump("replay.json")["level"]["number"], 1) << "REPLAY flies the level just won";
    const json second = Dump("second.json");
    EXPECT_EQ(second["panels"][0]["state"], "COMPLETE");
    EXPECT_EQ(second["level"]["number"], 1);
    const json next = Dump("next.json");
    EXPECT_EQ(next["levelProgress"]["CurrentLevel"], 2);
    const SelectLevel::Root map = MapXml();
    EXPECT_TRUE(map.Maps[0].Level[1].Enable);
    EXPECT_FALSE(map.Maps[0].Level[2].Enable) << "two wins of one level open one level";
    EXPECT_EQ(map.Maps[0].Level[1].Score, 0);
}

// After a win home names the next level, the one PLAY leads to; it still does when the game is
// started again, before the level strip has been shown.
TEST_F(MenuScenarioTest, HomeNamesTheNextLevelAfterAWinAndAfterARestart) {
    const std::vector<std::string> assets = QuickAssets();
    ASSERT_EQ(Play("click home/classic\n"
                   "wait 1\n"
                   "click select/ships/fight\n" +
                       std::string(kWinQuickLevel) +
                       "click complete/card/home\n"
                       "wait 1\n"
                       "dump {dir}/home.json\n",
                   assets),
              0)
        << Errors();
    EXPECT_EQ(Dump("home.json")["menus"]["home"]["current"], "Current\n2");
    ASSERT_EQ(Play("wait 1\n"
                   "dump {dir}/restarted.json\n",
                   assets),
              0)
        << Errors();
    EXPECT_EQ(Dump("restarted.json")["menus"]["home"]["current"], "Current\n2");
}

// ENDLESS from home, FIGHT, and the ship is shot down once its entry shield is gone: the run's
// coins join the saved total and its score becomes the endless best, which the home screen
// shows afterwards.
TEST_F(MenuScenarioTest, LosingInEndlessKeepsTheCoinsAndShowsTheBest) {
    SaveBefore(Save(40, 1));
    ASSERT_EQ(Play("click home/endless\n"
                   "wait 1\n"
                   "dump {dir}/select.json\n"
                   "click select/ships/fight\n"
                   "wait 9.5\n"
                   "dump {dir}/before.json\n"
                   "spawn enemy8 0 -5\n"
                   "wait 3\n"
                   "dump {dir}/defeat.json\n"
                   "click defeat/card/home\n"
                   "wait 0.5\n"
                   "dump {dir}/home.json\n",
                   QuickAssets()),
              0)
        << Errors();
    const json select = Dump("select.json");
    EXPECT_EQ(select["menus"]["select"]["strip"], false);
    EXPECT_EQ(select["menus"]["select"]["endless"], true);
    EXPECT_EQ(select["menus"]["select"]["fight"], true);

    const json before = Dump("before.json");
    const json defeat = Dump("defeat.json");
    ASSERT_EQ(defeat["panels"], json::parse(R"([{"path": "defeat", "state": "PLAY"}])"));
    const int score = defeat["run"]["score"].get<int>();
    EXPECT_GT(score, 0);
    EXPECT_EQ(defeat["saveData"]["Info"]["coin"].get<int>(), 40 + defeat["run"]["coin"].get<int>());
    EXPECT_EQ(defeat["saveData"]["Infinity"]["high_score"], score);
    EXPECT_EQ(before["levelProgress"], defeat["levelProgress"]) << "an endless run is no classic level";
    EXPECT_EQ(Dump("home.json")["menus"]["home"]["hiScoreEndless"], "Hi-score " + std::to_string(score));
}

// A ship is bought once the level it asks for is passed and its price is saved up: BUY, the
// question, yes; the price goes once, and FIGHT flies the new ship.
TEST_F(MenuScenarioTest, AShipIsBoughtWhenAffordableAndUnlockedThenFlown) {
    SaveBefore(Save(3000, 6));
    ASSERT_EQ(Play("click home/classic\n"
                   "wait 1\n"
                   "click select/ships/next\n"
                   "dump {dir}/locked.json\n"
                   "click select/ships/buy\n"
                   "click unlock/card/yes\n"
                   "dump {dir}/bought.json\n"
                   "click select/ships/fight\n"
                   "wait 3\n"
                   "dump {dir}/flying.json\n"),
              0)
        << Errors();
    const json locked = Dump("locked.json");
    EXPECT_EQ(locked["menus"]["select"]["ship"], "Character2");
    EXPECT_EQ(locked["menus"]["select"]["buy"], true);
    EXPECT_EQ(locked["menus"]["select"]["fight"], nullptr);
    EXPECT_EQ(locked["menus"]["select"]["unlock"], "Unlock at level 5");

    const json bought = Dump("bought.json");
    EXPECT_EQ(bought["saveData"]["Info"]["coin"], 500);
    EXPECT_EQ(bought["saveData"]["Players"][1]["state"], 1);
    EXPECT_EQ(bought["menus"]["select"]["fight"], true);
    EXPECT_EQ(bought["menus"]["select"]["buy"], nullptr);
    EXPECT_EQ(bought["menus"]["select"]["coin"], "500");

    const json flying = Dump("flying.json");
    EXPECT_EQ(flying["ship"]["character"], "Character2");
    EXPECT_EQ(flying["saveData"]["Info"]["select"], 1);
}

// Until the level it asks for is passed (level 5: max_level 6), a ship cannot be bought, however
// many coins there are; and PREV on the first ship shows the last.
TEST_F(MenuScenarioTest, ALockedShipWaitsForItsLevelAndPrevWrapsAround) {
    SaveBefore(Save(99999, 5));
    ASSERT_EQ(Play("click home/classic\n"
                   "wait 1\n"
                   "click select/ships/next\n"
                   "dump {dir}/gunship.json\n"
                   "click select/ships/prev\n"
                   "click select/ships/prev\n"
                   "dump {dir}/wrapped.json\n"),
              0)
        << Errors();
    EXPECT_EQ(Dump("gunship.json")["menus"]["select"]["buy"], false);
    const json wrapped = Dump("wrapped.json");
    EXPECT_EQ(wrapped["menus"]["select"]["ship"], "Character3");
    EXPECT_EQ(wrapped["saveData"]["Info"]["coin"], 99999);
}

// Dragging the strip to the left carries the edge between the first two worlds past the
// screen's centre, and the world label follows.
TEST_F(MenuScenarioTest, TheWorldLabelFollowsTheStripAcrossAWorldEdge) {
    ASSERT_EQ(Play("click home/classic\n"
                   "wait 1\n"
                   "dump {dir}/forest.json\n"
                   "drag 650 855 150 855 0.4\n"
                   "wait 1\n"
                   "dump {dir}/jungle.json\n"
                   "drag 100 855 700 855 0.4\n"
                   "wait 1.5\n"
                   "dump {dir}/back.json\n"),
              0)
        << Errors();
    const json forest = Dump("forest.json");
    EXPECT_EQ(forest["menus"]["select"]["worldName"], "FOREST");
    EXPECT_EQ(forest["menus"]["select"]["scroll"], 0.0);
    const json jungle = Dump("jungle.json");
    EXPECT_EQ(jungle["menus"]["select"]["worldName"], "JUNGLE");
    EXPECT_GT(jungle["menus"]["select"]["scroll"].get<double>(), 0.0);
    EXPECT_EQ(Dump("back.json")["menus"]["select"]["worldName"], "FOREST");
}

// The sound and music switches of the settings panel are saved in Data.xml and are in effect
// again at the next launch.
TEST_F(MenuScenarioTest, SettingsSwitchesLastAcrossARestart) {
    ASSERT_EQ(Play("click home/settings\n"
                   "click settings/card/sound\n"
                   "click settings/card/music\n"
                   "dump {dir}/off.json\n"
                   "click settings/card/close\n"),
              0)
        << Errors();
    const json off = Dump("off.json");
    EXPECT_EQ(off["sound"], false);
    EXPECT_EQ(off["music"], false);
    EXPECT_EQ(off["timeScale"], 0.0) << "an open panel stops the game";
    const Root saved = DataXml();
    EXPECT_FALSE(saved.Info->Sound());
    EXPECT_FALSE(saved.Info->Music());

    ASSERT_EQ(Play("dump {dir}/again.json\n"
                   "click home/settings\n"
                   "click settings/card/music\n"
                   "click settings/card/close\n"
                   "dump {dir}/music.json\n"),
              0)
        << Errors();
    const json again = Dump("again.json");
    EXPECT_EQ(again["sound"], false);
    EXPECT_EQ(again["music"], false);
    const json music = Dump("music.json");
    EXPECT_EQ(music["music"], true);
    EXPECT_EQ(music["sound"], false);
    EXPECT_EQ(music["panels"], json::array());
    EXPECT_EQ(music["timeScale"], 1.0);
    EXPECT_TRUE(DataXml().Info->Music());
}

}  // namespace
