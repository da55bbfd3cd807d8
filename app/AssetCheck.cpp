#include "app/AssetCheck.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "bosses/BossRegistry.h"
#include "engine/path/PathLibrary.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/resource/DataError.h"
#include "engine/resource/Resources.h"
#include "engine/skeleton/SkeletonLibrary.h"
#include "level/EnemyTemplates.h"
#include "level/LevelAssets.h"
#include "player/GunTables.h"
#include "player/BonusTables.h"
#include "player/PetTables.h"
#include "player/ShipTemplate.h"
#include "player/SuperTables.h"

namespace app {

std::vector<std::string> CheckAssets(const std::string& assetsDir, std::vector<std::string>* advice) {
    std::vector<std::string> faults;
    try {
        engine::LayerMatrix::Load(assetsDir + "/physics/layers.json");
    } catch (const std::exception& e) {
        faults.push_back(e.what());
    }
    engine::Resources resources(assetsDir);
    for (const engine::DataError& e : engine::PathLibrary::CheckFolder(resources, "paths"))
        faults.push_back(e.what());

    engine::PathLibrary paths;
    bool pathsLoaded = true;
    try {
        paths.LoadFolder(resources, "paths");
    } catch (const std::exception&) {
        pathsLoaded = false;  // already listed above
    }
    // The ship's own tuning and its gun tables.
    try {
        ShipTemplate::ReadTuning(resources.LoadJson(ShipTemplate::kTuningId),
                                 resources.FileOf(ShipTemplate::kTuningId, ".json"));
    } catch (const std::exception& e) {
        faults.push_back(e.what());
    }
    try {
        GunTables::Load(resources);
    } catch (const std::exception& e) {
        faults.push_back(e.what());
    }
    TuningCatalog assets;
    assets.isClip = [&resources](std::string_view id) { return resources.Exists(id, ".json"); };
    assets.isAsset = assets.isClip;
    try {
        BonusTables::Load(resources, assets);
    } catch (const std::exception& e) {
        faults.push_back(e.what());
    }
    try {
        PetTables::Load(resources, assets);
    } catch (const std::exception& e) {
        faults.push_back(e.what());
    }
    try {
        SuperTables::Load(resources, assets);
    } catch (const std::exception& e) {
        faults.push_back(e.what());
    }

    // The boss templates, each with the enemy kinds it calls in at the level's health.
    engine::SkeletonLibrary skeletons(assetsDir);
    std::vector<bool> bossFit(kBossKinds, false);
    std::vector<std::vector<TypeEnemy>> bossMinions(kBossKinds);
    for (int k = 0; k < kBossKinds; ++k) {
        const auto kind = static_cast<TypeBoss>(k);
        try {
            bossMinions[static_cast<size_t>(k)] = BossRegistry::Load(resources, skeletons, kind).minions;
            bossFit[static_cast<size_t>(k)] = true;
        } catch (const std::exception& e) {
            faults.push_back(e.what());
        }
    }

    // The enemy kinds' templates, their skeletons and the enemies' bullet templates.
    for (std::string& line : EnemyTemplates::Check(assetsDir)) faults.push_back(std::move(line));

    LevelCatalog catalog;
    catalog.isPathKnown = [&](std::string_view name) { return pathsLoaded && paths.Find(name) != nullptr; };
    catalog.hasBossTemplate = [&](TypeBoss kind) { return bossFit[static_cast<size_t>(ToInt(kind))]; };
    catalog.bossMinions = [&](TypeBoss kind) { return bossMinions[static_cast<size_t>(ToInt(kind))]; };
    LevelAssets levels(FolderSource(assetsDir));
    for (std::string& line : CheckLevelAssets(levels, catalog, advice)) faults.push_back(std::move(line));
    return faults;
}

}  // namespace app
