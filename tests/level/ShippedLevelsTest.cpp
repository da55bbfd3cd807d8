/*
 * Reads the level files the game ships and checks them as data, without running an engine. One
 * test passes every asset through the validator, using a catalog built from the path library and
 * the known boss kinds. The other loads the seven classic maps and the endless run into one list
 * and checks variety, enemy health, bosses, rising difficulty and the share of pickups. Position
 * in that list decides which rules apply, so the loading order matters.
 */
#include "level/LevelAssets.h"
#include "tests/level/PathLibraryFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

LevelCatalog ShippedCatalog() {
    std::set<std::string, std::less<>> names;
    for (const LibraryPath& path : ReadPathLibrary()) names.insert(path.name);
    LevelCatalog catalog;
    // Captures the set by copy, since the catalog outlives this function. The transparent
    // comparator lets a string_view be looked up without building a string.
    catalog.isPathKnown = [names](std::string_view name) { return names.count(name) > 0; };
    catalog.hasBossTemplate = [](TypeBoss kind) {
        return ToInt(kind) >= 0 && ToInt(kind) < kBossKinds;
    };
    return catalog;
}

enum class Shape { Path, Cell, Row, Boss };

// The order of the tests settles overlaps: a boss flag wins over the others, and a wave that both
// moves down and names a path counts as a row.
Shape ShapeOf(const WaveData& w) {
    if (w.IsBoss) return Shape::Boss;
    if (w.isMoveDown) return Shape::Row;
    return w.IsUsePath ? Shape::Path : Shape::Cell;
}

// Hit points the ship must shoot through, a rough measure of how hard a level is; a boss's count.
int HitPoints(const DataMap& map) {
    int total = 0;
    for (const WaveData& w : map.Waves) {
        if (w.IsBoss) {
            total += map.Boss.Health;
            continue;
        }
        // A row counts as five enemies whatever its CountEnemy says, so at health 3 it adds 15.
        int count = w.isMoveDown ? 5 : w.CountEnemy;
        total += count * map.lsDataInfoEnemy.at(static_cast<size_t>(w.TypeEnemy)).Health;
    }
    return total;
}

TEST(ShippedLevelsTest, EveryShippedAssetLoadsAndValidatesClean) {
    LevelAssets assets(FolderSource(WS_ASSETS_DIR));
    std::vector<std::string> all = assets.ListAll();
    // A few known names guard against an empty or partial listing, which could otherwise validate
    // without complaint.
    for (const char* id : {"Maps/Map1", "Maps/Map7", "MapsEndLess/1", "MapsEndLess/3"})
        EXPECT_NE(std::find(all.begin(), all.end(), id), all.end()) << id;
    EXPECT_EQ(CheckLevelAssets(assets, ShippedCatalog()), std::vector<std::string>{});
}

TEST(ShippedLevelsTest, TheFirstWorldAndTheEndlessRunAreFitToPlay) {
    LevelAssets assets(FolderSource(WS_ASSETS_DIR));
    // Indexes 0 to 6 hold Map1 to Map7 and the endless assets follow from 7. The checks on i below
    // depend on this.
    std::vector<std::pair<std::string, DataMap>> levels;
    for (int n = 1; n <= 7; ++n)
        levels.emplace_back("Map" + std::to_string(n), assets.LoadClassic(n));
    std::vector<LevelAsset> endless = assets.LoadEndless();
    ASSERT_GE(endless.size(), 3u);
    for (LevelAsset& e : endless) levels.emplace_back(e.identifier, e.map);

    int waves = 0, carriers = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& [name, map] = levels[i];
        SCOPED_TRACE(name);
        EXPECT_GE(map.Waves.size(), 6u);
        std::set<Shape> shapes;
        for (const WaveData& w : map.Waves) {
            shapes.insert(ShapeOf(w));
            // A boss wave counts as a shape but not towards the pickup share, and its enemy kind
            // is not looked at.
            if (w.IsBoss) continue;
            ++waves;
            carriers += !w.Items.empty();
            if (i < 7) {
                EXPECT_LE(w.TypeEnemy, ToInt(TypeEnemy::enemy8)) << "a kind of a later world";
            }
            int health = map.lsDataInfoEnemy.at(static_cast<size_t>(w.TypeEnemy)).Health;
            EXPECT_TRUE(health >= 2 && health <= 20) << health;
        }
        EXPECT_TRUE(shapes.count(Shape::Path) && shapes.count(Shape::Cell) &&
                    shapes.count(Shape::Row));
        bool endsWithBoss = map.Waves.back().IsBoss;
        // Map7 and every endless asset must end with a boss, while Map1 to Map6 may not contain
        // one at all.
        if (i >= 6) {
            EXPECT_TRUE(endsWithBoss);
            EXPECT_GE(map.Boss.Health, 300);
        } else {
            EXPECT_FALSE(shapes.count(Shape::Boss));
        }
        // Compares Map2 to Map7 with the map before. Endless assets are left out, as their order
        // promises no rise.
        if (i > 0 && i < 7) {
            EXPECT_GT(HitPoints(map), HitPoints(levels[i - 1].second)) << "no harder than before";
        }
    }
    EXPECT_EQ(levels[6].second.Boss.typeBoss, TypeBoss::boss1);
    // About one wave in three carries a pickup.
    EXPECT_GE(carriers * 4, waves);
    // Whole-number products keep the share between 1/4 and 2/5 without division: 60 waves allow 15
    // to 24 carriers.
    EXPECT_LE(carriers * 5, waves * 2);
}

}  // namespace
