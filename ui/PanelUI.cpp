#include "ui/PanelUI.h"

#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"

void PanelUI::Awake() {
    if (_state == StateGamePlay::NONE) return;
    GameManager::hideObject.AddListener([this](int) { Hide(); });
}

void PanelUI::Show() {
    engine().time().SetTimeScale(0.0f);
    gameObject().SetActive(true);
    if (_state != StateGamePlay::NONE) GameManager::audioSetting.Raise(false);
}

void PanelUI::Hide() {
    engine().time().SetTimeScale(1.0f);
    if (_state == StateGamePlay::NONE) return;
    GameManager::audioSetting.Raise(true);
    gameObject().SetActive(false);
}
