#pragma once

#include "app/console/ConsoleRunner.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace app {

class ConsoleOverlay;
struct CommandLine;

// The console as the platform loops hold it: the runner with the game's commands, the --exec
// script, and in a window the on-screen console. The loops tick the game through it.
//
// A script that fails ends the run (status 1) after the tick it failed in; a headless run also
// ends when its script is done, a windowed one goes on for the player.
class ConsoleSession {
public:
    // Reads and checks the --exec script, if any; throws ScriptError when it does not parse.
    ConsoleSession(engine::Engine& engine, const CommandLine& options);
    ~ConsoleSession();
    ConsoleSession(const ConsoleSession&) = delete;
    ConsoleSession& operator=(const ConsoleSession&) = delete;

    // In place of engine.Tick(): the commands due, then one tick.
    void Tick();
    // Windowed runs pass every SDL event first; true when the on-screen console took it.
    bool HandleEvent(const SDL_Event& event);

    // 1 when the script failed, else 0.
    int status() const { return runner_.failed() ? 1 : 0; }
    ConsoleRunner& runner() { return runner_; }

private:
    engine::Engine& engine_;
    ConsoleRunner runner_;
    bool script_ = false;
    bool headless_ = false;
    std::unique_ptr<ConsoleOverlay> overlay_;
};

}  // namespace app
