/*
 * Reads run reports from JSON, sums them up per level, and draws the result as a PNG of four
 * bands. ReadReport checks each field as it reads and throws through Fail at the first bad one, so
 * the later steps work on checked numbers. Summarise groups the runs of one or more reports by
 * their order value, and DrawChart takes those summaries. Within the drawing, Layout maps a
 * level's index to x and each Band maps a value to y, and the frames are painted before the marks
 * that lie on them.
 */
#include "tools/report/DifficultyChart.h"
#include "tools/report/ChartPen.h"

#include <cairo.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <initializer_list>
#include <sstream>
#include <string_view>

namespace report {

namespace {

using nlohmann::json;

// Strings built with += (a chain of + trips a false -Wrestrict in GCC 12's release builds).
std::string Cat(std::initializer_list<std::string_view> parts) {
    // The views must outlive the call only, since their text is copied here. Temporaries such as
    // std::to_string(n) inside the braces are therefore fine.
    std::string out;
    for (std::string_view p : parts) out += p;
    return out;
}

// Builds messages such as "run.json: /levels/2/won: not true or false". It never returns, so
// callers go on after it without an else.
[[noreturn]] void Fail(const std::string& file, const std::string& pointer,
                       const std::string& fault) {
    std::string message = file;
    message += ": ";
    message += pointer;
    message += ": ";
    message += fault;
    throw ReportError(message);
}

// Returns a reference into object, so the parsed document must outlive it. On a missing key the
// pointer names the object that lacks it, and the key is given in the text.
const json& Field(const json& object, const std::string& file, const std::string& pointer,
                  const char* key) {
    auto it = object.find(key);
    if (it == object.end()) Fail(file, pointer, Cat({"missing field '", key, "'"}));
    return *it;
}

// For times, scores and counts, none of which may be negative. A wrong type or value is reported
// with the key added to the pointer, as in "/levels/0/score".
double Number(const json& object, const std::string& file, const std::string& pointer,
              const char* key) {
    const json& v = Field(object, file, pointer, key);
    if (!v.is_number()) Fail(file, Cat({pointer, "/", key}), "not a number");
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < 0) Fail(file, Cat({pointer, "/", key}), "not a number of 0 or more");
    return d;
}

bool Flag(const json& object, const std::string& file, const std::string& pointer,
          const char* key) {
    const json& v = Field(object, file, pointer, key);
    if (!v.is_boolean()) Fail(file, Cat({pointer, "/", key}), "not true or false");
    return v.get<bool>();
}

// ---- drawing helpers --------------------------------------------------------------------------

constexpr Rgb kBand{0.975, 0.978, 0.985};
constexpr Rgb kGood{0.20, 0.66, 0.33};
constexpr Rgb kFair{0.96, 0.65, 0.14};
constexpr Rgb kHard{0.85, 0.24, 0.22};
constexpr Rgb kDeaths{0.55, 0.27, 0.63};
constexpr Rgb kTime{0.16, 0.45, 0.80};
constexpr Rgb kScore{0.05, 0.58, 0.60};

// Both limits belong to the better colour: 0.8 is still good and 0.5 is still fair. The legend in
// DrawChart spells out the same limits, so the two must change together.
Rgb WinColour(double rate) { return rate >= 0.8 ? kGood : rate >= 0.5 ? kFair : kHard; }

// Round steps for an axis from 0 to at least `top`.
double NiceStep(double top, int wanted) {
    // Also keeps log10 below from getting a zero.
    if (top <= 0) return 1.0;
    const double raw = top / wanted;
    // The power of ten at or below the raw step. For a top of 130 and 4 steps raw is 32.5 and
    // power is 10; the candidates 10, 20 and 25 are too small, so the step becomes 50.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (raw <= m * power) return m * power;
    // Reached only if rounding in log10 put the power one too low.
    return 10.0 * power;
}

std::string Format(double v, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

// Up to two decimals, without trailing zeros: 1, 0.25, 0.5, 1.33.
std::string Short(double v) {
    // Two decimals are always printed, so the trimming of zeros stops at the point at the latest:
    // "10.00" becomes "10." and then "10", and the zero of the ten survives.
    std::string text = Format(v, 2);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

std::string Grouped(double v) {
    std::string digits = Format(v, 0);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: 1234567
        // becomes 1,234,567. The test for a minus keeps -123456 from starting with "-,".
        if (i > 0 && (digits.size() - i) % 3 == 0 && digits[i - 1] != '-') out += ',';
        out += digits[i];
    }
    return out;
}

// Turns a value into a pixel row. Rows grow downwards, so 0 lies on the band's bottom edge: with
// top 150, height 230 and axisTop 1, a value of 0.5 lands on 265. The axisTop must be above zero.
struct Band {
    double top, height;  // in pixels
    double axisTop;      // the value at the band's top
    double Y(double value) const { return top + height - value / axisTop * height; }
};

// Divides the plot's width into equal slots, one per level. With left 130, a width of 880 and 8
// levels a slot is 110 wide and the first level's centre is at 185. A count of 0 is treated as 1
// so that the division holds.
struct Layout {
    double left = 130, right = 50, plotWidth = 0;
    size_t count = 0;
    double SlotWidth() const { return plotWidth / static_cast<double>(std::max<size_t>(count, 1)); }
    double X(size_t i) const { return left + SlotWidth() * (static_cast<double>(i) + 0.5); }
};

// A band's frame: background, grid, the y axis with its numbers and name, the level numbers.
// A fixed step gives fixed ticks up to maxValue (the win rate's 0 to 100%).
Band DrawFrame(cairo_t* cr, const Layout& layout, double top, double height, double maxValue,
               const std::string& name, const std::string& unit,
               const std::vector<LevelSummary>& levels,
               const std::function<std::string(double)>& label, double fixedStep = 0.0) {
    Band band{top, height, 1.0};
    const double step = fixedStep > 0 ? fixedStep : NiceStep(maxValue, 4);
    // For a highest value of 130 the step is 50 and the last tick 150. The room for the number
    // then asks for 130 * 1.18 = 153.4, so the axis runs a little past its last tick.
    double lastTick = std::max(step, std::ceil(maxValue / step) * step);
    band.axisTop = lastTick;
    // Room above the highest mark for its number.
    if (band.axisTop < maxValue * 1.18) band.axisTop = maxValue * 1.18;
    // Keeps a fixed scale from showing a tick above its maximum, even where the axis itself
    // reaches higher for the labels: the win rate ends at 100% on an axis up to 118%.
    if (fixedStep > 0) lastTick = maxValue;

    SetColor(cr, kBand);
    cairo_rectangle(cr, layout.left, top, layout.plotWidth, height);
    cairo_fill(cr);

    Font(cr, 15);
    // The small allowance keeps the last tick when repeated adding lands slightly above it.
    for (double v = 0; v <= lastTick + step * 0.01; v += step) {
        const double y = band.Y(v);
        SetColor(cr, kGrid);
        cairo_set_line_width(cr, 1.0);
        cairo_move_to(cr, layout.left, y);
        cairo_line_to(cr, layout.left + layout.plotWidth, y);
        cairo_stroke(cr);
        SetColor(cr, kSoftInk);
        Text(cr, label(v), layout.left - 12, y, 1.0);
    }
    // The axis name, turned up the left side.
    cairo_save(cr);
    Font(cr, 17, true);
    SetColor(cr, kInk);
    // Moving the origin before turning makes the text rotate about its own centre. The save and
    // restore around this keep the turned axes from everything drawn later.
    cairo_translate(cr, 34, top + height / 2);
    cairo_rotate(cr, -M_PI / 2);
    Text(cr, unit.empty() ? name : Cat({name, " (", unit, ")"}), 0, 0, 0.5);
    cairo_restore(cr);

    // The level numbers under the band.
    Font(cr, 15);
    SetColor(cr, kSoftInk);
    for (size_t i = 0; i < levels.size(); ++i) Text(cr, levels[i].key, layout.X(i), top + height + 16, 0.5);

    SetColor(cr, kSoftInk);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, layout.left, top);
    cairo_line_to(cr, layout.left, top + height);
    cairo_line_to(cr, layout.left + layout.plotWidth, top + height);
    cairo_stroke(cr);
    return band;
}

// Draws in the colour the caller has set, but sets its own line width. The ends may be given in
// either order, since the shape is symmetrical.
void Whisker(cairo_t* cr, double x, double yLow, double yHigh, double half) {
    cairo_set_line_width(cr, 2.0);
    cairo_move_to(cr, x, yLow);
    cairo_line_to(cr, x, yHigh);
    cairo_move_to(cr, x - half, yLow);
    cairo_line_to(cr, x + half, yLow);
    cairo_move_to(cr, x - half, yHigh);
    cairo_line_to(cr, x + half, yHigh);
    cairo_stroke(cr);
}

// Draws one statistic as a line over the levels. The three member pointers pick the mean, low and
// high fields, so time and score share this code. Spreads come first, then the line, then the
// marks, each covering what lies beneath it.
void DrawLine(cairo_t* cr, const Layout& layout, const Band& band,
              const std::vector<LevelSummary>& levels, Rgb colour,
              double LevelSummary::*mean, double LevelSummary::*low, double LevelSummary::*high,
              const std::function<std::string(double)>& label) {
    // A share of the slot, so that the end bars of neighbouring levels do not meet when slots are
    // narrow.
    const double half = std::min(10.0, layout.SlotWidth() * 0.15);
    SetColor(cr, colour, 0.45);
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].runs > 1)
            Whisker(cr, layout.X(i), band.Y(levels[i].*low), band.Y(levels[i].*high), half);
    SetColor(cr, colour);
    cairo_set_line_width(cr, 3.0);
    for (size_t i = 0; i < levels.size(); ++i) {
        const double x = layout.X(i), y = band.Y(levels[i].*mean);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    // A single level leaves a path without a segment, and nothing shows here. Its mark below is
    // drawn all the same.
    cairo_stroke(cr);
    Font(cr, 14, true);
    for (size_t i = 0; i < levels.size(); ++i) {
        const double x = layout.X(i), y = band.Y(levels[i].*mean);
        // The label before left the current point at its end: start the mark afresh.
        cairo_new_path(cr);
        SetColor(cr, kPaper);
        cairo_arc(cr, x, y, 7, 0, 2 * M_PI);
        // Fills the circle with paper colour to hide the line behind it, and keeps the path so
        // that the stroke below can outline the same circle.
        cairo_fill_preserve(cr);
        SetColor(cr, colour);
        cairo_set_line_width(cr, 3.0);
        cairo_stroke(cr);
        // A level with several runs has a whisker, and the number goes above its upper end instead
        // of across it.
        const double top = levels[i].runs > 1 ? band.Y(levels[i].*high) : y;
        SetColor(cr, kInk);
        Text(cr, label(levels[i].*mean), x, top - 16, 0.5);
    }
}

void Swatch(cairo_t* cr, double x, double y, Rgb colour, const std::string& text) {
    SetColor(cr, colour);
    cairo_rectangle(cr, x, y - 8, 22, 16);
    cairo_fill(cr);
    SetColor(cr, kInk);
    Text(cr, text, x + 30, y);
}

}  // namespace

// Returns the runs in the report's own order. The file is checked from the outside in: readable,
// valid JSON, an object, the right version, a list, and then each entry. One bad entry rejects the
// whole report, so a caller never gets part of one.
std::vector<LevelRun> ReadReport(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(path, "", "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off a syntax error yields a discarded value, which the next line turns into
    // a ReportError like the other faults.
    const json j = json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) Fail(path, "", "not valid JSON");
    if (!j.is_object()) Fail(path, "", "not a JSON object");
    const json& version = Field(j, path, "", "version");
    // The type is tested first so that get is not asked to convert a text or a list.
    if (!version.is_number_integer() || version.get<int>() != 1)
        Fail(path, "/version", "not a report version this tool reads (1)");
    const json& levels = Field(j, path, "", "levels");
    if (!levels.is_array()) Fail(path, "/levels", "not a list");
    std::vector<LevelRun> runs;
    for (size_t i = 0; i < levels.size(); ++i) {
        const std::string at = Cat({"/levels/", std::to_string(i)});
        const json& l = levels[i];
        if (!l.is_object()) Fail(path, at, "not an object");
        LevelRun run;
        const json& mode = Field(l, path, at, "mode");
        if (!mode.is_string()) Fail(path, Cat({at, "/mode"}), "not a text");
        const int number = static_cast<int>(Number(l, path, at, "level"));
        const bool classic = mode.get<std::string>() == "Classic";
        run.key = classic ? std::to_string(number) : Cat({"E", std::to_string(number)});
        // Classic level 7 gets the key "7" and order 7, while any other mode gets "E7" and 100007.
        // The offset puts those entries after the classic ones and keeps the two sevens in
        // separate groups, as long as classic numbers stay below 100000.
        run.order = (classic ? 0 : 100000) + number;
        run.finished = Flag(l, path, at, "finished");
        run.won = Flag(l, path, at, "won");
        run.seconds = Number(l, path, at, "seconds");
        run.score = static_cast<int>(Number(l, path, at, "score"));
        run.deaths = static_cast<int>(Number(l, path, at, "deaths"));
        runs.push_back(run);
    }
    return runs;
}

// Groups by order and not by key, so the result is sorted by number; sorted as text, "10" would
// come before "2". The groups hold pointers into runs, which must stay unchanged during the call.
std::vector<LevelSummary> Summarise(const std::vector<LevelRun>& runs) {
    std::map<int, std::vector<const LevelRun*>> byLevel;
    for (const LevelRun& r : runs) byLevel[r.order].push_back(&r);
    std::vector<LevelSummary> out;
    for (const auto& [order, list] : byLevel) {
        LevelSummary s;
        s.key = list.front()->key;
        s.order = order;
        s.runs = static_cast<int>(list.size());
        // Starts above any expected value so that the first run replaces it. Each group has at
        // least one run, so the placeholder does not reach the result.
        s.minDeaths = s.minSeconds = s.minScore = 1e300;
        for (const LevelRun* r : list) {
            s.wins += r->won ? 1 : 0;
            // The mean fields hold plain sums until the division after the loop.
            s.meanDeaths += r->deaths;
            s.meanSeconds += r->seconds;
            s.meanScore += r->score;
            s.minDeaths = std::min<double>(s.minDeaths, r->deaths);
            s.maxDeaths = std::max<double>(s.maxDeaths, r->deaths);
            s.minSeconds = std::min(s.minSeconds, r->seconds);
            s.maxSeconds = std::max(s.maxSeconds, r->seconds);
            s.minScore = std::min<double>(s.minScore, r->score);
            s.maxScore = std::max<double>(s.maxScore, r->score);
        }
        // A double, so that 3 wins in 4 runs give 0.75 and not an integer division's 0.
        const double n = s.runs;
        s.winRate = s.wins / n;
        s.meanDeaths /= n;
        s.meanSeconds /= n;
        s.meanScore /= n;
        out.push_back(s);
    }
    return out;
}

void DrawChart(const std::vector<LevelSummary>& levels, int reportCount, const std::string& title,
               const std::string& pngPath) {
    Layout layout;
    layout.count = levels.size();
    // The aim is a plot 900 pixels wide, with limits on the slot. Seven levels would get 128 each
    // and are held to 110, for a plot of 770; sixty would get 15 and are raised to 36, so the
    // picture grows to the right instead of crowding the labels.
    const double slot = std::clamp(900.0 / std::max<size_t>(levels.size(), 1), 36.0, 110.0);
    layout.plotWidth = slot * static_cast<double>(std::max<size_t>(levels.size(), 1));
    const int width = static_cast<int>(layout.left + layout.plotWidth + layout.right + 0.5);
    const double header = 150, bandHeight = 230, gap = 62, footer = 60;
    const int height = static_cast<int>(header + 4 * bandHeight + 3 * gap + footer);
    // Seven levels need 130 + 770 + 50 = 950 pixels, so the page is widened to 1000 for the title
    // and legend, and the plot moves right by 25. The shift must come before any drawing, since
    // the frames and marks all read layout.left.
    const int finalWidth = std::max(width, 1000);
    // Few levels leave the page wide: the plot stays centred under the title.
    layout.left += (finalWidth - width) / 2.0;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, finalWidth, height);
    cairo_t* cr = cairo_create(surface);
    SetColor(cr, kPaper);
    cairo_paint(cr);

    int runCount = 0;
    double maxDeaths = 0, maxSeconds = 0, maxScore = 0;
    for (const LevelSummary& l : levels) {
        runCount += l.runs;
        // Takes the highest single run and not the highest mean, so that the whiskers stay inside
        // their band.
        maxDeaths = std::max(maxDeaths, l.maxDeaths);
        maxSeconds = std::max(maxSeconds, l.maxSeconds);
        maxScore = std::max(maxScore, l.maxScore);
    }

    // Title and what it was made from.
    SetColor(cr, kInk);
    Font(cr, 30, true);
    Text(cr, title, 40, 44);
    Font(cr, 16);
    SetColor(cr, kSoftInk);
    std::string sub = Cat({std::to_string(levels.size()), " levels, "});
    sub += std::to_string(runCount);
    sub += runCount == 1 ? " run of a level" : " runs of levels";
    sub += " from ";
    sub += std::to_string(reportCount);
    sub += reportCount == 1 ? " autoplay report" : " autoplay reports";
    sub += ". Bars and marks: the mean over a level's runs.";
    Text(cr, sub, 40, 78);

    // The legend: what colours and marks mean.
    Font(cr, 15);
    const double lx = 40, ly = 112;
    Swatch(cr, lx, ly, kGood, "won 80% or more");
    Swatch(cr, lx + 200, ly, kFair, "won 50-79%");
    Swatch(cr, lx + 360, ly, kHard, "won under 50%");
    SetColor(cr, kSoftInk, 0.8);
    Whisker(cr, lx + 560, ly + 9, ly - 9, 6);
    SetColor(cr, kInk);
    Text(cr, "fewest to most over the runs", lx + 576, ly);


    const auto plain = [](double v) { return Grouped(v); };
    double top = header;

    // Win rate: bars coloured by how often the bot won, with the count above.
    const Band win = DrawFrame(cr, layout, top, bandHeight, 1.0, "Win rate", "", levels,
                               [](double v) { return Cat({Format(v * 100, 0), "%"}); }, 0.25);
    top += bandHeight + gap;

    // The lower bound keeps a usable scale when no run lost a ship. Time and score have such a
    // bound for the same reason.
    Band deaths = DrawFrame(cr, layout, top, bandHeight, std::max(1.0, maxDeaths), "Deaths", "per run",
                            levels, [](double v) { return Short(v); });
    top += bandHeight + gap;
    Band time = DrawFrame(cr, layout, top, bandHeight, std::max(1.0, maxSeconds), "Time to result",
                          "game s", levels, plain);
    top += bandHeight + gap;
    Band score = DrawFrame(cr, layout, top, bandHeight, std::max(10.0, maxScore), "Score", "", levels,
                           plain);

    // Win rate: bars coloured by how often the bot won, the count of wins above.
    {
        const Band& w = win;
        const double barHalf = layout.SlotWidth() * 0.32;
        Font(cr, 14, true);
        for (size_t i = 0; i < levels.size(); ++i) {
            const LevelSummary& l = levels[i];
            const double x = layout.X(i);
            const double y = w.Y(l.winRate);
            SetColor(cr, WinColour(l.winRate));
            // The bar hangs from its value down to the zero line. A level that was never won has a
            // bar of no height, and its "0/20" still shows just above the axis.
            cairo_rectangle(cr, x - barHalf, y, barHalf * 2, w.Y(0) - y);
            cairo_fill(cr);
            SetColor(cr, kInk);
            Text(cr, Cat({std::to_string(l.wins), "/", std::to_string(l.runs)}), x, y - 14, 0.5);
        }
    }

    // Deaths: bars with the spread over the runs.
    {
        const double barHalf = layout.SlotWidth() * 0.32;
        for (size_t i = 0; i < levels.size(); ++i) {
            const LevelSummary& l = levels[i];
            const double x = layout.X(i), y = deaths.Y(l.meanDeaths);
            SetColor(cr, kDeaths, 0.85);
            cairo_rectangle(cr, x - barHalf, y, barHalf * 2, deaths.Y(0) - y);
            cairo_fill(cr);
            if (l.runs > 1) {
                SetColor(cr, kInk, 0.6);
                Whisker(cr, x, deaths.Y(l.minDeaths), deaths.Y(l.maxDeaths), 6);
            }
            SetColor(cr, kInk);
            Font(cr, 14, true);
            // The number sits above whichever reaches higher, the whisker's end or the bar. With a
            // single run there is no whisker.
            const double above = l.runs > 1 ? deaths.Y(l.maxDeaths) : y;
            Text(cr, Short(l.meanDeaths), x, above - 14, 0.5);
        }
    }

    DrawLine(cr, layout, time, levels, kTime, &LevelSummary::meanSeconds, &LevelSummary::minSeconds,
             &LevelSummary::maxSeconds, [](double v) { return Format(v, 0); });
    DrawLine(cr, layout, score, levels, kScore, &LevelSummary::meanScore, &LevelSummary::minScore,
             &LevelSummary::maxScore, plain);

    SetColor(cr, kInk);
    Font(cr, 17, true);
    Text(cr, "Level", layout.left + layout.plotWidth / 2, height - 22, 0.5);

    // The surface has a reference of its own and outlives the context, so the pixels are still
    // there to be written.
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    // Cairo hands back a surface in an error state, not null, if it could not be made, and the
    // write then returns that error. The status is kept so that the surface can be released before
    // the throw.
    const cairo_status_t status = cairo_surface_write_to_png(surface, pngPath.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(Cat({"cannot write ", pngPath, ": ", cairo_status_to_string(status)}));
}

}  // namespace report
