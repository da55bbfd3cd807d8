#include "app/DirectStart.h"

#include "core/GameManager.h"
#include "ui/PanelUI.h"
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
    if (mode == ModeGame::Classic) {
        const int world = WorldOf(level);
        if (SelectLevelData* store = SelectLevelData::Instance) {
            store->root->SelectLevel(world, level, {});
            store->level = store->GetLevel(world, level);
        }
        GameManager::rootData.Challenge.value().current_level = level;
    }
    // As the play button does: the screen, then the ship, whose fly-in starts the level once it
    // lands.
    PanelUI::Play();
}

}  // namespace app
