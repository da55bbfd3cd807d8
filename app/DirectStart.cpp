#include "app/DirectStart.h"

#include "core/GameManager.h"
#include "level/GamePlayManager.h"
#include "level/MoveBackground.h"
#include "player/PlayerController.h"
#include "ui/SelectLevelData.h"
#include "ui/SelectLevelManager.h"

namespace app {

namespace {

// The world a classic level belongs to, from the progress store's own grouping.
int WorldOf(int level) {
    SelectLevelData* store = SelectLevelData::Instance;
    if (!store) return 1;
    if (!store->root) store->Load();
    for (const SelectLevel::Map& map : store->root->Maps)
        for (const SelectLevel::Level& l : map.Level)
            if (l.Id == level) return map.Id;
    return 1;
}

}  // namespace

void StartLevel(ModeGame mode, int level, TypeCharacter ship) {
    GameManager& shell = *GameManager::Instance;
    shell._modeGame = mode;
    SelectLevelManager::typeCharacter = ship;
    GamePlayManager* play = GamePlayManager::Instance();
    if (mode == ModeGame::Classic) {
        const int world = WorldOf(level);
        if (SelectLevelData* store = SelectLevelData::Instance) {
            store->root->SelectLevel(world, level, {});
            store->level = store->GetLevel(world, level);
        }
        GameManager::rootData.Challenge.value().current_level = level;
        if (play->background) play->background->Init(world);
    } else if (play->background) {
        play->background->Init();
    }
    SelectLevelManager::isSelect = true;
    // As the play button does: the screen first, then the ship, whose fly-in starts the level
    // once it lands.
    shell.ChangeScene(StateScene::GAMEPLAY);
    PlayerController::instance()->Init(ship);
}

}  // namespace app
