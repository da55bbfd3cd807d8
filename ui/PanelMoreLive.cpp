/*
 * Decides what follows the loss of the ship. Outside Classic, enabling the panel hides it again
 * and leads on to the defeat panel; in Classic it waits for a button. The video and coin handlers
 * both end in HoiSinh, which closes the panels and starts the revival, while skipping goes to
 * ShowPanelDefeat.
 */
#include "ui/PanelMoreLive.h"

#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/platform/Ads.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "level/GamePlayManager.h"
#include "player/PlayerController.h"
#include "ui/PanelDeafeated.h"

void PanelMoreLive::_Time(float value) {
    // The cast drops the fraction, so 5.9 is shown as 5, while the field keeps the full value.
    if (txtTime) txtTime->SetText(std::to_string(static_cast<int>(value)));
    time = value;
}

void PanelMoreLive::Start() {
    // Gives the defeat panel a way to close this offer; HoiSinh calls it before reviving.
    if (panelDeafeated) panelDeafeated->callback = [this] { Hide(); };
}

void PanelMoreLive::OnEnable() {
    _Time(kShownTime);
    GamePlayManager::Instance()->playerDie = true;
    if (GameManager::Instance->_modeGame != ModeGame::Classic) {
        Hide();
        ShowPanelDefeat();
        return;
    }
    if (btnShowVideo) btnShowVideo->SetInteractable(engine().ads()->IsRewardedVideoReady());
}

void PanelMoreLive::ShowPanelDefeat() {
    if (!panelDeafeated) return;
    // The ad callback may run later, so it captures the defeat panel itself and does not depend on
    // this object.
    PanelDeafeated* defeat = panelDeafeated;
    if (engine::PlatformInfo::IsAndroid())
        engine().ads()->ShowInterstitial([defeat] { defeat->Show(); });
    else
        defeat->Show();
}

void PanelMoreLive::OnClickWatchVideo() {
    if (engine::PlatformInfo::IsAndroid())
        engine().ads()->ShowRewardedVideo([this](bool completed) { HoiSinh(completed); });
    else
        HoiSinh(true);
}

void PanelMoreLive::HoiSinh(bool completed) {
    // A video that was not completed changes nothing here, so the offer stays as it was.
    if (!completed) return;
    if (panelDeafeated) {
        if (panelDeafeated->callback) panelDeafeated->callback();
        panelDeafeated->Hide();
    }
    PlayerController::instance()->InitRevive();
}

void PanelMoreLive::OnClickSkip() {
    Hide();
    ShowPanelDefeat();
}

void PanelMoreLive::OnClickUseCoin(engine::Text*) { HoiSinh(true); }

bool PanelMoreLive::CheckCoin(int amount) const {
    return GameManager::rootData.Info.value().coin >= amount;
}
