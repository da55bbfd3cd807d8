#pragma once

#include "core/Enums.h"
#include "engine/resource/DataError.h"
#include "level/DataMap.h"

#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A level asset that cannot be used: it names the file, the place in it (a JSON pointer such as
// /Waves/3/TypeEnemy) and the fault.
class LevelAssetError : public engine::DataError {
public:
    using engine::DataError::DataError;
    explicit LevelAssetError(const engine::DataError& e)
        : engine::DataError(e.file(), e.pointer(), e.fault()) {}
};

// Where level assets come from. Identifiers look like "Maps/Map3" or "MapsEndLess/2"; the
// asset's file is the identifier followed by ".json", and every message names that file.
struct LevelSource {
    // The asset's text, or nothing when no asset has that identifier.
    std::function<std::optional<std::string>(const std::string& identifier)> readText;
    // The identifiers of the assets directly inside a folder, in ascending name order
    // ("MapsEndLess/1", "MapsEndLess/10", "MapsEndLess/2"); empty for a missing folder.
    std::function<std::vector<std::string>(const std::string& folder)> listFolder;
};

// Reads "<root>/<identifier>.json" from the file system. Identifiers outside [A-Za-z0-9_/]+
// are refused, so nothing read from data can reach beyond the root.
LevelSource FolderSource(std::string root);

// An endless asset with the name the shell orders the run by: the last part of its identifier.
struct LevelAsset {
    std::string identifier;
    std::string name;
    DataMap map;
};

class LevelAssets {
public:
    static constexpr std::string_view kClassicPrefix = "Maps/Map";
    static constexpr std::string_view kClassicFolder = "Maps";
    static constexpr std::string_view kEndlessFolder = "MapsEndLess";
    static constexpr int kVersion = 1;
    // Limits a designer can trip over; a file beyond them is refused when it loads, so a slip
    // cannot turn into a game that stalls. The shipped levels stay far below them.
    static constexpr int kMaxCountEnemy = 100;
    static constexpr float kMaxSpeed = 50.0f;
    // Beyond these the shots either crawl or cannot be dodged at all, and the field is either
    // all but silent or a wall of shots.
    static constexpr float kMinShotSpeed = 0.5f;
    static constexpr float kMaxShotSpeed = 2.0f;
    static constexpr float kMinShotRate = 0.5f;
    static constexpr float kMaxShotRate = 2.0f;

    explicit LevelAssets(LevelSource source);

    // Every load throws LevelAssetError for a missing or malformed asset; none guesses.
    DataMap Load(const std::string& identifier) const;
    DataMap LoadClassic(int n) const;
    // Every asset of the endless folder, in the order the folder listing returns them. With
    // `refused` given, an asset that does not load (or, with a catalog, is not fit to play) is
    // left out and its message added there instead of thrown.
    std::vector<LevelAsset> LoadEndless() const;
    std::vector<LevelAsset> LoadEndless(std::vector<std::string>& refused,
                                        const struct LevelCatalog* catalog = nullptr) const;

    // The identifiers of every level asset the game can ask for: the classic folder, then the
    // endless folder.
    std::vector<std::string> ListAll() const;

    // Reads one asset's text; `file` is the name messages use ("Maps/Map3.json").
    static DataMap Parse(std::string_view text, std::string_view file);

private:
    LevelSource source_;
};

// Which enemy kinds an enemy of another kind launches during play. The launched enemies take
// their health from the level's tuning (DataMap::GetHealthEnemy), so a level that uses a
// launcher must tune what it launches.
std::span<const TypeEnemy> LaunchedKinds(TypeEnemy launcher);

// What a level names outside itself.
struct LevelCatalog {
    std::function<bool(std::string_view pathName)> isPathKnown;
    std::function<bool(TypeBoss kind)> hasBossTemplate;
    // Kinds a boss template calls in with the level's health; may be left empty.
    std::function<std::vector<TypeEnemy>(TypeBoss kind)> bossMinions;
};

// The catalog of the running game: the engine's waypoint paths and the boss templates. Reading
// the paths may throw engine::DataError (a bad path file).
LevelCatalog PlayCatalog();

// Everything that keeps the asset from being played as written, one line per fault, each
// starting with the file and, where a wave is at fault, "wave N (/Waves/N-1)": no waves, a kind
// or a launched or called-in kind without tuning (its enemies could not be shot down), a speed
// that never moves, a path or a boss template the game does not have, a boss without health.
// Empty when the level is fit to play. The game refuses a level with faults when it loads it.
std::vector<std::string> ValidateLevel(const DataMap& map, std::string_view file,
                                       const LevelCatalog& catalog);

// What the designer may want to look at although the game plays it as the rules say, in the
// same form: a field the wave's kind ignores, an Items list beyond its first entry, a wave that
// spawns nothing, a path run 0 times (that is once), a start-cell wave without a cell or with
// one outside the grid (its enemies start where they are).
std::vector<std::string> AdviseLevel(const DataMap& map, std::string_view file,
                                     const LevelCatalog& catalog);

// Throws LevelAssetError naming every fault (ValidateLevel) of a level that is not fit to play.
void RequirePlayable(const DataMap& map, std::string_view file, const LevelCatalog& catalog);

// Loads and validates every asset that ListAll names; an asset that does not load gives its
// error message as its one line. With `advice` given, the advice lines go there.
std::vector<std::string> CheckLevelAssets(const LevelAssets& assets, const LevelCatalog& catalog,
                                          std::vector<std::string>* advice = nullptr);
