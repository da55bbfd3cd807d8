#pragma once

#include "ui/PanelUI.h"

namespace engine {
class Button;
}

// The settings pop-up of the home screen: the sound and music switches. It is not a play
// panel: the clear-field signal leaves it alone, and its close button takes it off the screen.
class PanelSetting : public PanelUI {
public:
    engine::Button* btnSound = nullptr;
    engine::Button* btnMusic = nullptr;

protected:
    // Replaces the base's: binds the two switches instead of listening to the clear-field signal.
    void Awake() override;
    // Each time it opens: both pictures show the switches as they are.
    void OnEnable() override;
};
