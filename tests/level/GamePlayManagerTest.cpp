/*
 * Runs a GamePlayManager inside an engine that moves one tick at a time, and checks its coins,
 * star rating, panels, hooks and handling of a level that fails to load. The fixture builds the
 * play screen while it is inactive, switches it on and calls Init, so a test begins with a fresh
 * run. Interstitials the manager asks for land in a list, and a test closes one by calling the
 * stored callback. Time passes only through Run, at 60 ticks to the second, which lets a test pin
 * a delay to the exact tick.
 */
#include "level/GamePlayManager.h"

#include "core/GameManager.h"
#include "enemies/Enemy.h"
#include "engine/Engine.h"
#include "engine/platform/Ads.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "level/Coin.h"
#include "level/EnemyManager.h"
#include "level/Item.h"
#include "level/LevelAssets.h"
#include "level/LoadMap.h"
#include "level/Score.h"
#include "ui/PanelUI.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Holds every interstitial until the test lets it close.
class HeldAds final : public engine::Ads {
public:
    // Points at the fixture's list, because the engine owns this object once SetAds has taken it
    // and the tests still need to reach the callbacks.
    std::vector<std::function<void()>>* held;
    explicit HeldAds(std::vector<std::function<void()>>* h) : held(h) {}
    void ShowBanner() override {}
    // Stores the callback without running it, so the ad stays open until a test calls the entry.
    // The length of the list is also the number of interstitials asked for so far.
    void ShowInterstitial(std::function<void()> closed) override { held->push_back(std::move(closed)); }
    bool IsRewardedVideoReady() override { return true; }
    // Calls back before it returns, and with true, so a rewarded video never holds up a test.
    void ShowRewardedVideo(std::function<void(bool)> finished) override { finished(true); }
};

class GamePlayManagerTest : public testing::Test {
protected:
    engine::Engine engine;
    std::vector<std::function<void()>> interstitials;
    GamePlayManager* play = nullptr;
    PanelUI* pause = nullptr;
    PanelUI* defeat = nullptr;
    engine::Text* coinText = nullptr;

    void SetUp() override {
        // These three are static and outlive a fixture, so what an earlier test left in them would
        // leak into this one.
        Enemy::countEnemies = 0;
        PlayFieldHooks::Clear();
        GameManager::Instance = nullptr;
        engine.SetAds(std::make_unique<HeldAds>(&interstitials));
        engine::GameObject& screen = engine.scene().CreateObject("play");
        // Stays inactive while it is put together, so code that runs on activation finds the
        // templates, the map loader, the text and the panels in place.
        screen.SetActive(false);
        play = &screen.AddComponent<GamePlayManager>();
        play->itemTemplate = Item::Template();
        play->coinTemplate = Coin::Template();
        play->scoreTemplate = Score::Template();
        play->loadMap = &engine.scene().CreateObject("LoadMap", &screen.transform()).AddComponent<LoadMap>();
        engine.scene().CreateObject("EnemyManager", &screen.transform()).AddComponent<EnemyManager>();
        coinText = &engine.scene().CreateObject("coin", &screen.transform()).AddComponent<engine::Text>();
        play->txtCoin = coinText;
        // Panel appends to play->panelsGamePlay, so play must be set by now. No panel is made for
        // COMPLETE, which PanelsOpenByStateTheirOwnWay relies on.
        pause = &Panel("paused", StateGamePlay::PAUSE);
        defeat = &Panel("defeat", StateGamePlay::DEAFEAT);
        screen.SetActive(true);
        play->Init();
    }
    // The hooks are static, so they are emptied before the objects they may reach go away with the
    // engine.
    void TearDown() override { PlayFieldHooks::Clear(); }

    // Makes a closed panel that ChangePanel can match by its _state. The state is filled in while
    // the object is inactive, before anything can open it.
    PanelUI& Panel(const char* name, StateGamePlay state) {
        engine::GameObject& o = engine.scene().CreateObject(name);
        o.SetActive(false);
        PanelUI& panel = o.AddComponent<PanelUI>();
        panel._state = state;
        play->panelsGamePlay.push_back(&panel);
        return panel;
    }
    void Run(int ticks) {
        for (int i = 0; i < ticks; ++i) engine.Tick();
    }
};

// The first coin is added inside AddCoin itself and the others follow 18 ticks apart: 1 at tick 0,
// 2 at tick 18, 3 at tick 36. The last 60 ticks show that the count stops at the amount asked for.
TEST_F(GamePlayManagerTest, CoinsCountUpOneEveryThreeTenthsStartingAtOnce) {
    play->AddCoin(3);
    EXPECT_EQ(play->coin, 1);
    EXPECT_EQ(coinText->text(), "Coin: 1");
    Run(17);
    EXPECT_EQ(play->coin, 1);
    Run(1);  // 0.3 s
    EXPECT_EQ(play->coin, 2);
    Run(18);  // 0.6 s
    EXPECT_EQ(play->coin, 3);
    Run(60);
    EXPECT_EQ(play->coin, 3);
}

// A second AddCoin must not replace or delay the first. The first adds at ticks 0, 18 and 36, the
// second at 6, 24 and 42, so the total is 2 at tick 12 and 6 in the end.
TEST_F(GamePlayManagerTest, TwoCountUpsSideBySideAddBoth) {
    play->AddCoin(3);
    Run(6);
    play->AddCoin(3);
    Run(6);
    EXPECT_EQ(play->coin, 2);
    Run(120);
    EXPECT_EQ(play->coin, 6);
}

// The rating is one star for finishing, plus one if the player lived and one if no enemy was left,
// so it runs from 1 to 3. A missed goal keeps its line in the summary but turns red.
TEST_F(GamePlayManagerTest, StarsAndSummaryFollowTheTwoMissionFacts) {
    struct Case {
        bool playerDie, clearAllEnemy;
        int stars;
        std::string text;
    };
    const Case cases[] = {
        {false, true, 3, "Still Alive\nDefeat all Enemies\nMission complete"},
        {true, true, 2, "<color=red>Still Alive</color>\nDefeat all Enemies\nMission complete"},
        {false, false, 2, "Still Alive\n<color=red>Defeat all Enemies</color>\nMission complete"},
        {true, false, 1,
         "<color=red>Still Alive</color>\n<color=red>Defeat all Enemies</color>\nMission complete"},
    };
    engine::Text& summary = engine.scene().CreateObject("summary").AddComponent<engine::Text>();
    for (const Case& c : cases) {
        play->playerDie = c.playerDie;
        play->clearAllEnemy = c.clearAllEnemy;
        std::vector<bool> marks;
        // The callback gets the same facts as three marks, and the last one is true in all four
        // cases.
        int stars = play->countStart(&summary, [&](bool a, bool b, bool m) { marks = {a, b, m}; });
        EXPECT_EQ(stars, c.stars);
        EXPECT_EQ(summary.text(), c.text);
        EXPECT_EQ(marks, (std::vector<bool>{!c.playerDie, c.clearAllEnemy, true}));
    }
}

TEST_F(GamePlayManagerTest, PanelsOpenByStateTheirOwnWay) {
    // A state no panel carries hides every panel and shows none.
    pause->gameObject().SetActive(true);
    play->ChangePanel(StateGamePlay::COMPLETE);
    ASSERT_EQ(interstitials.size(), 0u);
    EXPECT_FALSE(pause->gameObject().activeSelf());
    EXPECT_FALSE(defeat->gameObject().activeSelf());

    // The pause panel waits for the interstitial to close.
    play->OnClickPause();
    Run(60);
    EXPECT_FALSE(pause->gameObject().activeSelf());
    ASSERT_EQ(interstitials.size(), 1u);
    // Closing the ad is what opens the panel and stops game time. The 60 ticks before it show that
    // no timer does so.
    interstitials.front()();
    EXPECT_TRUE(pause->gameObject().activeSelf());
    EXPECT_EQ(engine.time().timeScale(), 0.0f);

    // The defeat offer comes 0.3 s of game time after the request.
    play->ChangePanel(StateGamePlay::DEAFEAT);
    EXPECT_FALSE(pause->gameObject().activeSelf());
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    Run(17);
    EXPECT_FALSE(defeat->gameObject().activeSelf());
    Run(1);
    EXPECT_TRUE(defeat->gameObject().activeSelf());
    EXPECT_EQ(play->lastPanelState, StateGamePlay::DEAFEAT);
}

// The first trip to the background acts like a click on pause, ad included. The second finds the
// pause panel still open and must not ask for another ad.
TEST_F(GamePlayManagerTest, GoingToTheBackgroundPausesPlayOnce) {
    engine.ApplicationPause(true);
    ASSERT_EQ(interstitials.size(), 1u);
    interstitials.front()();
    EXPECT_TRUE(pause->gameObject().activeSelf());
    engine.ApplicationPause(false);
    engine.ApplicationPause(true);
    EXPECT_EQ(interstitials.size(), 1u) << "a panel is open already";
}

TEST_F(GamePlayManagerTest, KillRewardsAndEscapesReachTheRun) {
    PlayFieldHooks::scoreInit({0, 0}, 10);
    EXPECT_EQ(play->score, 10);

    PlayFieldHooks::InitItem(static_cast<int>(TypeBonus::Shield), {1, 2, 0});
    // Stops the test here if nothing was spawned, since front() on an empty list is undefined.
    ASSERT_FALSE(play->poolManager.list.empty());
    EXPECT_TRUE(play->poolManager.list.front()->gameObject().activeSelf());

    EXPECT_TRUE(play->clearAllEnemy);
    // One escaped enemy is enough to lose the clearAllEnemy star, and only a new Init gives it
    // back.
    EnemyManager::instance()->EnemyEscaped();
    EXPECT_FALSE(play->clearAllEnemy);
    play->Init();
    EXPECT_TRUE(play->clearAllEnemy);
    EXPECT_EQ(play->score, 0);
}

// LoadMap::Init must catch the loader's error and pass its text to LevelFailed. The place given is
// empty, so the message is just the file and the fault. Ten seconds of ticks then show that no
// wave was started.
TEST_F(GamePlayManagerTest, ALevelThatCannotLoadIsReportedAndStartsNothing) {
    std::string reported;
    play->loadMap->LevelFailed = [&](const std::string& m) { reported = m; };
    play->loadMap->LoadClassicMap = [](int) -> DataMap {
        throw LevelAssetError("Maps/Map9.json", "", "no such level asset");
    };
    play->loadMap->Init(9);
    EXPECT_EQ(reported, "Maps/Map9.json: no such level asset");
    Run(600);
    EXPECT_EQ(Enemy::countEnemies, 0);
}

}  // namespace
