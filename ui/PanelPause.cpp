/*
 * Ties the sound and music switches to the settings, passing true from a click and false when the
 * panel opens. Show and Hide extend the base versions and leave the time scale at 0 and 1.
 */
#include "ui/PanelPause.h"

#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"

void PanelPause::Awake() {
    if (btnSound)
        btnSound->AddListener([this] { GameManager::Instance->_settings.SetSound(*btnSound, true); });
    if (btnMusic)
        btnMusic->AddListener([this] { GameManager::Instance->_settings.SetMusic(*btnMusic, true); });
}

void PanelPause::Show() {
    PanelUI::Show();
    engine().time().SetTimeScale(0.0f);
    if (btnSound) GameManager::Instance->_settings.SetSound(*btnSound, false);
    if (btnMusic) GameManager::Instance->_settings.SetMusic(*btnMusic, false);
}

void PanelPause::Hide() {
    PanelUI::Hide();
    engine().time().SetTimeScale(1.0f);
}
