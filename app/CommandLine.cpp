/*
 * Turns the program's arguments into a CommandLine, or into one line saying what is wrong with
 * them. ParseCommandLine looks each argument up in a table of flags, then in a table of options
 * that take a value; a value's Setter checks the text and stores it straight into the result. The
 * first bad argument ends the parse. Only when the whole line has been read does Conflicts compare
 * the options with each other, so their order on the line makes no difference there. TickLimit
 * later turns the parsed run length into ticks for the run loops.
 */
#include "app/CommandLine.h"

#include "ui/SelectLevelRecords.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace app {

namespace {

// The whole text must be the number: "12" passes, while "12x", " 12", "+12" and an empty text do
// not. An unsigned T also refuses a minus sign, so "-1" cannot wrap round to a huge seed.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseDouble(const std::string& text, double& out) {
    // std::stod reports text with no number, or one out of range, by throwing; both become a plain
    // refusal here.
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        // "1.5s" stops after 3 of its 4 characters and is refused. std::stod also accepts "inf"
        // and "nan", hence the finite test.
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// The classic levels there are.
int LastLevel() { return SelectLevel::kWorlds[SelectLevel::kWorldCount - 1].lastLevel; }

// "A-B" with 1 <= A <= B <= the last level, or a single "N".
bool ParseRange(const std::string& text, std::optional<std::pair<int, int>>& out) {
    // Splits at the first dash: "3-7" gives 3 and 7, and "5" gives 5 and 5. "-5" leaves nothing
    // before the dash and fails.
    const size_t dash = text.find('-');
    int first = 0;
    int last = 0;
    if (dash == std::string::npos) {
        if (!ParseNumber(text, first)) return false;
        last = first;
    } else if (!ParseNumber(text.substr(0, dash), first) ||
               !ParseNumber(text.substr(dash + 1), last)) {
        return false;
    }
    // `out` is written only after this test, so a refused range leaves it as it was.
    if (first < 1 || last < first || last > LastLevel()) return false;
    out = std::pair{first, last};
    return true;
}

// Options that make no sense together; empty when they fit.
std::string Conflicts(const CommandLine& o) {
    if (o.frames && o.seconds) return "give --frames or --seconds, not both";
    if (o.levels && !o.autoplay) return "--levels is for --autoplay runs";
    if (o.levels && o.level) return "give --level or --levels, not both";
    // An explicit "classic" is let through, since it asks for what --levels plays anyway.
    if (o.levels && !o.mode.empty() && o.mode != "classic")
        return "--levels plays classic levels; endless and pvp play their own chain";
    if (!o.reportFile.empty() && !o.autoplay) return "--report is written by --autoplay runs";
    // These are tests for presence, not value: --seed 0 still counts as given. --frames, --seconds
    // and --speed remain allowed with a replay.
    if (!o.replayFile.empty()) {
        // A replay is the recorded run and nothing else.
        if (o.autoplay || !o.execFile.empty() || !o.recordFile.empty() || o.seed || o.level ||
            o.levels || !o.mode.empty() || o.ship)
            return "--replay takes its seed, level and input from the recording: give none of "
                   "--autoplay, --exec, --record, --seed, --level, --levels, --mode, --ship";
    }
    return {};
}

}  // namespace

// No value means no limit, while 0 is a real limit of no ticks, so callers must test the optional
// itself and not just the number. `tickSeconds` must be above zero.
std::optional<int64_t> CommandLine::TickLimit(double tickSeconds) const {
    if (frames) return *frames;
    // Rounds to the nearest tick: 2 seconds at 0.02 a tick give 100. The cap keeps the result
    // bounded even for options that were filled in without the parser.
    if (seconds)
        return static_cast<int64_t>(std::llround(std::min(*seconds, kMaxSeconds) / tickSeconds));
    return std::nullopt;
}

std::string CommandLine::Usage() {
    return "usage: wingstorm [options]\n"
           "  --data-dir DIR        where Data.xml and Map.xml live (default: the user's data "
           "folder)\n"
           "  --assets DIR          load every asset from DIR instead of the shipped folder\n"
           "  --check-assets        validate every asset, one line per fault\n"
           "  --headless            no window and no audio device\n"
           "  --no-render           skip drawing entirely\n"
           "  --seed N              seed of the game's random generator\n"
           "  --frames N            quit after N ticks\n"
           "  --seconds S           quit after S seconds of ticks\n"
           "  --screenshot FILE     write a PNG of the last frame\n"
           "  --exec FILE           run console commands from FILE\n"
           "  --autoplay            the bot flies the ship\n"
           "  --speed N             ticks per displayed frame\n"
           "  --level N --mode classic|endless|pvp --ship 1|2|3\n"
           "                        start that level with that ship directly\n"
           "  --levels A-B          with --autoplay: play classic levels A to B in one run\n"
           "  --record FILE         write the seed and every input event\n"
           "  --replay FILE         play a recording back and check it ends the same\n"
           "  --report FILE         write a report of an autoplay run\n"
           "  --dump FILE           write the state dump when the run ends\n";
}

namespace {

// Each option's setter says whether the value is good; the hint says what a good one is.
struct Setter {
    // Holds a reference to the field it fills, so a Setter must not outlive that field.
    std::function<bool(const std::string&)> set;
    std::string hint;
};

// The field is overwritten even when the value is empty and refused; the parse then ends with an
// error, so the options are not meant for use.
Setter Text(std::string& field, const char* hint) {
    return {[&field](const std::string& v) {
                field = v;
                return !v.empty();
            },
            hint};
}

// A whole number from min to max.
template <class T>
Setter Whole(std::optional<T>& field, T min, T max) {
    // The field changes only once the number has passed both bounds, which are inclusive.
    return {[&field, min, max](const std::string& v) {
                T n{};
                if (!ParseNumber(v, n) || n < min || n > max) return false;
                field = n;
                return true;
            },
            "a whole number from " + std::to_string(min) + " to " + std::to_string(max)};
}

}  // namespace

// An empty `error` means success. When it is set, `options` may be half filled.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    CommandLine& o = result.options;
    // Both tables point into `result`, so they serve only while this call runs. --help is a flag
    // like the others: parsing goes on after it, and a later bad argument is still an error.
    const std::map<std::string, bool*> flags = {
        {"--check-assets", &o.checkAssets},
        {"--headless", &o.headless},
        {"--no-render", &o.noRender},
        {"--autoplay", &o.autoplay},
        {"--help", &o.help},
    };
    // Whole fills an optional, so the speed waits here and is copied at the end only if given;
    // otherwise the default in CommandLine stands.
    std::optional<int> speed;
    const std::map<std::string, Setter> values = {
        {"--data-dir", Text(o.dataDir, "a folder")},
        {"--assets", Text(o.assetsDir, "a folder")},
        {"--seed", Whole<uint64_t>(o.seed, 0, UINT64_MAX)},
        {"--frames", Whole<int64_t>(o.frames, 0, CommandLine::kMaxFrames)},
        {"--seconds",
         {[&](const std::string& v) {
              double s = 0;
              if (!ParseDouble(v, s) || s < 0 || s > CommandLine::kMaxSeconds) return false;
              o.seconds = s;
              return true;
          },
          "seconds from 0 to " + std::to_string(static_cast<int64_t>(CommandLine::kMaxSeconds))}},
        {"--screenshot", Text(o.screenshot, "a file")},
        {"--exec", Text(o.execFile, "a file")},
        {"--speed", Whole<int>(speed, 1, CommandLine::kMaxSpeed)},
        {"--level", Whole<int>(o.level, 1, LastLevel())},
        {"--mode",
         {[&](const std::string& v) {
              o.mode = v;
              return v == "classic" || v == "endless" || v == "pvp";
          },
          "classic, endless or pvp"}},
        {"--ship", Whole<int>(o.ship, 1, 3)},
        {"--record", Text(o.recordFile, "a file")},
        {"--replay", Text(o.replayFile, "a file")},
        {"--report", Text(o.reportFile, "a file")},
        {"--dump", Text(o.dumpFile, "a file")},
        {"--levels",
         {[&](const std::string& v) { return ParseRange(v, o.levels); },
          "A-B or N, levels from 1 to " + std::to_string(LastLevel())}},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (auto f = flags.find(arg); f != flags.end()) {
            *f->second = true;
            continue;
        }
        auto v = values.find(arg);
        if (v == values.end()) {
            result.error = "unknown option '" + arg + "'";
            return result;
        }
        if (i + 1 >= args.size()) {
            result.error = "option '" + arg + "' needs a value";
            return result;
        }
        // The next argument is taken as the value whatever it looks like, even if it begins with
        // dashes. An option given twice keeps its last value.
        const std::string& value = args[++i];
        if (!v->second.set(value)) {
            result.error =
                "bad value '" + value + "' for option '" + arg + "' (give " + v->second.hint + ")";
            return result;
        }
    }
    if (speed) o.speed = *speed;
    result.error = Conflicts(o);
    return result;
}

}  // namespace app
