/*
 * Runs CheckAssets on a temporary copy of the real assets, breaks files in it step by step and
 * checks that the faults name them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/AssetCheck.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(AssetCheckTest, ListsOneLinePerFaultNamingTheFile) {
    ws_test::TempFolder folder;
    const fs::path root = folder.path();
    fs::copy(WS_ASSETS_DIR, root, fs::copy_options::recursive);
    // Broken JSON here, but well-formed JSON with a bad enemy name below. The temporary streams
    // close at the end of their statements, so CheckAssets reads complete files.
    std::ofstream(root / "physics/layers.json") << "{ \"version\": 1, \"layers\": [";
    std::ofstream(root / "Maps/Map2.json") << R"({"version": 1, "Waves": [{"TypeEnemy": "enemy99"}]})";

    std::vector<std::string> faults;
    auto mentions = [&](const std::string& text) {
        for (const std::string& f : faults)
            if (f.find(text) != std::string::npos) return true;
        return false;
    };
    faults = app::CheckAssets(root.string());
    EXPECT_TRUE(mentions("layers.json"));
    EXPECT_TRUE(mentions("Maps/Map2.json"));
    EXPECT_FALSE(mentions("Maps/Map1.json")) << "a good level gives no line";

    // Shows that the guns file raised nothing before it was broken, so the later match comes from
    // the change.
    EXPECT_FALSE(mentions("guns.json"));
    std::ofstream(root / "player/guns.json") << "{}";
    std::ofstream(root / "player/ship.json") << "[]";
    faults = app::CheckAssets(root.string());
    EXPECT_TRUE(mentions("player/guns.json"));
    EXPECT_TRUE(mentions("player/ship.json"));

    std::ofstream(root / "paths/broken.json") << R"({"version": 1, "paths": [{"name": "X", "start": [0, 0], "points": []}]})";
    faults = app::CheckAssets(root.string());
    EXPECT_TRUE(mentions("broken.json"));
}

}  // namespace
