#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Scene;
}

class ChatManager;
class GameSparkManager;
class LobbyController;
class PanelPvP;
class PanelUI;

// The online pop-ups any screen can open, the PvP lobby and the leaderboard, on a canvas of their
// own over the screens, with the connection manager. Widget paths: docs/online.md.
class OnlineScreens : public engine::Component {
public:
    // Over the screens' canvases, under the notices and the console.
    static constexpr int kSortingOrder = 50;
    static constexpr int kLeaderboardRows = 10;

    PanelUI* lobby = nullptr;
    LobbyController* lobbyController = nullptr;
    PanelUI* leaderboard = nullptr;
    PanelPvP* panelPvP = nullptr;
    GameSparkManager* manager = nullptr;

    // The one in the scene; null when the scene has none (tests that build a screen alone).
    static OnlineScreens* Instance() { return instance_; }

    // Builds the canvas at the top level of the scene. matchChat is the chat the connection
    // manager hides until a match shows it (the play screen's overlay), or null.
    static OnlineScreens& Build(engine::Scene& scene, ChatManager* matchChat);

    // The button click cue, then the panel.
    void OpenLobby();
    void OpenLeaderboard();
    // Closes whichever of the two is open, as its BACK does; false when neither is.
    bool CloseOpen();

    ~OnlineScreens() override;

protected:
    void Awake() override { instance_ = this; }

private:
    static inline OnlineScreens* instance_ = nullptr;
};
