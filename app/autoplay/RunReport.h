#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// The format's version, the file's first field; raised when a field changes meaning or goes.
inline constexpr int kRunReportVersion = 1;

// How busy the field was, sampled every kPaceSampleSeconds of game time while the level ran:
// the enemies (bosses too) whose centre was on the visible field, and those of them in the band
// under the score and the pause button (not counting those the freezing shot holds there).
struct LevelPace {
    static constexpr double kPaceSampleSeconds = 0.5;
    // The visible field's top edge, and the depth of the band the heads-up display covers.
    static constexpr float kFieldTop = 7.5f;
    static constexpr float kHudBand = 1.2f;

    int samples = 0;
    int64_t enemySightings = 0;  // enemies on screen, summed over the samples
    int emptySamples = 0;        // samples with none
    int64_t bandSightings = 0;   // enemies in the band, summed over the samples
    // The longest one enemy stayed in the band, in samples one after another.
    int longestBandStay = 0;

    double EnemiesMean() const { return samples ? double(enemySightings) / samples : 0.0; }
    double EmptyShare() const { return samples ? double(emptySamples) / samples : 0.0; }
    // Of every enemy seen, the share seen in the band.
    double LongestBandSeconds() const { return longestBandStay * kPaceSampleSeconds; }
    double BandShare() const {
        return enemySightings ? double(bandSightings) / double(enemySightings) : 0.0;
    }
};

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
    LevelPace pace;
    // Why the level could not be played, when it could not.
    std::string error;
};

struct RunReport {
    uint64_t seed = 1;
    std::vector<LevelReport> levels;

    nlohmann::ordered_json ToJson() const;
};

}  // namespace app
