/*
 * Turns the measured rows into one 1600 by 1150 PNG with three bands over a shared level axis:
 * clear rate, median time to clear and deaths per run. A first pass over the rows finds the level
 * range and the largest values and sorts the figures by ship and level; the bands are scaled from
 * those. Each band is painted back to front, with world tints, then grid and title, then the
 * ships' lines. All helpers draw through one cairo context, whose colour, font and line width
 * carry over from call to call, so each sets what it needs. The file is written last, and a
 * failure there is thrown.
 */
#include "tools/curve/CurveChart.h"

#include "tools/curve/Cat.h"
#include "tools/report/ChartPen.h"
#include "ui/SelectLevelRecords.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <stdexcept>

namespace curve {

namespace {

using report::Rgb;
using report::Font;
using report::SetColor;
using report::Text;
using report::kGrid;
using report::kInk;
using report::kPaper;
using report::kSoftInk;

// Marks the goals, the 90% line and the shaded time range; kCliff circles the sudden dips.
constexpr Rgb kTarget{0.20, 0.66, 0.33};
constexpr Rgb kCliff{0.85, 0.24, 0.22};
// One colour per ship, the hues of their own shots (cyan, violet, gold) darkened to read on paper.
constexpr Rgb kShips[] = {{0.05, 0.55, 0.75}, {0.50, 0.30, 0.78}, {0.82, 0.58, 0.05}};
// The six worlds' bands, faint tints of their grounds.
constexpr Rgb kWorldTints[] = {{0.92, 0.97, 0.92}, {0.90, 0.96, 0.90}, {0.92, 0.95, 0.99},
                               {0.99, 0.96, 0.90}, {0.93, 0.97, 0.99}, {0.98, 0.95, 0.91}};

// %g drops trailing zeros, so grid labels read 20 or 2.5 and not 20.000000.
std::string Number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

// Rounds an axis top up to an easy number: 160 has power 100, 1.5 gives 150 and is too low, so the
// result is 200. Zero or less gives 1, which keeps Band::Y from dividing by zero.
double NiceTop(double top) {
    if (top <= 0) return 1.0;
    const double power = std::pow(10.0, std::floor(std::log10(top)));
    for (double m : {1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0})
        if (top <= m * power) return m * power;
    return 10.0 * power;
}

// The level axis shared by the three bands.
struct Axis {
    // Both ends are included, and each level sits in the middle of its own slot. With levels 1 to
    // 10 between 90 and 1560 a slot is 147 wide and level 1 is at 163.5.
    int first = 1, last = 1;
    double left = 0, right = 0;
    double X(double level) const {
        const double slots = last - first + 1;
        return left + (level - first + 0.5) * (right - left) / slots;
    }
    double Slot() const { return (right - left) / (last - first + 1); }
};

// Values start at 0 on the bottom edge, and y grows downwards. In the band from 130 to 580 with
// max 100, a value of 90 lies at 175.
struct Band {
    double top, bottom, max;
    double Y(double v) const { return bottom - (v / max) * (bottom - top); }
};

void DrawWorlds(cairo_t* cr, const Axis& axis, double top, double bottom, bool names) {
    for (int w = 0; w < SelectLevel::kWorldCount; ++w) {
        const SelectLevel::World& world = SelectLevel::kWorlds[w];
        // Cuts the world to the levels on the chart and skips it when none are left. The half
        // slots added below make the tints of neighbouring worlds meet without a gap.
        const int first = std::max(axis.first, world.firstLevel);
        const int last = std::min(axis.last, world.lastLevel);
        if (first > last) continue;
        const double x0 = axis.X(first) - axis.Slot() / 2, x1 = axis.X(last) + axis.Slot() / 2;
        SetColor(cr, kWorldTints[w]);
        cairo_rectangle(cr, x0, top, x1 - x0, bottom - top);
        cairo_fill(cr);
        if (names) {
            SetColor(cr, kSoftInk);
            Font(cr, 13, true);
            Text(cr, world.name, (x0 + x1) / 2, top + 12, 0.5);
        }
    }
}

void DrawGrid(cairo_t* cr, const Axis& axis, const Band& band, int steps, const std::string& unit) {
    Font(cr, 12);
    // Draws steps + 1 lines, counting the one at zero: five steps up to 100 give 0, 20, 40, 60, 80
    // and 100.
    for (int i = 0; i <= steps; ++i) {
        const double v = band.max * i / steps;
        const double y = band.Y(v);
        SetColor(cr, kGrid);
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, axis.left, y);
        cairo_line_to(cr, axis.right, y);
        cairo_stroke(cr);
        SetColor(cr, kSoftInk);
        Text(cr, Cat({Number(v), unit}), axis.left - 8, y, 1.0);
    }
}

// One line per ship through the levels it has a value for; gaps where it has none.
void DrawLines(cairo_t* cr, const Axis& axis, const Band& band,
               const std::map<int, std::map<int, double>>& values) {
    for (const auto& [ship, levels] : values) {
        // Ships count from 1; a fourth would take the first one's colour again.
        const Rgb colour = kShips[(ship - 1) % 3];
        SetColor(cr, colour);
        cairo_set_line_width(cr, 2.2);
        // Far below any real level, so the first point starts a new line. Levels 5, 6 and 8 give a
        // line from 5 to 6 and a fresh start at 8.
        int previous = -1000;
        for (const auto& [level, v] : levels) {
            if (level == previous + 1) cairo_line_to(cr, axis.X(level), band.Y(v));
            else cairo_move_to(cr, axis.X(level), band.Y(v));
            previous = level;
        }
        cairo_stroke(cr);
        // The dots also show levels with no measured neighbour, which have no line. Stroke and
        // fill each clear the path, so no dot is joined to the one before.
        for (const auto& [level, v] : levels) {
            cairo_arc(cr, axis.X(level), band.Y(v), 3.2, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
}

void BandTitle(cairo_t* cr, const std::string& text, double x, double y) {
    SetColor(cr, kInk);
    Font(cr, 15, true);
    Text(cr, text, x, y);
}

}  // namespace

void DrawCurve(const std::vector<CurveRow>& rows, const std::string& title, const std::string& pngPath) {
    const int width = 1600, height = 1150;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    SetColor(cr, kPaper);
    cairo_paint(cr);

    Axis axis;
    axis.left = 90;
    axis.right = width - 40;
    // With no rows the axis is level 1 alone, and the bands are still drawn, without lines.
    axis.first = rows.empty() ? 1 : rows.front().level;
    axis.last = axis.first;
    int seeds = 0;
    std::map<int, std::map<int, double>> rate, seconds, deaths;
    double maxSeconds = 0, maxDeaths = 0;
    for (const CurveRow& r : rows) {
        axis.first = std::min(axis.first, r.level);
        axis.last = std::max(axis.last, r.level);
        seeds = std::max(seeds, r.seeds);
        // Stored as a percentage to fit the band's 0 to 100. A second row for the same ship and
        // level replaces the first.
        rate[r.ship][r.level] = r.clearRate * 100.0;
        deaths[r.ship][r.level] = r.meanDeaths;
        maxDeaths = std::max(maxDeaths, r.meanDeaths);
        // A negative median stands for no value; leaving it out of the map makes the gap in the
        // line.
        if (r.medianClearSeconds >= 0) {
            seconds[r.ship][r.level] = r.medianClearSeconds;
            maxSeconds = std::max(maxSeconds, r.medianClearSeconds);
        }
    }

    SetColor(cr, kInk);
    Font(cr, 24, true);
    Text(cr, title, axis.left, 30);
    Font(cr, 14);
    SetColor(cr, kSoftInk);
    Text(cr, Cat({"autoplay bot, up to ", std::to_string(seeds), " seeds per level and ship; levels ",
                  std::to_string(axis.first), " to ", std::to_string(axis.last)}),
         axis.left, 56);
    // The legend: a swatch per ship.
    double lx = axis.right - 360;
    for (int s = 1; s <= 3; ++s) {
        SetColor(cr, kShips[s - 1]);
        cairo_rectangle(cr, lx, 36, 22, 6);
        cairo_fill(cr);
        SetColor(cr, kInk);
        Font(cr, 14);
        Text(cr, Cat({"ship ", std::to_string(s)}), lx + 28, 39);
        lx += 110;
    }

    // Band 1: the clear rate, with the first world's 90% mark and the cliffs circled.
    const Band clear{130, 580, 100};
    DrawWorlds(cr, axis, clear.top - 30, clear.bottom, true);
    DrawGrid(cr, axis, clear, 5, "%");
    BandTitle(cr, "clear rate", 12, clear.top - 46);
    {
        const SelectLevel::World& first = SelectLevel::kWorlds[0];
        if (axis.first <= first.lastLevel) {
            SetColor(cr, kTarget);
            cairo_set_line_width(cr, 1.5);
            const double dash[] = {6, 4};
            cairo_set_dash(cr, dash, 2, 0);
            cairo_move_to(cr, axis.X(std::max(axis.first, first.firstLevel)) - axis.Slot() / 2, clear.Y(90));
            cairo_line_to(cr, axis.X(std::min(axis.last, first.lastLevel)) + axis.Slot() / 2, clear.Y(90));
            cairo_stroke(cr);
            // The dash belongs to the context, so without this reset the ships' lines would be
            // dashed too.
            cairo_set_dash(cr, nullptr, 0, 0);
        }
    }
    DrawLines(cr, axis, clear, rate);
    for (const auto& [ship, levels] : rate)
        for (const auto& [level, v] : levels) {
            auto before = levels.find(level - 1), after = levels.find(level + 1);
            if (before == levels.end() || after == levels.end()) continue;
            // A cliff lies more than 15 points below both neighbours of the same ship. Rates of
            // 80, 60, 78 are circled (78 - 60 = 18); 80, 60, 70 are not. The tiny margin keeps
            // rounding from circling a dip of exactly 15.
            if (std::min(before->second, after->second) - v > 15.0 + 1e-9) {
                SetColor(cr, kCliff);
                cairo_set_line_width(cr, 2);
                cairo_arc(cr, axis.X(level), clear.Y(v), 9, 0, 2 * M_PI);
                cairo_stroke(cr);
            }
        }

    // Band 2: the median time to clear, over the 60 to 150 s a level should last.
    const Band time{660, 870, NiceTop(std::max(160.0, maxSeconds))};
    DrawWorlds(cr, axis, time.top, time.bottom, false);
    SetColor(cr, kTarget, 0.10);
    cairo_rectangle(cr, axis.left, time.Y(150), axis.right - axis.left, time.Y(60) - time.Y(150));
    cairo_fill(cr);
    DrawGrid(cr, axis, time, 4, " s");
    BandTitle(cr, "median time to clear (shaded: 60 to 150 s)", 12, time.top - 20);
    DrawLines(cr, axis, time, seconds);

    // Band 3: ship losses per run.
    const Band death{950, 1090, NiceTop(std::max(1.0, maxDeaths))};
    DrawWorlds(cr, axis, death.top, death.bottom, false);
    DrawGrid(cr, axis, death, 4, "");
    BandTitle(cr, "deaths per run", 12, death.top - 20);
    DrawLines(cr, axis, death, deaths);

    // Level numbers under the last band: every level when they fit, else every fifth.
    SetColor(cr, kSoftInk);
    Font(cr, 12);
    // Every level is numbered while a slot is at least 22 wide, which holds up to 66 levels. The
    // first is numbered in either case.
    const int every = axis.Slot() >= 22 ? 1 : 5;
    for (int level = axis.first; level <= axis.last; ++level)
        if (level == axis.first || level % every == 0) Text(cr, std::to_string(level), axis.X(level), death.bottom + 16, 0.5);
    Text(cr, "level", axis.right, death.bottom + 36, 1.0);

    cairo_destroy(cr);
    // The status is kept so that the surface can be released before throwing; cairo's status texts
    // do not depend on it.
    const cairo_status_t status = cairo_surface_write_to_png(surface, pngPath.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(Cat({pngPath, ": cannot write the picture: ", cairo_status_to_string(status)}));
}

}  // namespace curve
