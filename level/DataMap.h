#pragma once

#include "core/Enums.h"
#include "engine/math/Vector.h"

#include <string>
#include <vector>

// One level as the designer made it. The game only reads these records; the loader in
// LevelAssets.h builds them from the JSON assets.

// Tuning of one enemy kind within one level.
struct DataInfoEnemy {
    float Speed = 0.0f;  // world units per second along a path or down a falling row
    float Delay = 0.0f;  // seconds between two spawns of the same wave
    int Health = 0;      // starting hit points of each enemy of this kind
};

struct DataInfoBoss {
    TypeBoss typeBoss = TypeBoss::boss1;
    int Health = 0;
};

// A cell of the wave director's start-position grid; (0, 0) means "no start position".
struct GridCell {
    int x = 0;
    int y = 0;

    constexpr bool operator==(const GridCell&) const = default;
};

// The start-position grid the play screen lays out for the director, and the only cells a
// level may name. Columns 1 and 7 lie just beyond the side edges and row 1 just above the top
// edge, so enemies started there fly in; the other cells are in the upper half of the field,
// where enemies simply appear.
namespace start_grid {

constexpr int kColumns = 7;
constexpr int kRows = 4;

constexpr bool Contains(GridCell cell) {
    return cell.x >= 1 && cell.x <= kColumns && cell.y >= 1 && cell.y <= kRows;
}

// The world position of a cell inside the grid.
constexpr engine::Vector2 Position(GridCell cell) {
    constexpr float kColumnX[kColumns] = {-5.0f, -3.0f, -1.5f, 0.0f, 1.5f, 3.0f, 5.0f};
    constexpr float kRowY[kRows] = {8.5f, 6.0f, 4.5f, 3.0f};
    return {kColumnX[cell.x - 1], kRowY[cell.y - 1]};
}

}  // namespace start_grid

// The members named TypeEnemy and TypeWave hide the enumerations inside this record, so those
// are always written ::TypeEnemy and ::TypeWave here.
struct WaveData {
    bool IsBoss = false;  // the level's boss enters; every other field is ignored
    std::string Name;
    int TypeEnemy = 0;        // a ::TypeEnemy value; also the position of the kind's tuning
    bool isMoveDown = false;  // a falling row of five; path and start-cell fields are ignored
    ::TypeWave TypeWave = ::TypeWave::MovePath;
    float Delay = 0.0f;  // seconds after which the next wave may start regardless
    int CountEnemy = 0;
    int CountLoop = -1;  // runs of the path; -1 repeats forever
    bool IsUsePath = false;
    GridCell posStart;
    std::string NamePath;
    std::vector<TypeBonus> Items;  // only the first entry is carried
};

struct DataMap {
    std::string Name;
    // How much faster than their own the enemy kinds' shots fly in this level, and how much
    // more often the kinds fire (the bosses keep theirs).
    float ShotSpeed = 1.0f;
    float ShotRate = 1.0f;
    std::vector<DataInfoEnemy> lsDataInfoEnemy;  // position = TypeEnemy value
    DataInfoBoss Boss;
    std::vector<WaveData> Waves;

    // The Health of the kind's tuning. Throws std::out_of_range when the list has no entry
    // there: an asset that breaks the index convention must not be played.
    int GetHealthEnemy(TypeEnemy kind) const;
};
