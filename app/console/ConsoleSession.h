#pragma once

#include "app/autoplay/Autopilot.h"
#include "app/autoplay/Recording.h"
#include "app/console/ConsoleRunner.h"

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

class ConsoleOverlay;
struct CommandLine;

// What a run plays by itself, records or replays. The application prepares it before the engine
// exists, because a replay decides the seed and the save files the run starts from.
struct RunTools {
    std::optional<AutoplayPlan> autoplay;
    // The head of the recording to write (seed, launch, saves); the events are added as it runs.
    std::optional<Recording> record;
    std::optional<Recording> replay;
};

// The console as the platform loops hold it: the runner with the game's commands, the --exec
// script, in a window the on-screen console, and the run's tools (the bot, the recorder, the
// replay). The loops tick the game through it.
//
// A script that fails ends the run (status 1) after the tick it failed in; a headless run also
// ends when its script is done, a windowed one goes on for the player. A run with the bot ends
// when the bot has played its levels (and the script, if any, is done); a replay ends at the
// recorded run's last tick.
class ConsoleSession {
public:
    // Reads and checks the --exec script, if any; throws ScriptError when it does not parse.
    ConsoleSession(engine::Engine& engine, const CommandLine& options, RunTools tools = {});
    ~ConsoleSession();
    ConsoleSession(const ConsoleSession&) = delete;
    ConsoleSession& operator=(const ConsoleSession&) = delete;

    // In place of engine.Tick(): the commands due, then one tick.
    void Tick();
    // Windowed runs pass every SDL event first; true when the on-screen console took it.
    bool HandleEvent(const SDL_Event& event);
    // In place of engine.ApplicationPause, so a recording notes it (a replay makes its own).
    void ApplicationPause(bool paused);
    // A replay feeds the game alone: the platform's devices must not reach it.
    bool replaying() const { return replayer_ != nullptr; }

    // Once, when the loop ends and before the application quits: writes the end's state dump,
    // the recording and the report, and checks a replay against its recording.
    void Finish();

    // 1 when the script failed, a file could not be written, or a replay ended elsewhere than
    // its recording; else 0.
    int status() const { return runner_.failed() || failed_ ? 1 : 0; }
    ConsoleRunner& runner() { return runner_; }
    const Autopilot* autopilot() const { return autopilot_.get(); }

private:
    bool Write(const std::string& file, const std::string& text, const char* what);

    engine::Engine& engine_;
    ConsoleRunner runner_;
    bool script_ = false;
    bool headless_ = false;
    bool failed_ = false;
    std::string recordFile_;
    std::string reportFile_;
    std::string dumpFile_;
    std::unique_ptr<Autopilot> autopilot_;
    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<Replayer> replayer_;
    std::unique_ptr<ConsoleOverlay> overlay_;
};

}  // namespace app
