#pragma once

#include <string>

#include "ui/PanelUI.h"

namespace engine {
class Text;
}

// Tells the player that the level they chose could not be loaded, with the file and the fault,
// and offers the way back. Only a failed level load opens it; the clear-field signal closes it.
class PanelLevelError : public PanelUI {
public:
    engine::Text* txtMessage = nullptr;

    PanelLevelError() { _state = StateGamePlay::PLAY; }

    void Show(const std::string& message);
};
