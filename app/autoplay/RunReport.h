#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// The format's version, the file's first field; raised when a field changes meaning or goes.
inline constexpr int kRunReportVersion = 1;

// How one level went for the bot.
struct LevelReport {
    std::string mode = "Classic";
    int level = 1;
    std::string asset;  // the level's own name
    std::string ship = "Character1";
    // The level reached its end (won or lost); false when the run was cut short.
    bool finished = false;
    bool won = false;
    // Game seconds from the ship's landing to the result panel.
    double seconds = 0.0;
    int score = 0;
    int coins = 0;
    int deaths = 0;
    int revives = 0;
    int64_t shotsFired = 0;
    int64_t shotsHit = 0;
    int peakShipBullets = 0;
    int peakEnemyBullets = 0;
    // Times the bot judged the field dangerous enough for the special shot.
    int specials = 0;
    // Why the level could not be played, when it could not.
    std::string error;
    // The game's state when the level ended (StateHash): runs of the same seed and plan give
    // the same, in every build.
    std::string stateHash;
};

struct RunReport {
    uint64_t seed = 1;
    std::vector<LevelReport> levels;

    nlohmann::ordered_json ToJson() const;
};

}  // namespace app
