#include "ui/DesktopKeys.h"

#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "level/GamePlayManager.h"
#include "ui/HomeManager.h"
#include "ui/PanelUI.h"
#include "ui/SelectLevelManager.h"
#include "ui/online/OnlineScreens.h"

#include <vector>

void DesktopKeys::Update() {
    const engine::Input& input = engine().input();
    const bool back = input.WasPressed(engine::Action::Back);
    const bool pause = input.WasPressed(engine::Action::Pause);
    if (!back && !pause) return;
    // The online pop-ups stand over any screen: back closes them before it means anything else.
    if (back)
        if (OnlineScreens* online = OnlineScreens::Instance(); online && online->CloseOpen()) return;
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
    for (PanelUI* panel : play->panelsGamePlay)
        if (panel->_state == StateGamePlay::PAUSE) pausePanel = panel;
    if (!pausePanel) return;
    // Any other panel open on the play screen (a result, the continue offer, a level that could
    // not be loaded) has the player's attention: the keys leave it alone.
    std::vector<PanelUI*> open;
    engine().scene().FindObjectsOfType(open, /*includeInactive=*/false);
    for (PanelUI* panel : open)
        if (panel != pausePanel && panel->gameObject().activeInHierarchy()) return;
    if (pausePanel->gameObject().activeSelf())
        pausePanel->OnClickResume();
    else
        play->OnClickPause();
}
