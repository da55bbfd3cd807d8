/*
 * Turns a typed line into a command and its parsed arguments, without running it. Parse splits the
 * line into words, finds the command by the first word and gives the rest to that command's own
 * parse function, for which the args helpers check counts and values. Bad input is reported by
 * throwing CommandError, and Parse adds the command's name and usage to what the argument parser
 * says.
 */
#include "app/console/Console.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace app {

namespace {

// Counts the single-letter insertions, removals and changes between two words, keeping one row of
// the usual table. After round i, row[j] is the distance from the first i letters of a to the
// first j of b. "ab" against "b" goes from {0, 1} to {1, 1} to {2, 1}, giving 1.
size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), size_t{0});
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t above = row[j];
            size_t change = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, change});
            // The old row[j] is the next column's diagonal; it had to be saved before being
            // overwritten.
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) {
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}

}  // namespace

std::vector<std::string> ClosestNames(std::string_view word,
                                      const std::vector<std::string>& candidates, size_t count) {
    // Longer words are allowed more typing errors: up to 6 letters the limit is 2, for 9 it is 3,
    // for 10 it is 4.
    const size_t limit = std::max<size_t>(2, (word.size() + 2) / 3);
    std::vector<std::pair<size_t, size_t>> scored;  // distance, index
    for (size_t i = 0; i < candidates.size(); ++i) {
        size_t d = EditDistance(word, candidates[i]);
        // A name that contains the word, or is contained in it, is close whatever its length.
        if (candidates[i].find(word) != std::string::npos ||
            (!candidates[i].empty() && word.find(candidates[i]) != std::string_view::npos))
            d = std::min(d, limit);
        // Names let in by containment have a distance of at most the limit, so they pass here but
        // rank behind closer spellings.
        if (d <= limit) scored.emplace_back(d, i);
    }
    // Stable, so equally close names keep the order of the candidates.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& l, const auto& r) { return l.first < r.first; });
    std::vector<std::string> out;
    for (const auto& s : scored) {
        if (out.size() == count) break;
        out.push_back(candidates[s.second]);
    }
    return out;
}

// A name stays unique: registering it again replaces the command in place, so it keeps its
// position in the help.
void Console::Register(Command command) {
    for (Command& c : commands_) {
        if (c.name == command.name) {
            c = std::move(command);
            return;
        }
    }
    commands_.push_back(std::move(command));
}

const Command* Console::Find(std::string_view name) const {
    for (const Command& c : commands_)
        if (c.name == name) return &c;
    return nullptr;
}

// Quotes group words and keep a # inside them; there is no escape for a quote. Quotes and # also
// end a plain word without a space, so a"b c"d gives a, b c and d, and a#b gives only a. A pair of
// quotes with nothing between gives an empty word.
Words Console::Split(std::string_view line) {
    Words words;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) throw CommandError("a quote is not closed");
            word = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                   line[i] != '\n' && line[i] != '#' && line[i] != '"')
                word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

// Gives nothing for a blank line or one that is only a remark. The returned command pointer refers
// to the entry held by this console.
std::optional<ParsedCommand> Console::Parse(std::string_view line) const {
    Words words = Split(line);
    if (words.empty()) return std::nullopt;
    const Command* command = Find(words.front());
    if (!command) {
        std::vector<std::string> names;
        for (const Command& c : commands_) names.push_back(c.name);
        std::string reason = "unknown command '";
        reason += words.front();
        reason += "'";
        std::vector<std::string> close = ClosestNames(words.front(), names, 3);
        if (!close.empty()) {
            reason += " (did you mean ";
            reason += Joined(close);
            reason += "?)";
        }
        throw CommandError(reason);
    }
    Words arguments(words.begin() + 1, words.end());
    try {
        return ParsedCommand{command, command->parse(arguments)};
    } catch (const CommandError& e) {
        // "takes 1 argument, not 2" thrown by ExpectCount comes out with the command's name in
        // front and its usage behind.
        std::string reason = command->name;
        reason += ": ";
        reason += e.what();
        reason += " (usage: ";
        reason += command->usage;
        reason += ")";
        throw CommandError(reason);
    }
}

std::vector<std::string> Console::HelpLines() const {
    std::vector<std::string> lines;
    for (const Command& c : commands_) {
        std::string line = c.usage;
        line += " - ";
        line += c.help;
        lines.push_back(std::move(line));
    }
    return lines;
}

namespace args {

void ExpectCount(const Words& args, size_t count) {
    if (args.size() == count) return;
    std::string reason = "takes ";
    reason += std::to_string(count);
    reason += count == 1 ? " argument" : " arguments";
    reason += ", not ";
    reason += std::to_string(args.size());
    throw CommandError(reason);
}

float Number(const std::string& word, std::string_view what) {
    try {
        size_t used = 0;
        double value = std::stod(word, &used);
        // stod stops at the first character it cannot use, so "12abc" is caught by the count of
        // characters used. It also accepts "inf" and "nan", which isfinite refuses, and the size
        // limit keeps the value within a float's range.
        if (used == word.size() && std::isfinite(value) && std::fabs(value) < 1e30)
            return static_cast<float>(value);
    } catch (const std::exception&) {
    }
    std::string reason = "bad ";
    reason += what;
    reason += " '";
    reason += word;
    reason += "': not a number";
    throw CommandError(reason);
}

float NonNegative(const std::string& word, std::string_view what) {
    float value = Number(word, what);
    if (value >= 0.0f) return value;
    std::string reason = "bad ";
    reason += what;
    reason += " '";
    reason += word;
    reason += "': below zero";
    throw CommandError(reason);
}

int Integer(const std::string& word, std::string_view what, int min, int max) {
    long value = 0;
    // Stays false when stol throws, so the initial 0 is not taken for an answer.
    bool whole = false;
    try {
        size_t used = 0;
        value = std::stol(word, &used);
        whole = used == word.size();
    } catch (const std::exception&) {
    }
    // Both ends are included, and the test is made on the long, before narrowing to int could
    // change the value.
    if (whole && value >= min && value <= max) return static_cast<int>(value);
    std::string reason = "bad ";
    reason += what;
    reason += " '";
    reason += word;
    reason += "': give a whole number from ";
    reason += std::to_string(min);
    reason += " to ";
    reason += std::to_string(max);
    throw CommandError(reason);
}

bool OnOff(const std::string& word) {
    if (word == "on") return true;
    if (word == "off") return false;
    std::string reason = "bad switch '";
    reason += word;
    reason += "': give on or off";
    throw CommandError(reason);
}

}  // namespace args

}  // namespace app
