#pragma once

#include <exception>
#include <string>
#include <vector>

namespace engine {
class DataError;
}

namespace app {

struct CommandLine;

// One reason the game cannot go on: the file, the place in it (a JSON pointer, a line and column,
// or empty for the file as a whole) and what is wrong. A fault that is no file's has no file.
struct Fault {
    std::string file;
    std::string place;
    std::string what;

    // "<file>: <place>: <what>", leaving out what is empty: the line the log and
    // --check-assets print.
    std::string Line() const;
    static Fault Of(const engine::DataError& error);
};

// What an exception says, as faults: a DataError (every loader's refusal) keeps its file and
// place; anything else is one fault with its message.
std::vector<Fault> FaultsOf(std::exception_ptr error);

// Where everything that stops the game ends, at start-up or later: each fault goes to the log as
// one line; with a window the error screen shows them until the player closes it; with
// --screenshot the screen is also written there. Returns the exit status, 1. Never throws.
int ReportFatalError(const std::vector<Fault>& faults, const CommandLine& options);

}  // namespace app
