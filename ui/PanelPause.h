#pragma once

#include "ui/PanelUI.h"

namespace engine {
class Button;
}

// The pause panel with its sound and music switches. It is closed only by its own buttons and by
// the play screen's panel switch, never by the clear-field signal.
class PanelPause : public PanelUI {
public:
    engine::Button* btnSound = nullptr;
    engine::Button* btnMusic = nullptr;

    void Show() override;
    void Hide() override;

protected:
    // Replaces the base's: binds the switches instead of listening to the clear-field signal.
    void Awake() override;
};
