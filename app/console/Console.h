#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// A command that cannot be read or cannot run; what() is the reason without any place, which the
// runner adds ("run.txt:4: ...").
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The work of one command once its arguments are read. The runner calls it before a tick: it
// returns true when it is done (the next command then runs before the same tick) or false to let
// one tick pass and be called again. It throws CommandError when it cannot go on.
using Task = std::function<bool()>;

using Words = std::vector<std::string>;

// One console command. Parsing reads the arguments only and never touches the game, so a whole
// script is checked before its first command runs.
struct Command {
    std::string name;
    std::string usage;  // "wait SECONDS"
    std::string help;   // one line
    // Reads the words after the name and returns the work; throws CommandError.
    std::function<Task(const Words& args)> parse;
    // Consecutive gathering commands (mode, level, ship) share one deferred action: see
    // ConsoleRunner::Defer.
    bool gathers = false;
};

struct ParsedCommand {
    const Command* command = nullptr;
    Task task;
};

// The registry of commands and the reader of command lines: one command a line, words separated
// by blanks, a word in double quotes may hold blanks, '#' outside quotes starts a comment.
class Console {
public:
    // Replaces a command of the same name.
    void Register(Command command);
    const Command* Find(std::string_view name) const;
    const std::vector<Command>& commands() const { return commands_; }

    // Empty for a blank or comment-only line. Throws CommandError on an unclosed quote.
    static Words Split(std::string_view line);
    // Nothing for a blank or comment-only line. Throws CommandError naming an unknown command
    // (with the closest known names) or the argument fault with the command's usage.
    std::optional<ParsedCommand> Parse(std::string_view line) const;

    // "usage - help" for every command, in registration order.
    std::vector<std::string> HelpLines() const;

private:
    std::vector<Command> commands_;
};

// Argument readers shared by the commands; each throws CommandError naming the argument.
namespace args {

void ExpectCount(const Words& args, size_t count);
float Number(const std::string& word, std::string_view what);
// A number of at least zero.
float NonNegative(const std::string& word, std::string_view what);
int Integer(const std::string& word, std::string_view what, int min, int max);
bool OnOff(const std::string& word);

}  // namespace args

// Up to `count` of `candidates` nearest to `word` by edit distance (ties in the given order),
// leaving out those so far off that they would mislead.
std::vector<std::string> ClosestNames(std::string_view word,
                                      const std::vector<std::string>& candidates, size_t count);

}  // namespace app
