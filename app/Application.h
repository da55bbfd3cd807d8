#pragma once

#include "app/CommandLine.h"

namespace app {

// Runs the game with the given options and returns the process exit status. Never throws: a
// fault that stops the game (a bad file at start-up or later) is logged, shown on the error
// screen in a window, and ends the run with status 1.
int RunApplication(const CommandLine& options);

}  // namespace app
