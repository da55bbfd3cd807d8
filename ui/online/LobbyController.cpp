/*
 * Forwards the lobby's start request to the connection manager, if one exists.
 */
#include "ui/online/LobbyController.h"

#include "ui/online/GameSparkManager.h"

void LobbyController::StartGame() {
    if (GameSparkManager::Instance) GameSparkManager::Instance->StartNewRTSession(tempRTSessionInfo);
}
