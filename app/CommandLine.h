#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

// The options of the wingstorm binary. Parse never exits; it reports the first bad option.
struct CommandLine {
    // Bounds of the numbers, so that no value can make a run that never ends or that ends at
    // once by overflowing: a frame of more ticks than this would not answer a quit for seconds.
    static constexpr int kMaxSpeed = 64;
    // A year of game time, in seconds and in 1/60 s ticks.
    static constexpr double kMaxSeconds = 365.0 * 24 * 3600;
    static constexpr int64_t kMaxFrames = static_cast<int64_t>(kMaxSeconds) * 60;

    std::string dataDir;
    std::string assetsDir;
    bool checkAssets = false;
    bool headless = false;
    bool noRender = false;
    std::optional<uint64_t> seed;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::string screenshot;
    std::string execFile;
    bool autoplay = false;
    int speed = 1;
    std::optional<int> level;
    // --levels A-B: the bot plays classic levels A to B in one run.
    std::optional<std::pair<int, int>> levels;
    std::string mode;
    std::optional<int> ship;
    std::string recordFile;
    std::string replayFile;
    std::string reportFile;
    std::string dumpFile;  // the state dump written when the run ends
    bool help = false;

    // The number of ticks to run before quitting, if the run is bounded.
    std::optional<int64_t> TickLimit(double tickSeconds) const;

    static std::string Usage();
};

struct ParseResult {
    CommandLine options;
    std::string error;  // empty when the arguments were good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);

}  // namespace app
