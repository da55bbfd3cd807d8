#include "app/AssetCheck.h"

#include "bosses/BossLook.h"
#include "bosses/BossRegistry.h"
#include "core/SaveDataXml.h"
#include "core/SoundManager.h"
#include "enemies/EnemyArt.h"
#include "enemies/EnemyBulletArt.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/MusicFile.h"
#include "engine/audio/SoundFile.h"
#include "engine/path/PathLibrary.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/render/TextureLibrary.h"
#include "engine/resource/DataError.h"
#include "engine/resource/JsonPointer.h"
#include "engine/resource/Resources.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonLibrary.h"
#include "level/EnemyTemplates.h"
#include "level/LevelAssets.h"
#include "player/BonusTables.h"
#include "player/BonusTemplates.h"
#include "player/CharacterTemplates.h"
#include "player/GunTables.h"
#include "player/PetTables.h"
#include "player/PetTemplates.h"
#include "player/ShipTemplate.h"
#include "player/SuperTables.h"
#include "player/SuperTemplates.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <filesystem>
#include <optional>

namespace app {

namespace {

// Every picture a data file may name, registered the way the game registers it. A template
// whose data names pictures adds its art here, one line.
void RegisterNamedPictures(engine::TextureLibrary& textures) {
    CharacterTemplates::RegisterArt(textures);
    ShipTemplate::RegisterArt(textures);
    PetTemplates::RegisterArt(textures);
    SuperTemplates::RegisterArt(textures);
    BonusTemplates::RegisterArt(textures);
    EnemyArt::Register(textures);
    EnemyBulletArt::Register(textures);
    BossLook::RegisterArt(textures);
}

class Checker {
public:
    explicit Checker(const std::string& assetsDir) : root_(assetsDir), resources_(assetsDir) {}

    // Runs one check; its refusal becomes a fault. The loaders refuse with DataError; anything
    // else is a fault too, so a check never stops the others.
    template <class Check>
    void Try(Check&& check) {
        try {
            check();
        } catch (const engine::DataError& e) {
            faults_.push_back(Fault::Of(e));
        } catch (const std::exception& e) {
            faults_.push_back({"", "", e.what()});
        }
    }

    bool Folder() {
        std::error_code error;
        if (std::filesystem::is_directory(root_, error)) return true;
        const bool exists = std::filesystem::exists(root_, error);
        faults_.push_back(
            {root_, "",
             exists ? "the assets folder is not a folder" : "there is no such assets folder"});
        return false;
    }

    void Startup(const engine::TextureLibrary* pictures) {
        Try([&] { layers_ = engine::LayerMatrix::Load(root_ + "/physics/layers.json"); });
        for (const engine::DataError& e : engine::PathLibrary::CheckFolder(resources_, "paths"))
            faults_.push_back(Fault::Of(e));
        Try([&] {
            ShipTemplate::ReadTuning(resources_.LoadJson(ShipTemplate::kTuningId),
                                     resources_.FileOf(ShipTemplate::kTuningId, ".json"));
        });
        const TuningCatalog catalog = CatalogOf(pictures);
        Try([&] { GunTables::Load(resources_, catalog); });
        Try([&] { BonusTables::Load(resources_, catalog); });
        Try([&] { PetTables::Load(resources_, catalog); });
        Try([&] { SuperTables::Load(resources_, catalog); });
        Skeletons(pictures);
        Audio();
        Try([&] { SaveDefaults(); });
    }

    // The boss templates, each with the enemy kinds it calls in at the level's health, then every
    // level. A boss that does not load is the fault of its file and of the levels that call it;
    // the other levels play on, so neither stops the game at start-up.
    void Levels(std::vector<std::string>* advice) {
        engine::SkeletonLibrary skeletons(root_);
        std::vector<bool> bossFit(kBossKinds, false);
        std::vector<std::vector<TypeEnemy>> bossMinions(kBossKinds);
        for (int k = 0; k < kBossKinds; ++k) {
            const size_t index = static_cast<size_t>(k);
            Try([&] {
                bossMinions[index] =
                    BossRegistry::Load(resources_, skeletons, static_cast<TypeBoss>(k)).minions;
                bossFit[index] = true;
            });
        }

        // The enemy kinds' templates, their skeletons and the enemies' bullet templates.
        for (std::string& line : EnemyTemplates::Check(root_)) faults_.push_back({"", "", std::move(line)});

        engine::PathLibrary paths;
        bool pathsLoaded = true;
        try {
            paths.LoadFolder(resources_, "paths");
        } catch (const std::exception&) {
            pathsLoaded = false;  // already a fault of the start-up check
        }
        LevelCatalog catalog;
        catalog.isPathKnown = [&](std::string_view name) {
            return pathsLoaded && paths.Find(name) != nullptr;
        };
        catalog.hasBossTemplate = [&](TypeBoss kind) { return bossFit[static_cast<size_t>(ToInt(kind))]; };
        catalog.bossMinions = [&](TypeBoss kind) { return bossMinions[static_cast<size_t>(ToInt(kind))]; };
        const LevelAssets levels(FolderSource(root_));
        std::vector<std::string> ids;
        Try([&] { ids = levels.ListAll(); });
        for (const std::string& id : ids) {
            const std::string file = id + ".json";
            Try([&] {
                const DataMap map = levels.Load(id);
                // The validator's lines already begin with the file.
                for (std::string& line : ValidateLevel(map, file, catalog)) faults_.push_back({"", "", std::move(line)});
                if (advice)
                    for (std::string& line : AdviseLevel(map, file, catalog)) advice->push_back(std::move(line));
            });
        }
    }

    std::vector<Fault> Take() { return std::move(faults_); }

private:
    TuningCatalog CatalogOf(const engine::TextureLibrary* pictures) const {
        TuningCatalog catalog;
        if (layers_) {
            const engine::LayerMatrix* layers = &*layers_;
            catalog.isLayer = [layers](std::string_view name) {
                return layers->NameToLayer(name) >= 0;
            };
        }
        const engine::Resources* resources = &resources_;
        catalog.isClip = [resources](std::string_view id) {
            return resources->Exists(id, ".json");
        };
        catalog.isAsset = catalog.isClip;
        if (pictures)
            catalog.isSprite = [pictures](std::string_view id) {
                return pictures->Find(id) != engine::kNoSprite;
            };
        return catalog;
    }

    // Every skeleton file reads; with the pictures at hand, every part names one of them.
    void Skeletons(const engine::TextureLibrary* pictures) {
        std::vector<std::string> ids;
        Try([&] { ids = resources_.ListFolder("skeletons", ".json"); });
        for (const std::string& id : ids) {
            Try([&] {
                const std::string file = resources_.FileOf(id, ".json");
                const auto skeleton = engine::SkeletonData::LoadFile(file);
                if (!pictures) return;
                const auto& parts = skeleton->parts();
                for (size_t i = 0; i < parts.size(); ++i)
                    if (pictures->Find(parts[i].drawable) == engine::kNoSprite)
                        faults_.push_back({file,
                                           engine::JsonPointerAppend(
                                               engine::JsonPointerAppend("/parts", i), "drawable"),
                                           "no picture is named \"" + parts[i].drawable + "\""});
            });
        }
    }

    // Every sound and music file reads and is fit to render, and every sound the game plays is
    // there: a bad one must not turn into silence unnoticed.
    void Audio() {
        const engine::AudioLibrary library(root_);
        for (const char* folder : {"sounds", "music"}) {
            const bool music = std::string_view(folder) == "music";
            for (const std::string& id : library.List(folder))
                Try([&] {
                    const std::string file = root_ + "/" + id + ".json";
                    if (music)
                        engine::LoadMusic(file);
                    else
                        engine::LoadSound(file);
                });
        }
        SoundManager sounds;
        for (const std::string& id : sounds.AllClipIds())
            if (!resources_.Exists(id, ".json"))
                faults_.push_back(
                    {resources_.FileOf(id, ".json"), "", "missing: the game plays this sound"});
    }

    // The save defaults a first launch starts from.
    void SaveDefaults() {
        const std::string text = resources_.LoadText("Data");
        std::string file = root_ + "/Data";
        for (const char* extension : {".txt", ".xml", ".json"})
            if (resources_.Exists("Data", extension)) {
                file = resources_.FileOf("Data", extension);
                break;
            }
        try {
            save_xml::Read(text, file);
        } catch (const SaveReadError& e) {
            // The reader's message begins with the file it was given.
            std::string what = e.what();
            if (what.rfind(file + ": ", 0) == 0) what.erase(0, file.size() + 2);
            faults_.push_back({file, "", what});
        }
    }

    std::string root_;
    engine::Resources resources_;
    std::optional<engine::LayerMatrix> layers_;
    std::vector<Fault> faults_;
};

}  // namespace

std::vector<Fault> CheckStartupAssets(const std::string& assetsDir) {
    Checker check(assetsDir);
    if (check.Folder()) check.Startup(nullptr);
    return check.Take();
}

std::vector<Fault> CheckAssets(const std::string& assetsDir, std::vector<std::string>* advice) {
    Checker check(assetsDir);
    if (!check.Folder()) return check.Take();
    engine::TextureLibrary pictures;
    RegisterNamedPictures(pictures);
    check.Startup(&pictures);
    check.Levels(advice);
    return check.Take();
}

}  // namespace app
