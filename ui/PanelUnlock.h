#pragma once

#include <string>

#include "ui/PanelUI.h"

namespace engine {
class Text;
}

// Asks before a ship is bought: its price goes at once and cannot be taken back. Both buttons
// close it; yes then buys the ship shown (SelectLevelManager::OnClickUnlock).
class PanelUnlock : public PanelUI {
public:
    engine::Text* txtMessage = nullptr;

    void Show(const std::string& message);
    void OnClickYes();
    void OnClickNo() { OnClickClose(); }
};
