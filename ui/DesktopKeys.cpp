#include "ui/DesktopKeys.h"

#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "level/GamePlayManager.h"
#include "ui/HomeManager.h"
#include "ui/PanelUI.h"
#include "ui/SelectLevelManager.h"

void DesktopKeys::Update() {
    const engine::Input& input = engine().input();
    const bool back = input.WasPressed(engine::Action::Back);
    const bool pause = input.WasPressed(engine::Action::Pause);
    if (!back && !pause) return;
    switch (GameManager::_sceneActivate) {
        case StateScene::GAMEPLAY:
            TogglePause();
            break;
        case StateScene::SELECTLEVEL:
            if (back && select) select->OnBack();
            break;
        case StateScene::HOME:
            if (back && home) home->OnBack();
            break;
    }
}

void DesktopKeys::TogglePause() {
    if (!play) return;
    PanelUI* pausePanel = nullptr;
    for (PanelUI* panel : play->panelsGamePlay) {
        if (panel->_state == StateGamePlay::PAUSE) pausePanel = panel;
        else if (panel->gameObject().activeSelf()) return;  // a result panel has the player's attention
    }
    if (!pausePanel) return;
    if (pausePanel->gameObject().activeSelf())
        pausePanel->OnClickResume();
    else
        play->OnClickPause();
}
