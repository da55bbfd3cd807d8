#pragma once

#include "tools/report/DifficultyChart.h"

#include <string>
#include <vector>

namespace curve {

// One level played once by one ship, as a run report lists it.
struct ShipRun {
    int ship = 0;  // 1 to 3
    report::LevelRun run;
};

// Every run of one classic level with one ship.
struct CurveRow {
    int level = 0;
    int ship = 0;
    int seeds = 0;   // runs of this level with this ship
    int clears = 0;  // runs that reached the complete panel
    double clearRate = 0.0;           // 0..1 of the runs
    double medianClearSeconds = -1;   // over the cleared runs; -1 when none cleared
    double meanDeaths = 0.0;          // ship losses per run, revived ones included
};

// Groups classic runs by level, then ship (endless entries are left out: the curve is the
// classic road). Unfinished runs count as runs not cleared.
std::vector<CurveRow> Tabulate(const std::vector<ShipRun>& runs);

// `level,ship,seeds,clears,clear_rate,median_clear_seconds,mean_deaths`, one line a row; an
// empty median when nothing was cleared.
std::string Csv(const std::vector<CurveRow>& rows);

// The curve's promises, checked over the rows; one line per breach, empty when all hold:
//  - no cliff: no level more than 15 points below both its neighbours, per ship;
//  - the first world cleared at least 90% of the time by each ship;
//  - on every world the three ships' mean clear rates within 15 points of each other.
std::vector<std::string> Judge(const std::vector<CurveRow>& rows);

// A page of Markdown: the findings, a table per world and ship, the figures per level.
std::string Markdown(const std::vector<CurveRow>& rows, const std::string& title,
                     const std::string& picture);

// The world (1 to 6) a classic level belongs to; 0 outside 1..60.
int WorldOf(int level);

}  // namespace curve
