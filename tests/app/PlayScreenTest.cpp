/*
 * Plays the whole main scene through real engine ticks and checks what a player would see: panels,
 * labels, the pause, the continue offer, the special shot and the load-error card. Each test
 * starts a level directly, lets time pass with Run, then presses elements by path through the
 * scene's event system and looks at the result after a few more ticks. Game state is also read and
 * changed through singletons and statics such as GamePlayManager and PlayerController, so a level
 * must be started and flown in before the ship is used. Pictures are a by-product and decide no
 * game check.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/DirectStart.h"
#include "app/autoplay/Autopilot.h"
#include "app/MainScene.h"
#include "core/GameManager.h"
#include "core/ProgressFile.h"
#include "level/GamePlayManager.h"
#include "level/LevelAssets.h"
#include "level/LoadMap.h"
#include "enemies/Enemy.h"
#include "engine/Engine.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "level/GamePlayManager.h"
#include "level/Item.h"
#include "level/LoadMap.h"
#include "player/PlayerController.h"
#include "player/SuperButton.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

// The main scene over a fresh data folder, drawn into an offscreen surface so a run can leave
// pictures of each panel (WS_ART_DIR) for a person to look at.
class PlayScreenTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::DataFolder::Init(data.path());
        PlayerNotices().clear();
        engine_ = std::make_unique<engine::Engine>();
        target_ = std::make_unique<engine::OffscreenTarget>(720, 1280);
        renderer_ = std::make_unique<engine::SdlRenderer>(target_->renderer());
        engine_->SetViewport(engine::Viewport::Letterbox(720, 1280));
        // The engine gets a plain pointer while the fixture keeps ownership, so TearDown has to
        // detach it before the members are destroyed.
        engine_->SetRenderer(renderer_.get());
        app::RegisterGameScenes(*engine_);
        engine_->LoadScene("Main");
        engine_->Tick();
    }
    void TearDown() override {
        engine_->SetRenderer(nullptr);
        engine::Log::SetQuiet(false);
    }
    void Run(float seconds) {
        // Counts a tick as a sixtieth of a second and drops any fraction: 2.5 s is 150 ticks. The
        // count is of ticks, not of game time, so it also moves the engine on while the time scale
        // is 0.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) engine_->Tick();
    }
    void Picture(const char* name) {
        const char* dir = std::getenv("WS_ART_DIR");
        // Without the variable nothing is rendered at all, so an ordinary run skips the drawing
        // and the file writing.
        if (!dir) return;
        engine_->Render();
        engine::Bitmap shot = engine::ReadRenderedPixels(target_->renderer());
        EXPECT_TRUE(engine::WritePng(shot, std::string(dir) + "/" + name + ".png"));
    }
    static bool Shown(const char* path) {
        engine::GameObject* o = engine::EventSystem::FindElement(path);
        // False means either that no element has this path or that it, or a parent, is inactive.
        return o && o->activeInHierarchy();
    }
    engine::EventSystem& Events() {
        std::vector<engine::EventSystem*> found;
        engine_->scene().FindObjectsOfType(found, false);
        // Needs an event system in the loaded scene, since front() on an empty list is undefined.
        return *found.front();
    }

    // Members are destroyed from the bottom up: the renderer goes before the target it draws into,
    // and the data folder outlives the engine.
    ws_test::TempFolder data;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::OffscreenTarget> target_;
    std::unique_ptr<engine::SdlRenderer> renderer_;
};

TEST_F(PlayScreenTest, ALevelStartedDirectlyPlaysItsWavesUnderTheHud) {
    app::StartLevel(ModeGame::Classic, 1, TypeCharacter::Character1);
    EXPECT_EQ(GameManager::_sceneActivate, StateScene::GAMEPLAY);
    // The ship holds fire once it has flown in, so the first wave is still on the field.
    Run(2.5f);
    PlayerController::_isAttack = false;
    Run(5.5f);
    EXPECT_GT(Enemy::countEnemies, 0);
    GamePlayManager* play = GamePlayManager::Instance();
    EXPECT_EQ(play->txtLevel->text(), "Level: 1");
    EXPECT_EQ(play->txtScore->text(), "Score: 0");
    EXPECT_EQ(play->txtCoin->text(), "Coin: 0");
    Picture("play");

    Events().Click("play/pause");
    // The press is given ticks to take effect before the panel is checked.
    Run(0.1f);
    EXPECT_TRUE(Shown("paused/card/resume"));
    EXPECT_EQ(engine_->time().timeScale(), 0.0f);
    Picture("pause");
    // Resume has to work while the time scale is 0, or a paused game could never be left.
    Events().Click("paused/card/resume");
    Run(0.1f);
    EXPECT_FALSE(Shown("paused"));
    EXPECT_EQ(engine_->time().timeScale(), 1.0f);

    play->AddScore(150);
    play->AddCoin(3);
    // The complete panel is opened directly instead of clearing the waves, after the score and
    // coins are in place.
    play->ChangePanel(StateGamePlay::COMPLETE);
    Run(1.5f);
    EXPECT_TRUE(Shown("complete/card/box1"));
    Picture("complete");
    Events().Click("complete/card/box1");
    Run(0.5f);
    Picture("complete_box");
}

TEST_F(PlayScreenTest, ADestroyedShipIsOfferedAContinueThenTheDefeatPanel) {
    app::StartLevel(ModeGame::Classic, 1, TypeCharacter::Character1);
    Run(3.0f);
    PlayerController* ship = PlayerController::instance();
    ship->SetDie();
    // 0.9 s is 54 ticks and the offer is due at about 60, so it must still be hidden; the next 0.2
    // s brings the total to 66, past it.
    Run(0.9f);
    EXPECT_FALSE(Shown("continue/card/skip")) << "the offer comes 0.7 + 0.3 s after the loss";
    Run(0.2f);
    ASSERT_TRUE(Shown("continue/card/skip"));
    EXPECT_TRUE(GamePlayManager::Instance()->playerDie);
    Picture("continue");
    Events().Click("continue/card/skip");
    Run(0.1f);
    EXPECT_FALSE(Shown("continue"));
    ASSERT_TRUE(Shown("defeat/card/home"));
    Picture("defeat");
    // Declining is not final: the defeat panel's own continue brings the same offer back, and
    // taking the video there revives the ship.
    Events().Click("defeat/card/continue");
    Run(0.1f);
    ASSERT_TRUE(Shown("continue/card/video"));
    Events().Click("continue/card/video");
    Run(0.1f);
    EXPECT_FALSE(Shown("continue"));
    EXPECT_FALSE(Shown("defeat"));
    EXPECT_TRUE(ship->gameObject().activeInHierarchy());
    // The revived ship comes back shielded.
    EXPECT_TRUE(ship->_shield);
    EXPECT_EQ(engine_->time().timeScale(), 1.0f);
}

// The special-shot button on the heads-up display answers a finger, and the bot's FireSpecial
// (the desktop key's action) the same way, only once the lock is over; a bonus weapon shows its
// bar with the time left.
TEST_F(PlayScreenTest, TheSpecialButtonAnswersAFingerAndTheBotAndABonusShowsItsTime) {
    app::StartLevel(ModeGame::Classic, 1, TypeCharacter::Character1);
    Run(3.0f);
    BulletSpecial& special = *PlayerController::instance()->_bulletSpecial;
    ASSERT_TRUE(Shown("play/special"));
    ASSERT_EQ(special.Count(), 3);
    Events().Click("play/special");
    Run(0.1f);
    EXPECT_EQ(special.Count(), 2);
    EXPECT_FALSE(special.clickable());
    app::Autopilot bot(*engine_, app::AutoplayPlan{});
    // Fired about 0.1 s after the finger's shot, still within the lock, so the count must stay at
    // 2; the same call 5 s later takes it to 1.
    bot.FireSpecial();
    Run(0.1f);
    EXPECT_EQ(special.Count(), 2);
    Run(5.0f);
    bot.FireSpecial();
    Run(0.1f);
    EXPECT_EQ(special.Count(), 1);

    EXPECT_FALSE(Shown("play/bonus/bar"));
    Item::Collect(TypeBonus::Bullet2);
    Run(1.0f);
    ASSERT_TRUE(Shown("play/bonus/bar"));
    auto* name = engine::EventSystem::FindElement("play/bonus/bar/name")->GetComponent<engine::Text>();
    auto* seconds = engine::EventSystem::FindElement("play/bonus/bar/seconds")->GetComponent<engine::Text>();
    EXPECT_EQ(name->text(), "THUNDER");
    // One second after the pickup the label reads 14s; the 14.1 s that follow make 15.1 s in all,
    // by when the bar must be gone.
    EXPECT_EQ(seconds->text(), "14s");
    Picture("bonus");
    Run(14.1f);
    EXPECT_FALSE(Shown("play/bonus/bar"));
}

TEST_F(PlayScreenTest, ALevelThatCannotLoadOffersTheWayBack) {
    // Every level ships: a folder without any stands for a lost asset.
    GamePlayManager::Instance()->loadMap->LoadClassicMap = [](int n) {
        return LevelAssets(FolderSource(std::filesystem::temp_directory_path().string())).LoadClassic(n);
    };
    app::StartLevel(ModeGame::Classic, 59, TypeCharacter::Character1);
    // The level is asked for when the ship's 2 s fly-in lands.
    Run(2.5f);
    ASSERT_TRUE(Shown("levelerror/card/back"));
    engine::GameObject* message = engine::EventSystem::FindElement("levelerror/card/message");
    ASSERT_NE(message, nullptr);
    // Only the map's name is looked for, so the rest of the message can be reworded freely.
    EXPECT_NE(message->GetComponent<engine::Text>()->text().find("Maps/Map59"), std::string::npos);
    Picture("level_error");
    Events().Click("levelerror/card/back");
    Run(0.1f);
    // Back where the level was chosen, to choose another.
    EXPECT_EQ(GameManager::_sceneActivate, StateScene::SELECTLEVEL);
    EXPECT_FALSE(Shown("levelerror"));
    // Leaving the error card must also leave time running at normal speed for the next level.
    EXPECT_EQ(engine_->time().timeScale(), 1.0f);
}

}  // namespace
