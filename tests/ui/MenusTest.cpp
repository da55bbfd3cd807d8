#include "tests/app/MainSceneFixture.h"

#include "engine/input/Input.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Browser.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/ButtonLevel.h"
#include "ui/HomeManager.h"
#include "ui/PanelMore.h"
#include "ui/SelectLevelData.h"
#include "ui/SelectLevelManager.h"
#include "level/GamePlayManager.h"
#include "level/LevelAssets.h"
#include "level/LoadMap.h"

#include <filesystem>

#include <string>
#include <vector>

namespace {

// The home and level-select screens on the whole main scene, pressed by their paths.
class MenusTest : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        Run(0.1f);
    }
    SelectLevelData& Store() { return *SelectLevelData::Instance; }
    SelectLevelManager& Select() { return *SelectLevelManager::Instance; }
    SelectLevel::Level& Level(int world, int id) { return *Store().GetLevel(world, id); }
    static std::string TextAt(const char* path) {
        engine::GameObject* o = engine::EventSystem::FindElement(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<engine::Text>()->text() : "";
    }
    static engine::GameObject& Element(const char* path) {
        engine::GameObject* o = engine::EventSystem::FindElement(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // Into the level-select screen in this mode, the buttons popped in and settled.
    void EnterSelect(const char* mode = "home/classic") {
        Click(mode);
        Run(1.0f);
    }
    // Mouse-wheel notches (negative: on along the strip) with the pointer at this canvas height.
    void Wheel(float notches, float canvasY = 855) {
        engine_->input().Scroll({0, notches}, engine::Canvas::CanvasToScreen({360, canvasY}, engine_->viewport()));
        Run(0.05f);
    }
    void Press(engine::Action action) {
        engine_->input().PressAction(action);
        Run(0.05f);
    }
    // Where an element's centre is on the screen, in canvas units from the centre.
    static float ScreenX(const char* path) { return Element(path).transform().position().x; }
};

// The selected level is pressed for the player on entering: the strip scrolls to it, its
// high score shows, and its world is named, however far along the strip it is.
TEST_F(MenusTest, EnteringTheStripScrollsToTheSelectedLevel) {
    Level(2, 12).Enable = true;
    Level(2, 12).Score = 4321;
    // As a saved Map.xml holds it.
    Level(2, 12).IsOpen = true;
    Level(1, 1).IsOpen = false;
    EnterSelect();
    EXPECT_EQ(Store().root->CurrentLevel, 12);
    EXPECT_EQ(Store().root->CurrentMap, 2);
    EXPECT_EQ(GameManager::rootData.Challenge->current_level, 12);
    EXPECT_EQ(Select().txtHighScore->text(), "Hi-score\n4321");
    EXPECT_EQ(Store().txtMapName->text(), "JUNGLE");
    EXPECT_NEAR(ScreenX("select/map/strip/levels/world2/level12"), 0.0f, 1.0f) << "scrolled to the centre";
    // The selection ring sits on it, and it pulses.
    EXPECT_NEAR(Store().trnEffSelect->position().x, ScreenX("select/map/strip/levels/world2/level12"), 1.0f);
    EXPECT_TRUE(engine_->tweens().IsTweening(&Element("select/map/strip/levels/world2/level12").transform()));
}

// A locked level shows its lock and no stars and takes no press; an open one shows its stars,
// lit as many as it earned, and pressing it selects it (the one before stops pulsing).
TEST_F(MenusTest, LockedLevelsTakeNoPressAndOpenOnesShowTheirStars) {
    Level(1, 2).Enable = true;
    Level(1, 2).Stars = 2;
    EnterSelect();
    engine::GameObject& locked = Element("select/map/strip/levels/world1/level3");
    EXPECT_FALSE(locked.GetComponent<engine::Button>()->IsInteractable());
    EXPECT_FALSE(Shown("select/map/strip/levels/world1/level3/stars"));
    EXPECT_EQ(locked.GetComponent<engine::Image>()->sprite(), Select().GetSprite(false));

    const char* open = "select/map/strip/levels/world1/level2";
    ASSERT_TRUE(Shown("select/map/strip/levels/world1/level2/stars"));
    const std::string lit = Select().GetStar(true), unlit = Select().GetStar(false);
    EXPECT_EQ(Element("select/map/strip/levels/world1/level2/stars/star1").GetComponent<engine::Image>()->sprite(), lit);
    EXPECT_EQ(Element("select/map/strip/levels/world1/level2/stars/star2").GetComponent<engine::Image>()->sprite(), lit);
    EXPECT_EQ(Element("select/map/strip/levels/world1/level2/stars/star3").GetComponent<engine::Image>()->sprite(), unlit);

    Click(open);
    EXPECT_EQ(Store().root->CurrentLevel, 2);
    EXPECT_TRUE(Level(1, 2).IsOpen);
    EXPECT_FALSE(Level(1, 1).IsOpen);
    EXPECT_FALSE(engine_->tweens().IsTweening(&Element("select/map/strip/levels/world1/level1").transform()));
    EXPECT_FLOAT_EQ(Element("select/map/strip/levels/world1/level1").transform().localScale().x, 1.0f);
}

// Endless and PvP show the endless panel with the best score in place of the strip, and the
// picker keeps the ship chosen last. PvP's panel has the way to the online lobby.
TEST_F(MenusTest, EndlessAndPvpShowTheEndlessPanelAndTheRememberedShip) {
    GameManager::rootData.Infinity->high_score = 880;
    GameManager::rootData.Info->select = 2;
    EnterSelect("home/endless");
    EXPECT_FALSE(Shown("select/map"));
    EXPECT_TRUE(Shown("select/endless/card"));
    EXPECT_EQ(TextAt("select/endless/card/best"), "Hi-score 880");
    EXPECT_EQ(SelectLevelManager::typeCharacter, TypeCharacter::Character3);
    EXPECT_TRUE(Shown("select/ships/ship3"));
    EXPECT_FALSE(Shown("select/ships/ship1"));
    EXPECT_FALSE(Shown("select/endless/card/online"));

    Click("select/back");
    Run(0.5f);
    EnterSelect("home/pvp");
    EXPECT_EQ(TextAt("select/endless/card/title"), "<b>PVP</b>");
    Click("select/endless/card/online");
    EXPECT_TRUE(Shown("lobby/card/back")) << "the PvP panel leads to the online lobby";
}

// A save whose selection names no ship shows the first one rather than reading past the list.
TEST_F(MenusTest, ASelectionBeyondTheShipsShowsTheFirst) {
    GameManager::rootData.Info->select = 7;
    EnterSelect();
    EXPECT_EQ(SelectLevelManager::typeCharacter, TypeCharacter::Character1);
    EXPECT_EQ(GameManager::rootData.Info->select, 0);
    EXPECT_TRUE(Shown("select/ships/fight"));
}

// Buying takes the price once: the question can be answered only once per press of BUY, and a
// ship already owned is never charged again.
TEST_F(MenusTest, BuyingTakesThePriceOnce) {
    GameManager::rootData.Info->coin = 9000;
    GameManager::rootData.Challenge->max_level = 6;
    EnterSelect();
    Click("select/ships/next");
    Click("select/ships/buy");
    ASSERT_TRUE(Shown("unlock/card/yes"));
    EXPECT_EQ(engine_->time().timeScale(), 0.0f);
    Click("unlock/card/yes");
    EXPECT_EQ(GameManager::rootData.Info->coin, 6500);
    EXPECT_FALSE(Shown("unlock"));
    EXPECT_EQ(engine_->time().timeScale(), 1.0f);
    Select().OnClickUnlock();
    EXPECT_EQ(GameManager::rootData.Info->coin, 6500) << "an owned ship costs nothing more";
    EXPECT_EQ(TextAt("select/coins/value"), "6500");
    EXPECT_TRUE(Shown("select/ships/fight"));
    EXPECT_FALSE(Shown("select/ships/price"));
}

// A level whose asset cannot be loaded opens the "OOPS!" panel when it is flown; BACK returns
// to the level-select screen with the level still chosen, and nothing of the progress is lost.
TEST_F(MenusTest, ALevelThatFailsToLoadLeadsBackToTheStrip) {
    Level(2, 9).Enable = true;
    // Every level ships: a folder without any stands for a lost asset.
    GamePlayManager::Instance()->loadMap->LoadClassicMap = [](int n) {
        return LevelAssets(FolderSource(std::filesystem::temp_directory_path().string())).LoadClassic(n);
    };
    EnterSelect();
    Wheel(-4);
    Click("select/map/strip/levels/world2/level9");
    Click("select/ships/fight");
    Run(2.5f);
    ASSERT_TRUE(Shown("levelerror/card/back"));
    Click("levelerror/card/back");
    Run(1.0f);
    EXPECT_EQ(GameManager::_sceneActivate, StateScene::SELECTLEVEL);
    EXPECT_EQ(Store().root->CurrentLevel, 9);
    EXPECT_EQ(Store().txtMapName->text(), "JUNGLE");
    EXPECT_TRUE(Level(1, 1).Enable);
}

// The mouse wheel scrolls the strip it is over, within the strip's ends, and nothing elsewhere.
TEST_F(MenusTest, TheWheelScrollsTheStripUnderThePointer) {
    EnterSelect();
    engine::ScrollRect& strip = *Store().ScrollView;
    auto wheel = [this](float notches, float canvasY) { Wheel(notches, canvasY); };
    EXPECT_FLOAT_EQ(strip.horizontalNormalizedPosition(), 0.0f);
    wheel(-3, 855);
    const float scrolled = strip.horizontalNormalizedPosition();
    EXPECT_GT(scrolled, 0.0f);
    wheel(-3, 200);
    EXPECT_FLOAT_EQ(strip.horizontalNormalizedPosition(), scrolled) << "the pointer is off the strip";
    wheel(-500, 855);
    EXPECT_FLOAT_EQ(strip.horizontalNormalizedPosition(), 1.0f);
    EXPECT_EQ(Store().txtMapName->text(), "DESERT ISLAND");
    wheel(500, 855);
    EXPECT_FLOAT_EQ(strip.horizontalNormalizedPosition(), 0.0f);
}

// Back goes one screen back, closing a pop-up first; on the home screen it asks before
// quitting, and a second back stays. In play, pause and back open the pause panel and close it.
TEST_F(MenusTest, TheBackAndPauseKeysFollowTheScreens) {
    EnterSelect();
    Click("select/ships/next");
    Press(engine::Action::Back);
    EXPECT_EQ(GameManager::_sceneActivate, StateScene::HOME);
    Click("home/settings");
    Press(engine::Action::Back);
    EXPECT_FALSE(Shown("settings"));
    EXPECT_FALSE(Shown("quit"));
    Press(engine::Action::Back);
    ASSERT_TRUE(Shown("quit/card/no"));
    Press(engine::Action::Back);
    EXPECT_FALSE(Shown("quit"));
    EXPECT_FALSE(engine_->quitRequested());
    Press(engine::Action::Back);
    Click("quit/card/yes");
    EXPECT_TRUE(engine_->quitRequested());

    Launch();
    app::StartLevel(ModeGame::Classic, 1, TypeCharacter::Character1);
    Run(2.5f);
    Press(engine::Action::Pause);
    EXPECT_TRUE(Shown("paused/card/resume"));
    EXPECT_EQ(engine_->time().timeScale(), 0.0f);
    Press(engine::Action::Back);
    EXPECT_FALSE(Shown("paused"));
    EXPECT_EQ(engine_->time().timeScale(), 1.0f);
    Press(engine::Action::Back);
    EXPECT_TRUE(Shown("paused"));
    Press(engine::Action::Pause);
    EXPECT_FALSE(Shown("paused"));

    // A result on the screen keeps it: the keys do not pause over it.
    Play().ChangePanel(StateGamePlay::COMPLETE);
    Run(0.5f);
    ASSERT_TRUE(Shown("complete"));
    Press(engine::Action::Pause);
    Press(engine::Action::Back);
    EXPECT_FALSE(Shown("paused"));
    EXPECT_TRUE(Shown("complete"));
}

// The online pop-ups close at the back key like every other pop-up: on level select it does not
// skip past the lobby to home, and in a match it does not leave the leaderboard open.
TEST_F(MenusTest, TheBackKeyClosesTheOnlinePopUpsFirst) {
    EnterSelect("home/pvp");
    Click("select/endless/card/online");
    ASSERT_TRUE(Shown("lobby/card/back"));
    Press(engine::Action::Back);
    EXPECT_FALSE(Shown("lobby"));
    EXPECT_EQ(GameManager::_sceneActivate, StateScene::SELECTLEVEL);
    EXPECT_EQ(engine_->time().timeScale(), 1.0f);

    Click("select/ships/fight");
    Run(2.5f);
    Click("play/pvp/leaderboard");
    ASSERT_TRUE(Shown("leaderboard/card/back"));
    Press(engine::Action::Back);
    EXPECT_FALSE(Shown("leaderboard"));
    EXPECT_FALSE(Shown("paused"));
    EXPECT_EQ(engine_->time().timeScale(), 1.0f);
}

// The home screen's texts and the title: the scores and current level as the save has them,
// the title filling the screen on entry and settled two seconds later, its rotors turning
// opposite ways. With no advertising service the screen still opens.
TEST_F(MenusTest, TheHomeScreenShowsTheSaveAndPlaysItsTitle) {
    engine_->SetAds(nullptr);
    GameManager::rootData.Challenge->high_score = 120;
    GameManager::rootData.Infinity->high_score = 3400;
    GameManager::Instance->ChangeScene(StateScene::HOME);
    EXPECT_EQ(TextAt("home/classicTile/hiscore"), "Hi-score\n120");
    EXPECT_EQ(TextAt("home/classicTile/current"), "Current\n1");
    EXPECT_EQ(TextAt("home/endlessTile/hiscore"), "Hi-score 3400");
    engine::Transform& title = Element("home/title").transform();
    EXPECT_FLOAT_EQ(title.localScale().x, 15.0f);
    Run(2.1f);
    EXPECT_NEAR(title.localScale().x, 0.85f, 1e-3f);
    Run(0.5f);
    const float left = Element("home/title/rotorLeft").transform().localAngle();
    const float right = Element("home/title/rotorRight").transform().localAngle();
    EXPECT_GT(left, 0.0f);
    EXPECT_LT(right, 0.0f);
    EXPECT_NEAR(left, -right, 1e-3f);
}

// A win moves the selection on to the next level: home shows that one as the current level,
// the one PLAY leads to, before the strip has been seen again.
TEST_F(MenusTest, AfterAWinHomeShowsTheLevelPlayLeadsTo) {
    app::StartLevel(ModeGame::Classic, 1, TypeCharacter::Character1);
    Run(2.5f);
    GamePlayManager::Instance()->ChangePanel(StateGamePlay::COMPLETE);
    Run(0.2f);
    Click("complete/card/home");
    EXPECT_EQ(TextAt("home/classicTile/current"), "Current\n2");
    EnterSelect();
    EXPECT_EQ(GameManager::rootData.Challenge->current_level, 2);
    Click("select/back");
    EXPECT_EQ(TextAt("home/classicTile/current"), "Current\n2");
}

// Every button of every screen and panel, the in-play and online ones too, is one a thumb can
// hit: at least 88 canvas units each way, also after a switch takes its picture's size.
TEST_F(MenusTest, EveryButtonIsThumbSized) {
    Click("home/settings");
    Click("settings/card/sound");
    std::vector<engine::Button*> buttons;
    engine_->scene().FindObjectsOfType(buttons, true);
    ASSERT_GT(buttons.size(), 60u);
    for (engine::Button* button : buttons) {
        const auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        const engine::Vector2 size = rect->size();
        EXPECT_TRUE(size.x >= 88.0f && size.y >= 88.0f)
            << engine::ElementPath(button->gameObject()) << " is " << size.x << " x " << size.y;
    }
}

// The settings switches toggle and show their state: pressed twice, a switch is as it was;
// the panel stops the game while it is open.
TEST_F(MenusTest, ASettingsSwitchPressedTwiceIsAsItWas) {
    Click("home/settings");
    EXPECT_EQ(engine_->time().timeScale(), 0.0f);
    auto picture = [](const char* path) { return Element(path).GetComponent<engine::Image>()->sprite(); };
    EXPECT_EQ(picture("settings/card/sound"), "ui/sound_on");
    Click("settings/card/sound");
    EXPECT_FALSE(GameManager::rootData.Info->Sound());
    EXPECT_EQ(picture("settings/card/sound"), "ui/sound_off");
    Click("settings/card/sound");
    EXPECT_TRUE(GameManager::rootData.Info->Sound());
    EXPECT_EQ(picture("settings/card/sound"), "ui/sound_on");
    EXPECT_TRUE(GameManager::rootData.Info->Music());
    Click("settings/card/close");
    EXPECT_EQ(engine_->time().timeScale(), 1.0f);
}

// The more-games panel opens the store page of the game a button shows, and nothing for a
// picture that is not one of the built-in games.
TEST_F(MenusTest, TheLinksOpenOnlyTheBuiltInGames) {
    std::vector<std::string> opened;
    engine::Browser::SetOpener([&opened](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    Click("home/more");
    Click("more/card/game3");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], engine::Browser::StorePageAddress("com.wingstorm.emberknight"));
    engine::GameObject& stranger = engine_->scene().CreateObject("stranger");
    auto& picture = stranger.AddComponent<engine::Image>();
    picture.SetSprite("com.example.other&x=1");
    EXPECT_FALSE(Element("more").GetComponent<PanelMore>()->OnClickMore(picture));
    EXPECT_EQ(opened.size(), 1u);
    Click("more/card/close");
    EXPECT_FALSE(Shown("more"));
    engine::Browser::SetOpener({});
}

}  // namespace
