#include "ui/SelectLevelRecords.h"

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

}  // namespace SelectLevel
