#pragma once

#include "ui/PanelUI.h"

// Asked by the back key on the home screen: leave the game or stay.
class PanelQuit : public PanelUI {
public:
    // Closes the panel and ends the application, which saves as on any quit.
    void OnClickYes();
    void OnClickNo() { OnClickClose(); }
};
