/*
 * Closes the panel first, then asks the engine to quit.
 */
#include "ui/PanelQuit.h"

#include "engine/Engine.h"

void PanelQuit::OnClickYes() {
    OnClickClose();
    engine().RequestQuit();
}
