#pragma once

#include "app/CommandLine.h"

namespace app {

// Runs the game with the given options and returns the process exit status.
int RunApplication(const CommandLine& options);

}  // namespace app
