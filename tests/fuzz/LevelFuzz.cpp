// A level asset: read, then validated as --check-assets and a level start do.
#include "level/LevelAssets.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DataMap map;
    try {
        map = LevelAssets::Parse(fuzz::Text(data, size), "Maps/Map1.json");
    } catch (const LevelAssetError&) {
        return 0;
    }
    fuzz::Require(map.lsDataInfoEnemy.size() == static_cast<size_t>(kEnemyKinds), "a tuning entry per kind");
    for (const WaveData& wave : map.Waves)
        fuzz::Require(wave.CountEnemy >= 0 && wave.CountEnemy <= LevelAssets::kMaxCountEnemy,
                      "a wave's count within its limit");
    // Fixed answers stand in for the game's data: two path names are known, only boss1 has a
    // template, and only boss2 brings minions. An input can therefore reach both the known and the
    // unknown case of each lookup.
    LevelCatalog catalog;
    catalog.isPathKnown = [](std::string_view name) { return name == "SpiralIn" || name == "LoopLeft"; };
    catalog.hasBossTemplate = [](TypeBoss kind) { return kind == TypeBoss::boss1; };
    catalog.bossMinions = [](TypeBoss kind) {
        return kind == TypeBoss::boss2 ? std::vector<TypeEnemy>{TypeEnemy::enemy5} : std::vector<TypeEnemy>{};
    };
    // Runs outside the try, so an exception thrown while validating would escape and count as a
    // finding.
    ValidateLevel(map, "Maps/Map1.json", catalog);
    return 0;
}
