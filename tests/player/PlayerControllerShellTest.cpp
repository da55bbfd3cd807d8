/*
 * Runs the ship inside the complete main scene, to check how it reacts when the shell changes
 * screens. Leaving the play screen resets it, entering from level select only hides its bodies,
 * and the first landing after a level was chosen starts that level. Tests switch screens with
 * ChangeScene, start the ship with Init and count ticks to the landing. The chosen-level flag and
 * the log setting are shared by the whole program, so both SetUp and TearDown set them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/MainScene.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "level/GamePlayManager.h"
#include "level/Item.h"
#include "level/LoadMap.h"
#include "player/Character.h"
#include "player/PlayerController.h"
#include "player/ShipTemplate.h"
#include "tests/engine/platform/TempFolder.h"
#include "ui/SelectLevelData.h"
#include "ui/SelectLevelManager.h"

namespace {

// The whole main scene, with the ship on the play screen, switched the way the buttons do.
class PlayerControllerShellTest : public testing::Test {
protected:
    // Declared before the engine, so the folder is still there when the engine is destroyed.
    ws_test::TempFolder data;
    // Held by pointer so that SetUp can point the data folder at the temporary one before the
    // engine is made.
    std::unique_ptr<engine::Engine> engine_;
    GameManager* shell = nullptr;
    GamePlayManager* play = nullptr;
    PlayerController* ship = nullptr;

    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::DataFolder::Init(data.path());
        SelectLevelManager::isSelect = false;
        engine_ = std::make_unique<engine::Engine>();
        app::RegisterGameScenes(*engine_);
        engine_->LoadScene("Main");
        engine_->Tick();
        // The shell and the play screen are made by the scene, so they are read only after it has
        // been loaded and ticked once.
        shell = GameManager::Instance;
        play = GamePlayManager::Instance();
        std::vector<PlayerController*> found;
        // Inactive objects are searched too, because the ship may sit on a screen that is hidden
        // at the start.
        engine_->scene().FindObjectsOfType(found, /*includeInactive=*/true);
        if (found.empty())
            found.push_back(engine_->scene()
                                .Instantiate(ShipTemplate::Ship(), &play->gameObject().transform())
                                .GetComponent<PlayerController>());
        ship = found.front();
    }
    void TearDown() override {
        engine_.reset();
        SelectLevelManager::isSelect = false;
        engine::Log::SetQuiet(false);
    }

    static int Ticks(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }
    void Run(int ticks) {
        for (int i = 0; i < ticks; ++i) engine_->Tick();
    }
    // The play button: the screen first, then the ship with the chosen character.
    void Play(TypeCharacter t) {
        // The order matters: entering the play screen hides every body, and Init then shows the
        // chosen one. The other way round, the ship would be left invisible.
        shell->ChangeScene(StateScene::GAMEPLAY);
        ship->Init(t);
    }
    bool AnyBodyShown() const {
        for (Character* body : ship->characters)
            if (body->gameObject().activeSelf()) return true;
        return false;
    }
};

TEST_F(PlayerControllerShellTest, LeavingThePlayScreenForHomeResetsTheShipFully) {
    Play(TypeCharacter::Character3);
    // Waits until the start shield has run out, so that finding it up again later proves a reset.
    Run(Ticks(PlayerController::kStartShieldSeconds + 0.5f));
    ASSERT_TRUE(ship->_init);
    // Two upgrades and a move take the gun level and the place away from their start values, which
    // would otherwise hide a missing reset.
    ShipBonusHooks::Upgrade();
    ShipBonusHooks::Upgrade();
    ship->transform().SetPosition({2.0f, 3.0f, 0.0f});

    shell->ChangeScene(StateScene::HOME);
    // Everything here is checked before another tick, so the reset must happen within ChangeScene
    // itself.
    EXPECT_EQ(ship->_countBullet, 1);
    EXPECT_FALSE(ship->_init);
    EXPECT_FALSE(PlayerController::_isAttack);
    EXPECT_TRUE(ship->_shield);
    EXPECT_FLOAT_EQ(ship->_timeEffectShield, PlayerController::kStartShieldSeconds);
    EXPECT_EQ(ship->transform().position(), (engine::Vector3{0.0f, PlayerController::kFlyInStartY, 0.0f}));
    EXPECT_FALSE(AnyBodyShown());
    // The fly-in that reset started ends off the play screen and hands nothing over.
    Run(Ticks(PlayerController::kFlyInSeconds + 0.5f));
    EXPECT_FALSE(ship->_init);
    EXPECT_FALSE(PlayerController::_isAttack);
}

TEST_F(PlayerControllerShellTest, EnteringFromLevelSelectOnlyHidesTheBodiesUntilThePlayButton) {
    Play(TypeCharacter::Character1);
    Run(Ticks(PlayerController::kFlyInSeconds));
    ShipBonusHooks::Upgrade();
    // A screen change that is not from the play screen leaves everything else as it was.
    shell->ChangeScene(StateScene::SELECTLEVEL);
    ASSERT_EQ(ship->_countBullet, 1) << "leaving the play screen resets";
    // Raises the level to 2 after the reset, so a second reset on entering the play screen would
    // show as 1.
    ShipBonusHooks::Upgrade();
    shell->ChangeScene(StateScene::GAMEPLAY);
    EXPECT_FALSE(AnyBodyShown());
    EXPECT_EQ(ship->_countBullet, 2);
    // Character2 is the body at index 1. Unlike the screen change, Init does put the gun level
    // back to 1.
    ship->Init(TypeCharacter::Character2);
    EXPECT_TRUE(ship->characters[1]->gameObject().activeSelf());
    EXPECT_EQ(ship->_countBullet, 1);
}

TEST_F(PlayerControllerShellTest, TheFirstFlyInOfAChosenLevelStartsItAndSilencesTheEngineLoop) {
    struct Case {
        const char* name;
        ModeGame mode;
        int expected;
    };
    const Case cases[] = {{"classic plays the chosen level", ModeGame::Classic, 3},
                          {"endless starts from its first level", ModeGame::Endless, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Going home first resets the ship, so the second case does not start from the landed ship
        // of the first.
        shell->ChangeScene(StateScene::HOME);
        shell->_modeGame = c.mode;
        // Both modes are given level 3, so endless has to ignore the choice to arrive at 1.
        SelectLevelData::Instance->root->CurrentLevel = 3;
        // Zero marks that no level has started, as neither case expects it.
        play->loadMap->_idMap = 0;
        SelectLevelManager::isSelect = true;
        Play(TypeCharacter::Character1);
        ASSERT_TRUE(SoundManager::instance()->SoundPlayer->isPlaying());
        // Stops one tick short of the landing: with 2 s of fly-in that is tick 119, and tick 120
        // must start the level.
        Run(Ticks(PlayerController::kFlyInSeconds) - 1);
        EXPECT_EQ(play->loadMap->_idMap, 0);
        Run(1);
        EXPECT_EQ(play->loadMap->_idMap, c.expected);
        // Starting the level uses up the flag, which is why the restart below leaves the level
        // alone.
        EXPECT_FALSE(SelectLevelManager::isSelect);
        EXPECT_FALSE(SoundManager::instance()->SoundPlayer->isPlaying());

        // A restart flies in again without starting the level a second time.
        play->loadMap->_idMap = 0;
        // Init without a character flies the ship in again, and _idMap staying 0 after the full
        // fly-in shows that no level was started.
        ship->Init();
        Run(Ticks(PlayerController::kFlyInSeconds));
        EXPECT_EQ(play->loadMap->_idMap, 0);
    }
}

}  // namespace
