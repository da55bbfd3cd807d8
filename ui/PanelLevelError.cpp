/*
 * Puts the message into the text before the base Show opens the panel.
 */
#include "ui/PanelLevelError.h"

#include "engine/ui/Text.h"

void PanelLevelError::Show(const std::string& message) {
    if (txtMessage) txtMessage->SetText(message);
    PanelUI::Show();
}
