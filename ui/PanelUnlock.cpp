/*
 * Sets the question before the base shows the panel; yes closes it, then buys through the manager
 * if one exists.
 */
#include "ui/PanelUnlock.h"

#include "engine/ui/Text.h"
#include "ui/SelectLevelManager.h"

void PanelUnlock::Show(const std::string& message) {
    if (txtMessage) txtMessage->SetText(message);
    PanelUI::Show();
}

void PanelUnlock::OnClickYes() {
    OnClickClose();
    if (SelectLevelManager::Instance) SelectLevelManager::Instance->OnClickUnlock();
}
