#pragma once

#include <functional>
#include <string>
#include <vector>

// The per-level progress of the six worlds, as stored in "Map.xml".
namespace SelectLevel {

struct Level {
    int Id = 0;
    bool IsOpen = false;  // the selected level, whose button pulses
    bool Enable = false;  // unlocked
    int Stars = 0;
    int Score = 0;
    // Set at run time by the level's button; selects (true) or unselects (false) it. Not stored.
    std::function<void(bool)> SetOpen;
};

struct Map {
    int Id = 0;
    std::string Name;
    std::vector<SelectLevel::Level> Level;
};

struct Root {
    std::vector<Map> Maps;
    int CurrentMap = 0;
    int CurrentLevel = 0;

    // Makes a level the selected one; the callback gets the high-score text of the save data.
    void SelectLevel(int map, int level, const std::function<void(const std::string&)>& callback);

    // The content of a first launch: six worlds, only level 1 unlocked and selected.
    static Root DefaultContent();
};

struct World {
    const char* name;
    int firstLevel;
    int lastLevel;
};
inline constexpr World kWorlds[] = {
    {"FOREST", 1, 7},      {"JUNGLE", 8, 17},    {"SKY ISLAND", 18, 27},
    {"DESERT", 28, 37},    {"ICE WORLD", 38, 47}, {"DESERT ISLAND", 48, 60},
};
inline constexpr int kWorldCount = 6;

}  // namespace SelectLevel
