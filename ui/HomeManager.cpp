#include "ui/HomeManager.h"

#include <string>

#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/platform/Ads.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/EffectHome.h"
#include "ui/PanelUI.h"
#include "ui/SelectLevelData.h"

void HomeManager::OnEnable() {
    if (engine::Ads* ads = engine().ads()) ads->ShowBanner();
}

void HomeManager::Init() {
    const Root& root = GameManager::rootData;
    if (txtHiScoreChallenge) txtHiScoreChallenge->SetText(root.GetHighScoreChallenge());
    if (txtCurrentMapChallenge) {
        // A win selects the next level, but the save's current level follows only when the
        // strip presses it: until then the selection is the level PLAY leads to.
        std::string current = root.GetCurrentLevelChallenge();
        SelectLevelData* store = SelectLevelData::Instance;
        if (const SelectLevel::Level* selected = store ? store->Selected() : nullptr)
            current = "Current\n" + std::to_string(selected->Id);
        txtCurrentMapChallenge->SetText(current);
    }
    if (txtHiScoreInfinity) txtHiScoreInfinity->SetText(root.GetHighScoreInfinity());
    if (txtCoin && root.Info) txtCoin->SetText(std::to_string(root.Info->coin));
    if (effectHome) effectHome->Init();
}

void HomeManager::OnBack() {
    for (PanelUI* panel : {panelQuit, panelMore, panelSetting}) {
        if (panel && panel->gameObject().activeSelf()) {
            panel->OnClickClose();
            return;
        }
    }
    if (panelQuit) panelQuit->Show();
}
