#pragma once

#include <string>
#include <vector>

// What a real-time match session is: where its host is, how to join it and who plays in it. The
// match service that would fill it in does not exist yet; the lobby hands an empty one on.
class RTSessionInfo {
public:
    struct RTPlayer {
        std::string displayName;
        std::string id;
        int peerID = 0;
        bool isOnline = false;

        RTPlayer() = default;
        RTPlayer(std::string displayName, std::string id, int peerID)
            : displayName(std::move(displayName)), id(std::move(id)), peerID(peerID) {}
    };

    RTSessionInfo() = default;

    const std::string& GetHostURL() const { return hostURL; }
    const std::string& GetAccessToken() const { return acccessToken; }
    int GetPortID() const { return portID; }
    const std::string& GetMatchID() const { return matchID; }
    const std::vector<RTPlayer>& GetPlayerList() const { return playerList; }

private:
    std::string hostURL;
    std::string acccessToken;
    int portID = 0;
    std::string matchID;
    std::vector<RTPlayer> playerList;
};
