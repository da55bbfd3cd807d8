#pragma once

#include <memory>
#include <string>

#include "engine/render/Bitmap.h"

// One entry of a leaderboard as a row shows it. avatar is the player's profile picture once a
// row has downloaded it (null until then, and when there is none).
struct InfoLeaderboard {
    std::string displayName;
    std::shared_ptr<const engine::Bitmap> avatar;
    std::string fbID;  // the player's social-network id; empty when the player has none
    std::string id;
    bool isOnline = false;
    int score = 0;
    int rank = 0;
};
