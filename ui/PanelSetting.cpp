/*
 * Connects the sound and music buttons to the shell's settings. A press passes true to the setter,
 * while OnEnable passes false, so opening the panel refreshes the buttons without counting as a
 * press.
 */
#include "ui/PanelSetting.h"

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/ui/Button.h"

void PanelSetting::Awake() {
    if (btnSound)
        btnSound->AddListener([this] {
            SoundManager::instance()->PlayAudioButton();
            GameManager::Instance->_settings.SetSound1(*btnSound, true);
        });
    if (btnMusic)
        btnMusic->AddListener([this] {
            SoundManager::instance()->PlayAudioButton();
            GameManager::Instance->_settings.SetMusic1(*btnMusic, true);
        });
}

void PanelSetting::OnEnable() {
    if (btnSound) GameManager::Instance->_settings.SetSound1(*btnSound, false);
    if (btnMusic) GameManager::Instance->_settings.SetMusic1(*btnMusic, false);
}
