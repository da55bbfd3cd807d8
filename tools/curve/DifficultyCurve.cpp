/*
 * Boils single runs down to one row per level and ship, checks those rows against fixed limits,
 * and writes them as CSV or Markdown. Tabulate comes first, and its rows are the only input of
 * Csv, Judge and Markdown. Markdown calls Judge itself for its findings, and both take a world's
 * averages from ShipMeans, so the table and the breaches rest on the same figures. No state is
 * kept between calls.
 */
#include "tools/curve/DifficultyCurve.h"

#include "tools/curve/Cat.h"
#include "ui/SelectLevelRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

namespace curve {

namespace {

// Points on the clear-rate scale (0..100) a level or a ship may fall short by.
constexpr double kCliffPoints = 15.0;
constexpr double kShipSpreadPoints = 15.0;
// A fraction of runs, unlike the two limits above, which are in points.
constexpr double kFirstWorldRate = 0.90;
// Rates are fractions of runs: 13/20 against 16/20 is 15 points exactly, not a hair more.
constexpr double kSlack = 1e-9;

std::string Fixed(double v, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

std::string Percent(double rate) { return Cat({Fixed(rate * 100.0, 0), "%"}); }

// Takes a copy because it sorts. An even count averages the middle two: 30, 40, 50 and 60 give 45.
// The -1 for an empty list cannot be mistaken for a time, and the writers below test for it.
double Median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Mean clear rate of each ship over one world's levels.
std::map<int, double> ShipMeans(const std::vector<CurveRow>& rows, int world) {
    // Sum of rates and number of levels. Each level weighs the same however many runs it had: 1.00
    // over 20 runs and 0.50 over 10 runs average to 0.75. A ship without rows in this world gets
    // no entry, so the division below never meets a zero count.
    std::map<int, std::pair<double, int>> sums;
    for (const CurveRow& r : rows)
        if (WorldOf(r.level) == world) {
            sums[r.ship].first += r.clearRate;
            sums[r.ship].second += 1;
        }
    std::map<int, double> means;
    for (const auto& [ship, sum] : sums) means[ship] = sum.first / sum.second;
    return means;
}

}  // namespace

// Worlds count from 1, so callers that index kWorlds subtract one. The 0 for a level outside every
// world matches no world that the loops here ask for.
int WorldOf(int level) {
    for (int w = 0; w < SelectLevel::kWorldCount; ++w)
        if (level >= SelectLevel::kWorlds[w].firstLevel && level <= SelectLevel::kWorlds[w].lastLevel)
            return w + 1;
    return 0;
}

std::vector<CurveRow> Tabulate(const std::vector<ShipRun>& runs) {
    struct Tally {
        int seeds = 0, clears = 0, deaths = 0;
        std::vector<double> clearSeconds;
    };
    // The key order, level and then ship, becomes the order of the rows.
    std::map<std::pair<int, int>, Tally> tallies;
    for (const ShipRun& r : runs) {
        if (r.run.key.empty() || r.run.key[0] == 'E') continue;
        const int level = std::stoi(r.run.key);
        Tally& t = tallies[{level, r.ship}];
        // A tally comes into being only together with its first run, so seeds is at least 1 when
        // the rates are divided below.
        t.seeds += 1;
        t.deaths += r.run.deaths;
        if (r.run.won) {
            t.clears += 1;
            // Losing runs add no time, so the median tells how long a clear takes and not how long
            // an attempt lasts.
            t.clearSeconds.push_back(r.run.seconds);
        }
    }
    std::vector<CurveRow> rows;
    for (const auto& [key, t] : tallies) {
        CurveRow row;
        row.level = key.first;
        row.ship = key.second;
        row.seeds = t.seeds;
        row.clears = t.clears;
        row.clearRate = static_cast<double>(t.clears) / t.seeds;
        row.medianClearSeconds = Median(t.clearSeconds);
        row.meanDeaths = static_cast<double>(t.deaths) / t.seeds;
        rows.push_back(row);
    }
    return rows;
}

std::string Csv(const std::vector<CurveRow>& rows) {
    std::string out = "level,ship,seeds,clears,clear_rate,median_clear_seconds,mean_deaths\n";
    for (const CurveRow& r : rows) {
        out += std::to_string(r.level);
        out += ',';
        out += std::to_string(r.ship);
        out += ',';
        out += std::to_string(r.seeds);
        out += ',';
        out += std::to_string(r.clears);
        out += ',';
        out += Fixed(r.clearRate, 3);
        out += ',';
        // The commas around it are written either way, so a row without clears keeps its seven
        // columns.
        if (r.medianClearSeconds >= 0) out += Fixed(r.medianClearSeconds, 1);
        out += ',';
        out += Fixed(r.meanDeaths, 2);
        out += '\n';
    }
    return out;
}

std::vector<std::string> Judge(const std::vector<CurveRow>& rows) {
    std::vector<std::string> breaches;
    std::map<int, std::map<int, double>> byShip;  // ship -> level -> rate
    // If two rows share a ship and a level, the later one counts.
    for (const CurveRow& r : rows) byShip[r.ship][r.level] = r.clearRate;

    for (const auto& [ship, levels] : byShip) {
        for (const auto& [level, rate] : levels) {
            auto before = levels.find(level - 1);
            auto after = levels.find(level + 1);
            // Neighbours are looked up by level number, so a level at either end of the range, or
            // beside a gap in it, is not tested for a cliff.
            if (before == levels.end() || after == levels.end()) continue;
            // Measured against the lower neighbour, so both must be well above. Rates of 0.95,
            // 0.70 and 0.90 give 20 points and a breach, while 0.95, 0.70 and 0.80 give 10 and
            // pass. A plain step down in difficulty is therefore no cliff.
            const double gap = std::min(before->second, after->second) - rate;
            if (gap * 100.0 > kCliffPoints + kSlack)
                breaches.push_back(Cat({"cliff: level ", std::to_string(level), ", ship ",
                                        std::to_string(ship), ": ", Percent(rate), " against ",
                                        Percent(before->second), " before and ",
                                        Percent(after->second), " after"}));
        }
        for (const auto& [level, rate] : levels)
            if (WorldOf(level) == 1 && rate < kFirstWorldRate - kSlack)
                breaches.push_back(Cat({"first world: level ", std::to_string(level), ", ship ",
                                        std::to_string(ship), " clears ", Percent(rate),
                                        " (at least 90% wanted)"}));
    }

    for (int world = 1; world <= SelectLevel::kWorldCount; ++world) {
        const std::map<int, double> means = ShipMeans(rows, world);
        // A world needs two ships before there is anything to compare, and this also keeps the
        // iterators below from pointing at an empty map's end.
        if (means.size() < 2) continue;
        auto [low, high] = std::minmax_element(means.begin(), means.end(),
                                               [](const auto& a, const auto& b) { return a.second < b.second; });
        // If the best and the worst ship are within the limit, every pair between them is too, so
        // one test per world is enough.
        if ((high->second - low->second) * 100.0 > kShipSpreadPoints + kSlack)
            breaches.push_back(Cat({"ships apart: world ", std::to_string(world), " (",
                                    SelectLevel::kWorlds[world - 1].name, "): ship ",
                                    std::to_string(high->first), " clears ", Percent(high->second),
                                    ", ship ", std::to_string(low->first), " ", Percent(low->second)}));
    }
    return breaches;
}

std::string Markdown(const std::vector<CurveRow>& rows, const std::string& title,
                     const std::string& picture) {
    std::string out = Cat({"# ", title, "\n\n"});
    // Sorted and without duplicates. Headings, rules and cells of both tables walk this same set,
    // which keeps the columns lined up.
    std::set<int> ships;
    int seeds = 0;
    for (const CurveRow& r : rows) {
        ships.insert(r.ship);
        // The largest count of all rows, since some levels may have fewer runs; hence "up to" in
        // the text.
        seeds = std::max(seeds, r.seeds);
    }
    if (!picture.empty()) out += Cat({"![the curve](", picture, ")\n\n"});
    out += Cat({"Up to ", std::to_string(seeds), " seeds per level and ship. A clear is a run that "});
    out += "reached the complete panel (the bot takes one continue per level, so deaths count ";
    out += "revived losses too).\n\n## Findings\n\n";
    const std::vector<std::string> breaches = Judge(rows);
    if (breaches.empty()) out += "Every promise holds: no cliff, the first world at 90% or more for each ship, the ships within 15 points on every world.\n";
    for (const std::string& b : breaches) out += Cat({"- ", b, "\n"});

    out += "\n## Worlds (mean clear rate per ship)\n\n| world |";
    for (int s : ships) out += Cat({" ship ", std::to_string(s), " |"});
    out += "\n|---|";
    for (size_t i = 0; i < ships.size(); ++i) out += "---|";
    out += "\n";
    for (int world = 1; world <= SelectLevel::kWorldCount; ++world) {
        const std::map<int, double> means = ShipMeans(rows, world);
        if (means.empty()) continue;
        out += Cat({"| ", std::to_string(world), " ", SelectLevel::kWorlds[world - 1].name, " |"});
        for (int s : ships) out += Cat({" ", means.count(s) ? Percent(means.at(s)) : std::string("-"), " |"});
        out += "\n";
    }

    out += "\n## Levels\n\nclear rate / median seconds to clear / deaths per run\n\n| level |";
    for (int s : ships) out += Cat({" ship ", std::to_string(s), " |"});
    out += "\n|---|";
    for (size_t i = 0; i < ships.size(); ++i) out += "---|";
    out += "\n";
    std::map<int, std::map<int, const CurveRow*>> byLevel;
    // Holds pointers into rows, which outlives the map.
    for (const CurveRow& r : rows) byLevel[r.level][r.ship] = &r;
    for (const auto& [level, perShip] : byLevel) {
        out += Cat({"| ", std::to_string(level), " |"});
        for (int s : ships) {
            auto it = perShip.find(s);
            // This ship has no row for the level. A dash fills the cell so that later ships stay
            // in their own columns.
            if (it == perShip.end()) {
                out += " - |";
                continue;
            }
            const CurveRow& r = *it->second;
            const std::string time = r.medianClearSeconds >= 0 ? Cat({Fixed(r.medianClearSeconds, 0), " s"}) : "-";
            out += Cat({" ", Percent(r.clearRate), " / ", time, " / ", Fixed(r.meanDeaths, 2), " |"});
        }
        out += "\n";
    }
    return out;
}

}  // namespace curve
