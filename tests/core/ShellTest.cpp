/*
 * Starts the main scene over a temporary data folder and checks what the game shell does with
 * saves, screens, sound and level progress. A test may first write its own save files, then calls
 * Launch(), drives the managers directly, and reads the results from their state or back from the
 * files. The managers are reached through static members, so they can be used only after Launch()
 * has built the scene. The endless order test at the end needs no engine and sorts a plain list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/MainScene.h"
#include "core/GameManager.h"
#include "core/ProgressFile.h"
#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/platform/TempFolder.h"
#include "ui/SelectLevelData.h"
#include "ui/SelectLevelXml.h"

namespace {

namespace fs = std::filesystem;

// A file as the game left it, once the saves it handed its writer are done.
std::string ReadAll(const fs::path& p) {
    ProgressFiles::Flush();
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary, closed at the end of the statement, so the text is in the file before
// Launch() looks for it.
void WriteAll(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

// Files in the folder whose names begin with the prefix; rfind from position 0 matches nowhere
// else. The listing order is unspecified, so callers check the count before they use an element.
std::vector<fs::path> Siblings(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path());
    return found;
}

// Launches the main scene over a fresh data folder, one engine per test.
class ShellTest : public testing::Test {
protected:
    // The data folder has to be set before Launch(), which reads the saves from it. Notices are
    // kept outside the fixture, so those of an earlier test are cleared here.
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::DataFolder::Init(data.path());
        PlayerNotices().clear();
    }
    void TearDown() override { engine::Log::SetQuiet(false); }

    // Kept out of SetUp() so that a test can put save files in the folder first. The scene must be
    // registered before it can be loaded by name, and the one tick lets the loaded scene run a
    // first frame.
    void Launch() {
        engine_ = std::make_unique<engine::Engine>();
        app::RegisterGameScenes(*engine_);
        engine_->LoadScene("Main");
        engine_->Tick();
    }
    fs::path DataFile(const char* name) const { return fs::path(data.path()) / name; }

    ws_test::TempFolder data;
    // Declared after the folder, so it is destroyed before it: the engine goes while its data
    // folder is still there.
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(ShellTest, FirstLaunchCreatesBothFilesFromTheDefaults) {
    Launch();
    // Compares the whole text, so the first save must match the shipped defaults to the character,
    // not only in its values.
    EXPECT_EQ(ReadAll(DataFile("Data.xml")), ReadAll(std::string(WS_ASSETS_DIR) + "/Data.xml"));
    SelectLevel::Root map = map_xml::Read(ReadAll(DataFile("Map.xml")), "Map.xml");
    EXPECT_EQ(map.Maps.size(), 6u);
    EXPECT_TRUE(map.Maps[0].Level[0].Enable);
    EXPECT_TRUE(SoundManager::stateSound);
    EXPECT_TRUE(SoundManager::stateMusic);
    EXPECT_EQ(GameManager::_sceneActivate, StateScene::HOME);
    EXPECT_EQ(engine_->time().targetFrameRate(), 300);
}

TEST_F(ShellTest, ReadsAFileWrittenByAnotherSerializer) {
    // Differs from a plain save in its XML declaration, the namespace attributes on Root and its
    // indentation. Music and Sound are child elements of Info, while coin and select are
    // attributes.
    WriteAll(DataFile("Data.xml"), R"(<?xml version="1.0" encoding="utf-8"?>
<Root xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <Info coin="4321" select="1"><Music>false</Music><Sound>true</Sound></Info>
  <Players>
    <Player coin="0" state="1" level_unlock="0" damager="10" level_damager="2" id="1"/>
    <Player coin="2500" state="1" level_unlock="5" damager="14" level_damager="3" id="2"/>
    <Player coin="6000" state="0" level_unlock="12" damager="18" level_damager="4" id="3"/>
  </Players>
  <Infinity high_score="900"/>
  <Challenge max_level="6" current_level="5" high_score="1200"/>
</Root>)");
    Launch();
    const Root& root = GameManager::rootData;
    EXPECT_EQ(root.Info->coin, 4321);
    EXPECT_EQ(root.Info->select, 1);
    // Players is indexed from 0, so this is the player with id 2.
    EXPECT_EQ(root.Players[1].state, 1);
    EXPECT_EQ(root.Challenge->max_level, 6);
    EXPECT_EQ(root.Infinity->high_score, 900);
    // The two switches have opposite values in the file, so swapping them on the way to the sound
    // manager would show.
    EXPECT_TRUE(SoundManager::stateSound);
    EXPECT_FALSE(SoundManager::stateMusic);
}

TEST_F(ShellTest, UnreadableProgressIsKeptAsideAndThePlayerTold) {
    // Cut off inside a tag, so it cannot be parsed at all.
    const std::string damaged = "<Root><Challenge high_score=\"5\"";
    WriteAll(DataFile("Data.xml"), damaged);
    // Well-formed, but with no worlds in it: a map that parses and yet holds nothing to play is
    // set aside too.
    WriteAll(DataFile("Map.xml"), "<Root><Maps/></Root>");
    Launch();
    std::vector<fs::path> aside = Siblings(data.path(), "Data.xml.unreadable-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadAll(aside[0]), damaged) << "nothing the player had is lost";
    ASSERT_EQ(Siblings(data.path(), "Map.xml.unreadable-").size(), 1u);
    // The game goes on from the defaults, written afresh beside what was kept.
    EXPECT_EQ(GameManager::rootData.Players.size(), 3u);
    // Data.xml itself must hold the defaults again, since the damaged text now lives under the
    // other name.
    EXPECT_EQ(ReadAll(DataFile("Data.xml")), ReadAll(std::string(WS_ASSETS_DIR) + "/Data.xml"));
    engine::GameObject* banner = engine_->scene().Find("notice");
    ASSERT_NE(banner, nullptr) << "the player is told on screen";
    // Until someone touches the screen, nobody may have read it (tests/app/NoticeBannerTest).
    for (int i = 0; i < 11 * 60; ++i) engine_->Tick();
    EXPECT_NE(engine_->scene().Find("notice"), nullptr);
}

// Records how the screen change looked from inside Init.
struct ProbeScreen : SceneGame {
    void Init() override {
        activeAtInit = gameObject().activeSelf();
        ++inits;
    }
    // Starts true so that the false expected later can only have been written by Init().
    bool activeAtInit = true;
    int inits = 0;
};

TEST_F(ShellTest, ChangeSceneClearsTheFieldRunsInitBeforeActivationAndResetsTime) {
    Launch();
    GameManager& game = *GameManager::Instance;
    engine::GameObject& o = engine_->scene().CreateObject("probe");
    // Inactive from the start, so being active afterwards is the work of ChangeScene().
    o.SetActive(false);
    ProbeScreen& probe = o.AddComponent<ProbeScreen>();
    probe._stageScene = StateScene::SELECTLEVEL;
    // Puts the probe in the second slot with the SELECTLEVEL stage set, so the change below brings
    // in the probe.
    game._scenes[1] = &probe;

    std::vector<std::string> order;
    GameManager::hideObject.AddListener([&](int code) {
        // Notes whether the probe was already active when the hide code arrived, which places the
        // event before or after the activation.
        order.push_back("hide " + std::to_string(code) + (o.activeSelf() ? " after" : " before"));
    });
    // A stopped clock, as a paused game would leave it, makes the reset to 1 visible.
    engine_->time().SetTimeScale(0.0f);
    game.ChangeScene(StateScene::SELECTLEVEL, [&] { order.push_back("callback"); });
    // No tick is run in between, so the whole change happens inside the call: one hide with code
    // -1 while the probe is still inactive, then the callback.
    EXPECT_EQ(order, (std::vector<std::string>{"hide -1 before", "callback"}));
    EXPECT_EQ(probe.inits, 1);
    EXPECT_FALSE(probe.activeAtInit);
    EXPECT_TRUE(o.activeSelf());
    EXPECT_FALSE(game._scenes[0]->gameObject().activeSelf());
    EXPECT_EQ(engine_->time().timeScale(), 1.0f);
    EXPECT_EQ(GameManager::_sceneActivate, StateScene::SELECTLEVEL);
    SoundManager& sound = *SoundManager::instance();
    ASSERT_NE(sound.SoundBG, nullptr);
    // Compares addresses: the library hands out the same clip object for the same id.
    EXPECT_EQ(sound.SoundBG->clip(), &engine_->audioLibrary().Music("music/select"));
    EXPECT_TRUE(sound.SoundBG->isPlaying());
}

TEST_F(ShellTest, HighScoresOnlyRiseAndFollowTheMode) {
    Launch();
    GameManager& game = *GameManager::Instance;
    GameManager::CheckHiScore(500);
    // Lower than the 500 just stored, so it must leave the record alone.
    GameManager::CheckHiScore(200);
    EXPECT_EQ(GameManager::rootData.Challenge->high_score, 500);
    game._modeGame = ModeGame::PvP;
    // 300 is below the 500 of the other mode but still gets stored, because each mode compares
    // with its own record.
    GameManager::CheckHiScore(300);
    EXPECT_EQ(GameManager::rootData.Challenge->high_score, 500);
    EXPECT_EQ(GameManager::rootData.Infinity->high_score, 300);
}

TEST_F(ShellTest, SwitchesMuteAndUnmuteEverySourceWithoutStoppingMusic) {
    Launch();
    SoundManager& sound = *SoundManager::instance();
    // Switched off before the new source is made, so that source has to take its mute from the
    // current state and not from a later switch.
    SoundManager::SetAudio("sound", false);
    engine::GameObject& owner = engine_->scene().CreateObject("gun");
    engine::AudioSource* late = Extensions::AddAudio(owner, false, true);
    EXPECT_TRUE(late->mute()) << "a new effects source starts muted while sound is off";
    EXPECT_TRUE(sound.ClickButton->mute());
    SoundManager::SetAudio("sound", true);
    EXPECT_FALSE(late->mute());
    EXPECT_FALSE(sound.ClickButton->mute());

    // Changes to HOME before muting, so that the playing check below covers background music that
    // was there when the switch went off.
    GameManager::Instance->ChangeScene(StateScene::HOME);
    SoundManager::SetAudio("music", false);
    EXPECT_TRUE(sound.SoundBG->mute());
    EXPECT_TRUE(sound.SoundBG->isPlaying()) << "muted music keeps its place";
}

TEST_F(ShellTest, CuesReuseTheFirstFreeSourceOnceTheirClipsEnd) {
    Launch();
    SoundManager& sound = *SoundManager::instance();
    const size_t ahead = SoundManager::kSourcesMadeAhead;
    EXPECT_EQ(sound.lsSound.size(), ahead) << "made with the manager, before any cue";
    // Past the sources made ahead, each overlapping cue adds one.
    for (size_t i = 0; i < ahead + 3; ++i) sound.PlaySoundCoin1();
    // The cues overlap because no tick has run: the first ones fill the sources made ahead and the
    // last three each need a new one.
    EXPECT_EQ(sound.lsSound.size(), ahead + 3);
    // Two seconds of ticks, enough for the coin clips to end and free their sources. The list does
    // not shrink; the next cue takes index 0.
    for (int i = 0; i < 120; ++i) engine_->Tick();
    sound.SoundItem();
    EXPECT_EQ(sound.lsSound.size(), ahead + 3);
    EXPECT_EQ(sound.lsSound[0]->clip(), &engine_->audioLibrary().Get(sound.clips.clipItem));

    sound.PlaySoundEnemyDie(TypeEnemy::enemy5);
    // Index 0 is still busy with the item cue, so the search from the front stops at 1, and the
    // next cue at 2. The two enemy types also show that the clip depends on the type.
    EXPECT_EQ(sound.lsSound[1]->clip(), &engine_->audioLibrary().Get(sound.clips.ene));
    sound.PlaySoundEnemyDie(TypeEnemy::enemy4);
    EXPECT_EQ(sound.lsSound[2]->clip(), &engine_->audioLibrary().Get(sound.clips.e4));

    // This source has just begun the e4 clip and no tick has passed, so the call finds it playing
    // and must not change its clip.
    engine::AudioSource* beam = sound.lsSound[2];
    sound.SoundBulletSpecial2_2(beam);
    EXPECT_EQ(beam->clip(), &engine_->audioLibrary().Get(sound.clips.e4)) << "still playing: untouched";
}

TEST_F(ShellTest, EveryClipTheSoundManagerNamesExists) {
    Launch();
    engine::AudioLibrary& library = engine_->audioLibrary();
    for (const std::string& id : SoundManager::instance()->AllClipIds()) {
        // The id's prefix decides which lookup has to know it, as music and effects are fetched by
        // separate calls.
        bool music = id.rfind("music/", 0) == 0;
        EXPECT_NO_THROW(music ? library.Music(id) : library.Get(id)) << id;
    }
}

TEST_F(ShellTest, ProgressOpensTheNextLevelAcrossWorldsAndStopsAtTheLast) {
    Launch();
    SelectLevelData& store = *SelectLevelData::Instance;
    // Level ids run on across worlds: world 1 ends at 7, and 8 belongs to world 2, so asking world
    // 1 for it gives null.
    EXPECT_EQ(store.GetLevel(1, 8), nullptr);
    store.level = store.GetLevel(1, 7);
    store.SetData(900, 3, 40);
    // A worse second run of the same level: the score keeps the better 900, the stars take the
    // latest value, 1, and the coins add up, 40 + 10 = 50.
    store.SetData(400, 1, 10);
    EXPECT_EQ(store.level->Score, 900);
    EXPECT_EQ(store.level->Stars, 1);
    EXPECT_EQ(GameManager::rootData.Info->coin, 50);
    // Moves the store's current level on from 7 to 8, over the border between worlds, and takes
    // the IsOpen mark along, so level 7 loses it.
    store.OpenNextLevel();
    ASSERT_NE(store.level, nullptr);
    EXPECT_EQ(store.level->Id, 8);
    EXPECT_TRUE(store.level->Enable);
    EXPECT_TRUE(store.level->IsOpen);
    EXPECT_FALSE(store.GetLevel(1, 7)->IsOpen);

    // Level 60 of world 6 is the last, so there is no next one and the current level becomes null.
    // Code that uses it after OpenNextLevel() has to allow for that.
    store.level = store.GetLevel(6, 60);
    store.OpenNextLevel();
    EXPECT_EQ(store.level, nullptr);

    // What the game does next: the player leaves the screen, and the change reaches the file.
    GameManager::Instance->ChangeScene(StateScene::HOME);
    SelectLevel::Root saved = map_xml::Read(ReadAll(DataFile("Map.xml")), "Map.xml");
    // Both indexes count from 0: Level[6] of the first world is id 7, and the first level of the
    // second world is id 8.
    EXPECT_EQ(saved.Maps[0].Level[6].Score, 900);
    EXPECT_TRUE(saved.Maps[1].Level[0].Enable);
}

TEST_F(ShellTest, SelectingALevelCopiesItsScoreIntoTheHighScore) {
    Launch();
    SelectLevelData& store = *SelectLevelData::Instance;
    // Set directly on the stored level, so the text shown can only have come from there.
    store.GetLevel(1, 3)->Score = 777;
    std::string shown;
    // The text arrives through the callback during the call, which is why it can be read on the
    // next line without a tick.
    store.root->SelectLevel(1, 3, [&](const std::string& text) { shown = text; });
    EXPECT_EQ(shown, "Hi-score\n777");
    EXPECT_EQ(store.root->CurrentLevel, 3);
}

}  // namespace

namespace {

TEST_F(ShellTest, SwitchButtonsToggleThroughTheSaveDataAndShowTheirState) {
    Launch();
    engine::GameObject& o = engine_->scene().CreateObject("sound");
    // The picture sits on the same object as the button, and the setters, given only the button,
    // change its sprite.
    engine::Image& picture = o.AddComponent<engine::Image>();
    engine::Button& button = o.AddComponent<engine::Button>();
    std::vector<bool> told;
    GameManager::soundSetting.AddListener([&](bool on) { told.push_back(on); });
    GameManager::Settings& settings = GameManager::Instance->_settings;

    // With false the setting is only shown: sound stays on, sprite 0 appears and listeners hear
    // true.
    settings.SetSound(button, false);
    EXPECT_EQ(picture.sprite(), settings.SpritesOnOffSoundMusic[0]);
    // With true the saved value is flipped first, then shown: sound goes off, sprite 1 appears and
    // listeners hear false. That gives the two entries checked below, one for each call.
    settings.SetSound(button, true);
    EXPECT_FALSE(GameManager::rootData.Info->Sound());
    EXPECT_FALSE(SoundManager::stateSound) << "the toggle reaches the sound manager at once";
    EXPECT_EQ(picture.sprite(), settings.SpritesOnOffSoundMusic[1]);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));

    // Music goes through the same flip but has a sprite pair of its own; index 1 is again the off
    // picture.
    settings.SetMusic1(button, true);
    EXPECT_FALSE(SoundManager::stateMusic);
    EXPECT_EQ(picture.sprite(), settings.SpritesOnOffMusic1[1]);
}

}  // namespace

namespace {

TEST(EndlessOrderTest, ShorterNamesComeFirstAndEqualLengthsKeepTheLoaderOrder) {
    // As a folder listing in name order returns them.
    std::vector<LevelAsset> assets;
    for (const char* name : {"1", "10", "11", "2", "20", "3", "b", "aa"})
        assets.push_back({std::string("MapsEndLess/") + name, name, DataMap{}});
    // Sorting by length puts 2 ahead of 10, so numbered levels run in number order without being
    // parsed. Ties must keep their place, which leaves b after 3 and aa after 20.
    GameManager::OrderEndless(assets);
    std::vector<std::string> names;
    for (const LevelAsset& a : assets) names.push_back(a.name);
    EXPECT_EQ(names, (std::vector<std::string>{"1", "2", "3", "b", "10", "11", "20", "aa"}));
}

}  // namespace
