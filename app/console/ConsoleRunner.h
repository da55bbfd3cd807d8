#pragma once

#include "app/console/Console.h"
#include "app/console/Script.h"

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

// Runs console commands across ticks and advances the engine one tick at a time. Both platform
// loops tick through it, so a script behaves the same headless or in a window: before each tick
// the commands that are due run in order until one needs the tick to pass (a wait, a drag, a
// click waiting for its release) or the queue is empty; then the before-tick hooks run, then
// the engine ticks once.
//
// A script's commands stop at the first that fails: the error is "FILE:LINE: reason", the rest
// of the script is dropped and failed() stays true. A typed command that fails is reported to
// the output and the console carries on.
class ConsoleRunner {
public:
    using Output = std::function<void(std::string_view line)>;

    explicit ConsoleRunner(engine::Engine& engine);

    engine::Engine& engine() { return engine_; }
    Console& console() { return console_; }

    // Where command output and typed-command errors go; the log when empty.
    void SetOutput(Output output) { output_ = std::move(output); }
    void Print(std::string_view line);

    // Queues every command of the script behind what is queued.
    void Run(Script script);
    // Parses and queues one typed line; a line that does not parse is reported at once.
    void Submit(std::string_view line);

    // The commands due before this tick, the hooks, then one engine tick.
    void Tick();

    // Nothing queued or running.
    bool idle() const { return queue_.empty(); }
    // A script command failed; error() says where and why.
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    // Commands wait, ticks passing, until the gate is open (the game's scene is up); open when
    // none is set.
    void SetGate(std::function<bool()> open) { gate_ = std::move(open); }
    // Runs every tick, after the commands and before the engine's tick, in the order added.
    void AddBeforeTick(std::function<void()> hook) { beforeTick_.push_back(std::move(hook)); }
    // Holds an action until the next command that does not gather, or until the tick, whichever
    // comes first; a later call replaces the action. Gathering commands use it so that
    // "mode endless" then "ship 3" start one run, not two.
    void Defer(std::function<void()> action);

private:
    struct Entry {
        std::string place;  // "FILE:LINE", or empty for a typed command
        ParsedCommand command;
    };

    void RunDue();
    // False when the action failed.
    bool RunDeferred();
    void Fail(const std::string& place, std::string_view reason);

    engine::Engine& engine_;
    Console console_;
    Output output_;
    std::deque<Entry> queue_;
    std::vector<std::function<void()>> beforeTick_;
    std::function<bool()> gate_;
    std::function<void()> deferred_;
    std::string deferredPlace_;  // of the command that deferred it
    std::string runningPlace_;
    std::string error_;
};

}  // namespace app
