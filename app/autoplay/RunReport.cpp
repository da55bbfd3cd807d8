/*
 * Turns a run's report into JSON for the report file. Keys come out in the order they are assigned
 * here, because the JSON type keeps insertion order.
 */
#include "app/autoplay/RunReport.h"

#include <cmath>

namespace app {

nlohmann::ordered_json RunReport::ToJson() const {
    nlohmann::ordered_json j;
    j["version"] = kRunReportVersion;
    j["seed"] = seed;
    // Set before the loop so that a run without levels still writes an empty array.
    j["levels"] = nlohmann::ordered_json::array();
    for (const LevelReport& l : levels) {
        nlohmann::ordered_json e;
        e["mode"] = l.mode;
        e["level"] = l.level;
        e["asset"] = l.asset;
        e["ship"] = l.ship;
        e["finished"] = l.finished;
        e["won"] = l.won;
        // Hundredths of a second: 12.3456 becomes 1234.56, rounds to 1235 and is written as 12.35.
        e["seconds"] = std::round(l.seconds * 100.0) / 100.0;
        e["score"] = l.score;
        e["coins"] = l.coins;
        e["deaths"] = l.deaths;
        e["revives"] = l.revives;
        e["shotsFired"] = l.shotsFired;
        e["shotsHit"] = l.shotsHit;
        e["peakShipBullets"] = l.peakShipBullets;
        e["peakEnemyBullets"] = l.peakEnemyBullets;
        e["specials"] = l.specials;
        const auto round3 = [](double v) { return std::round(v * 1000.0) / 1000.0; };
        e["pace"] = {{"samples", l.pace.samples},
                     {"enemiesMean", round3(l.pace.EnemiesMean())},
                     {"emptyShare", round3(l.pace.EmptyShare())},
                     {"hudBandShare", round3(l.pace.BandShare())},
                     {"hudBandLongestSeconds", l.pace.LongestBandSeconds()}};
        // The key is left out for a level without an error, so readers must test for it.
        if (!l.error.empty()) e["error"] = l.error;
        j["levels"].push_back(std::move(e));
    }
    return j;
}

}  // namespace app
