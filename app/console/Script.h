#pragma once

#include "app/console/Console.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace app {

// A script that cannot be used; what() is "FILE:LINE: reason", or "cannot read FILE: reason".
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file of console commands (--exec), read and parsed whole before anything runs, so a typo on
// the last line stops the run before the first command.
struct Script {
    struct Line {
        int number = 0;
        ParsedCommand command;
    };

    std::string file;
    std::vector<Line> lines;  // blank and comment lines left out

    // Throws ScriptError at the first line that does not parse.
    static Script Read(const std::string& file, const Console& console);
    static Script Parse(const std::string& file, std::string_view text, const Console& console);
};

}  // namespace app
