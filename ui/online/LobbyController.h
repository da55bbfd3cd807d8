#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "ui/online/RTSessionInfo.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The PvP lobby: the player's name, the buttons that look for a match and start it, and what is
// known of the match. Its start button hands the session it holds (empty: no match service
// fills it) to the connection manager.
class LobbyController : public engine::Component {
public:
    struct PendingMatchPlayer {
        engine::Vector2 location;
        std::string playerId;
        int skill = 0;
    };

    // A match the service has found and not started yet.
    struct PendingMatchDetails {
        std::string pendingMatchID;
        std::string matchShortCode;
        int skill = 0;
        std::vector<PendingMatchPlayer> pendingMatchPlayers;

        void Print() const {}
    };

    engine::Text* displayName = nullptr;
    engine::Button* btnStartGame = nullptr;
    engine::Button* btnMatch = nullptr;
    engine::Text* matchDetails = nullptr;

    void StartGame();

protected:
    void Start() override {}

private:
    RTSessionInfo tempRTSessionInfo;
};
