/*
 * Builds the first-launch progress from the kWorlds table and records which level is selected,
 * copying that level's stored score into the global save data before the callback receives the
 * high-score text.
 */
#include "ui/SelectLevelRecords.h"

#include "core/GameManager.h"
#include "engine/platform/Log.h"

namespace SelectLevel {

Root Root::DefaultContent() {
    Root root;
    for (int w = 0; w < kWorldCount; ++w) {
        Map map;
        map.Id = w + 1;
        map.Name = kWorlds[w].name;
        for (int id = kWorlds[w].firstLevel; id <= kWorlds[w].lastLevel; ++id) {
            SelectLevel::Level level;
            level.Id = id;
            map.Level.push_back(level);
        }
        root.Maps.push_back(std::move(map));
    }
    root.Maps[0].Level[0].IsOpen = true;
    root.Maps[0].Level[0].Enable = true;
    root.CurrentMap = 1;
    root.CurrentLevel = 1;
    return root;
}

void Root::SelectLevel(int map, int level, const std::function<void(const std::string&)>& callback) {
    CurrentMap = map;
    CurrentLevel = level;
    engine::Log::Info(std::to_string(map) + "/" + std::to_string(level));
    if (map >= 1 && map <= static_cast<int>(Maps.size())) {
        // World numbers start at 1 while the vector starts at 0, so map 2 reads Maps[1]. Levels
        // are matched by Id, since level 8 sits at index 0 there.
        for (const SelectLevel::Level& l : Maps[static_cast<size_t>(map - 1)].Level)
            if (l.Id == level) GameManager::rootData.Challenge.value().high_score = l.Score;
    }
    if (callback) callback(GameManager::rootData.GetHighScoreChallenge());
}

}  // namespace SelectLevel
