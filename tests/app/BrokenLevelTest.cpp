#include "tests/app/MainSceneFixture.h"

#include "engine/ui/Text.h"
#include "level/DataMap.h"

#include <filesystem>
#include <functional>
#include <string>

namespace {

WaveData CellWave(int count, GridCell cell) {
    WaveData w;
    w.TypeEnemy = static_cast<int>(TypeEnemy::enemy3);
    w.CountEnemy = count;
    w.Delay = 1.0f;
    w.posStart = cell;
    return w;
}

DataMap Tuned(std::vector<WaveData> waves) {
    DataMap map;
    map.lsDataInfoEnemy.assign(kEnemyKinds, DataInfoEnemy{2.0f, 0.2f, 1});
    map.Waves = std::move(waves);
    return map;
}

class BrokenLevelTest : public MainSceneTest {
protected:
    void Start(DataMap map) {
        Play().loadMap->LoadClassicMap = [map](int) { return map; };
        app::StartLevel(ModeGame::Classic, 4, TypeCharacter::Character1);
        Run(2.5f);
    }
    static std::string Text(const char* path) {
        return engine::EventSystem::FindElement(path)->GetComponent<engine::Text>()->text();
    }
};

// A level the game cannot play as written is refused when it loads, with the file and the
// fault on the "OOPS!" panel, instead of stopping the game or never ending.
TEST_F(BrokenLevelTest, ALevelThatCannotBePlayedOpensTheOopsPanel) {
    struct Case {
        const char* what;
        std::function<void(DataMap&)> breakIt;
        const char* fault;
    } cases[] = {
        {"a path the game does not know",
         [](DataMap& m) {
             m.Waves[0].IsUsePath = true;
             m.Waves[0].NamePath = "Nowhere";
         },
         "wave 1 (/Waves/0): path \"Nowhere\" is not known"},
        {"a kind without tuning",
         [](DataMap& m) { m.lsDataInfoEnemy[static_cast<size_t>(TypeEnemy::enemy3)] = {}; },
         "wave 1 (/Waves/0): enemy3 has no entry in lsDataInfoEnemy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch();
        DataMap map = Tuned({CellWave(3, {4, 2})});
        c.breakIt(map);
        Start(map);
        ASSERT_TRUE(Shown("levelerror/card/back"));
        const std::string message = Text("levelerror/card/message");
        EXPECT_NE(message.find("Maps/Map4.json: "), std::string::npos) << message;
        EXPECT_NE(message.find(c.fault), std::string::npos) << message;
        EXPECT_EQ(LiveEnemies(), 0);
        Click("levelerror/card/back");
        EXPECT_EQ(GameManager::_sceneActivate, StateScene::SELECTLEVEL);
    }
}

// What the rules allow is played: a start-cell wave of no enemies and no cell, a wave with
// several pickups listed. The level runs to its end.
TEST_F(BrokenLevelTest, WhatTheRulesAllowIsPlayedToTheEnd) {
    WaveData none = CellWave(0, {0, 0});
    WaveData two = CellWave(2, {4, 2});
    two.Items = {TypeBonus::Upgrade, TypeBonus::Shield};
    Start(Tuned({none, two}));
    EXPECT_FALSE(Shown("levelerror"));
    bool completed = false;
    for (int s = 0; s < 60 && !completed; ++s) {
        Run(1.0f);
        completed = Shown("complete/card/home");
    }
    EXPECT_TRUE(completed) << "the ship shoots the two down and the level ends";
}

// One broken endless asset costs the run that asset: the player is told, the others are
// played in their order.
TEST_F(BrokenLevelTest, ABrokenEndlessAssetIsLeftOutAndTheOthersPlayed) {
    ws_test::TempFolder assets;
    std::filesystem::copy(WS_ASSETS_DIR, assets.path(), std::filesystem::copy_options::recursive);
    size_t shipped = 0;
    for (const auto& entry : std::filesystem::directory_iterator(assets.path() + "/MapsEndLess"))
        shipped += entry.path().extension() == ".json";
    ASSERT_GE(shipped, 3u);
    assets.Write("MapsEndLess/2.json", R"({"version": 1, "Waves": [)");
    engine::EngineSettings settings;
    settings.assetsDir = assets.path();
    Launch(settings);
    Run(0.1f);
    ASSERT_EQ(GameManager::Instance->dataMaps.size(), shipped - 1);
    // The first, then the third: the order goes on without the broken one.
    EXPECT_EQ(GameManager::Instance->dataMaps[1].Name.rfind("Endless 3:", 0), 0u)
        << GameManager::Instance->dataMaps[1].Name;
    ASSERT_TRUE(Shown("notices/notice"));
    const std::string notice = Text("notices/notice/text");
    EXPECT_NE(notice.find("MapsEndLess/2.json: line 1, column 26: malformed JSON"), std::string::npos) << notice;
    app::StartLevel(ModeGame::Endless, 1, TypeCharacter::Character1);
    Run(2.5f);
    EXPECT_FALSE(Shown("levelerror"));
    EXPECT_EQ(Play().loadMap->_dataMap.Name, GameManager::Instance->dataMaps[0].Name);
}

}  // namespace
