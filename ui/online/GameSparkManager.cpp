/*
 * Publishes one component as the global entry point to the match service and reports the calls it
 * receives to the engine log. Awake reads the panel, button and chat pointers, so they must be set
 * before it runs. The two player callbacks then keep disconect in step with the latest peer event.
 */
#include "ui/online/GameSparkManager.h"

#include "engine/math/Vector.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "ui/online/ChatManager.h"

GameSparkManager::~GameSparkManager() {
    // If a newer manager has replaced Instance, destroying the older one must leave that pointer
    // alone.
    if (Instance == this) Instance = nullptr;
}

void GameSparkManager::Awake() {
    Instance = this;
    if (goInfo) goInfo->SetActive(false);
    for (engine::Button* login : {btnLogin, btnLogin1})
        if (login) login->AddListener([this] { CallFBLogin(); });
    // Unlike goInfo, the chat is hidden by scale, which leaves its object's active flag as it was.
    if (chatManager) chatManager->transform().SetLocalScale(engine::Vector3::Zero());
}

void GameSparkManager::CallFBLogin() {}

void GameSparkManager::OnHideGame(bool isGameShown) {
    engine::Log::Info(std::string("Is game shown: ") + (isGameShown ? "True" : "False"), &gameObject());
}

void GameSparkManager::GetTokenUser(const std::any&) {}

void GameSparkManager::FindPlayers() { engine::Log::Info("GSM| Attempting Matchmaking...", &gameObject()); }

void GameSparkManager::StartNewRTSession(const RTSessionInfo&) {}

void GameSparkManager::OnPlayerConnectedToGame(int peerId) {
    disconect = false;
    engine::Log::Info("GSM| Player " + std::to_string(peerId) + " Connected", &gameObject());
}

void GameSparkManager::OnPlayerDisconnected(int peerId) {
    disconect = true;
    engine::Log::Info("GSM| Player " + std::to_string(peerId) + " Disconnected", &gameObject());
}

void GameSparkManager::OnRTReady(bool isReady) {
    if (isReady) engine::Log::Info("GSM| RT Session Connected...", &gameObject());
}

void GameSparkManager::SendLevelBullet(int) {}
