#pragma once

#include <any>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class ChatManager;
class RTSessionInfo;

// The connection to the online match service, as far as it exists: the entry points the screens'
// buttons and a future service call, which write what happens to the log or do nothing. No
// service is contacted and nothing here opens a connection.
class GameSparkManager : public engine::Component {
public:
    // Set when the manager is created; cleared only when that manager is destroyed.
    static inline GameSparkManager* Instance = nullptr;

    engine::GameObject* goInfo = nullptr;  // the signed-in player's info, hidden until a login
    engine::Button* btnLogin = nullptr;
    engine::Button* btnLogin1 = nullptr;
    engine::Text* txtDisplayName = nullptr;
    ChatManager* chatManager = nullptr;
    std::string nameUser;
    bool disconect = false;  // a peer disconnected

    ~GameSparkManager() override;

    void CallFBLogin();
    // The game-visibility callback of the social network's layer.
    void OnHideGame(bool isGameShown);
    void GetTokenUser(const std::any& value);
    void FindPlayers();
    void StartNewRTSession(const RTSessionInfo& info);
    void OnPlayerConnectedToGame(int peerId);
    void OnPlayerDisconnected(int peerId);
    void OnRTReady(bool isReady);
    void SendLevelBullet(int level);

protected:
    // Hides the info panel, binds both login buttons and folds the chat away (scale 0).
    void Awake() override;
};
