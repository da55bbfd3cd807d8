/*
 * Holds the behaviour shared by the pop-ups: Show and Hide stop and restart game time, and the
 * button handlers play the click cue, change the screen or mode, or open another panel. Time scale
 * is global, so one Hide restarts the game whichever panel stopped it. Handlers given a panel
 * change the screen first and hide the panel last.
 */
#include "ui/PanelUI.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/RunScope.h"
#include "engine/Engine.h"
#include "core/SoundManager.h"
#include "level/GamePlayManager.h"
#include "level/LoadMap.h"
#include "level/MoveBackground.h"
#include "player/PlayerController.h"
#include "ui/SelectLevelData.h"
#include "ui/SelectLevelManager.h"
#include "engine/platform/Browser.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

void PanelUI::Awake() {
    if (_state == StateGamePlay::NONE) return;
    // Hide is virtual, so the signal runs a subclass's own version where there is one.
    GameManager::hideObject.AddListener([this](int) { Hide(); });
}

void PanelUI::Show() {
    engine().time().SetTimeScale(0.0f);
    gameObject().SetActive(true);
    if (_state != StateGamePlay::NONE) GameManager::audioSetting.Raise(false);
}

void PanelUI::Hide() {
    // Comes before the NONE test because Show stops time for NONE panels too; returning first
    // would leave the game frozen behind them.
    engine().time().SetTimeScale(1.0f);
    if (_state == StateGamePlay::NONE) return;
    GameManager::audioSetting.Raise(true);
    gameObject().SetActive(false);
}

void PanelUI::OnClickHome(PanelUI* panel) {
    SoundManager::instance()->PlayAudioButton();
    GameManager::Instance->ChangeScene(StateScene::HOME);
    if (panel) panel->Hide();
}

void PanelUI::OnClickLevel(PanelUI* panel) {
    SoundManager::instance()->PlayAudioButton();
    GameManager::Instance->ChangeScene(StateScene::SELECTLEVEL);
    if (panel) panel->Hide();
}

void PanelUI::OnClickRestart(PanelUI* panel) {
    GameManager::Instance->ChangeScene(StateScene::GAMEPLAY);
    PlayerController::instance()->Init();
    // Copied into the delayed call, so the load uses the mode at the time of the press even if the
    // mode changes during the wait.
    const bool classic = GameManager::Instance->_modeGame == ModeGame::Classic;
    // Scheduled in the run the screen change has just begun, so leaving within the 2 s cancels
    // it.
    RunScope::After(kRestartLevelSeconds, [classic] {
        GamePlayManager::Instance()->loadMap->Init(classic ? -1 : 1);
    });
    if (panel) panel->Hide();
}

void PanelUI::OnClickPlay() {
    SoundManager::instance()->PlayAudioButton();
    Play();
}

void PanelUI::Play() {
    SelectLevelManager::isSelect = true;
    GameManager& shell = *GameManager::Instance;
    // The ground is set before the screen changes. Classic takes the world stored as CurrentMap
    // and leaves the background alone while no progress is loaded; other modes use the Init
    // without a world.
    if (MoveBackground* background = GamePlayManager::Instance()->background) {
        if (shell._modeGame != ModeGame::Classic)
            background->Init();
        else if (SelectLevelData::Instance && SelectLevelData::Instance->root)
            background->Init(SelectLevelData::Instance->root->CurrentMap);
    }
    // The ship's set-up is handed to ChangeScene as a callback, where OnClickRestart calls Init
    // itself after the change.
    shell.ChangeScene(StateScene::GAMEPLAY,
                      [] { PlayerController::instance()->Init(SelectLevelManager::typeCharacter); });
}

void PanelUI::OnClickResume() {
    SoundManager::instance()->PlayAudioButton();
    Hide();
}

void PanelUI::OnClickSelectMode(ModeGame mode) {
    SoundManager::instance()->PlayAudioButton();
    GameManager::Instance->ChangeModeGame(mode);
}

void PanelUI::OnClickSetting(PanelUI& panelSetting) {
    SoundManager::instance()->PlayAudioButton();
    panelSetting.Show();
}

void PanelUI::OnClickClose() {
    SoundManager::instance()->PlayAudioButton();
    Hide();
    gameObject().SetActive(false);
}

void PanelUI::OnClickMore() {
    SoundManager::instance()->PlayAudioButton();
    engine::Browser::OpenStorePage(engine::PlatformInfo::ApplicationId());
}

void PanelUI::OnClickRate() { OnClickMore(); }

std::string PanelUI::Format(const std::string& format, int value) {
    std::string text = format;
    // Only the first marker is replaced, and a format without one comes back unchanged: "COIN:
    // {0}" with 7 gives "COIN: 7".
    size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(value));
    return text;
}

// `format` is taken by value so that the coroutine keeps its own copy across the waits; `text` is
// a plain pointer and must outlive the count.
engine::Routine PanelUI::CountValue(int min, int max, engine::Text* text, std::string format) {
    const float step = static_cast<float>(max) / 10.0f;
    float value = static_cast<float>(min);
    while (value < static_cast<float>(max)) {
        // The clamp makes the last text exactly max despite rounding in the sums. From 0 to 25 the
        // step is 2.5 and the texts run 2, 5, 7, 10 and so on up to 25.
        value = std::min(value + step, static_cast<float>(max));
        co_await engine::WaitRealSeconds(kCountStepSeconds);
        if (text) text->SetText(Format(format, static_cast<int>(value)));
    }
}
