/*
 * Keeps parsed commands in a queue and works through it from the front between engine ticks. Run
 * and Submit append entries, and Tick calls the front task until one needs a tick to pass. The
 * place stored with an entry separates script commands from typed ones, and Fail goes by it to
 * decide whether the rest of the script is dropped.
 */
#include "app/console/ConsoleRunner.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"

#include <exception>

namespace app {

ConsoleRunner::ConsoleRunner(engine::Engine& engine) : engine_(engine) {}

void ConsoleRunner::Print(std::string_view line) {
    if (output_)
        output_(line);
    else
        engine::Log::Info(line);
}

void ConsoleRunner::Run(Script script) {
    for (Script::Line& line : script.lines) {
        std::string place = script.file;
        place += ":";
        place += std::to_string(line.number);
        queue_.push_back({std::move(place), std::move(line.command)});
    }
}

void ConsoleRunner::Submit(std::string_view line) {
    try {
        if (auto parsed = console_.Parse(line)) queue_.push_back({"", std::move(*parsed)});
    } catch (const CommandError& e) {
        Fail("", e.what());
    }
}

void ConsoleRunner::Defer(std::function<void()> action) {
    deferred_ = std::move(action);
    deferredPlace_ = runningPlace_;
}

void ConsoleRunner::Fail(const std::string& place, std::string_view reason) {
    std::string line = place;
    if (!line.empty()) line += ": ";
    line += reason;
    if (place.empty()) {
        std::string shown = "error: ";
        shown += line;
        Print(shown);
        return;
    }
    // A script stops at its first fault: what follows was written expecting it to work.
    error_ = line;
    engine::Log::Error(line);
    // Entries typed by hand have no place and stay queued.
    std::erase_if(queue_, [](const Entry& e) { return !e.place.empty(); });
}

bool ConsoleRunner::RunDeferred() {
    if (!deferred_) return true;
    // Taken out before the call, so an action that defers another does not have the new one
    // cleared behind it.
    std::function<void()> action = std::move(deferred_);
    deferred_ = {};
    try {
        action();
    } catch (const std::exception& e) {
        Fail(deferredPlace_, e.what());
        return false;
    }
    return true;
}

void ConsoleRunner::RunDue() {
    if (gate_ && !gate_()) return;
    while (!queue_.empty()) {
        const Command* command = queue_.front().command.command;
        // A failed deferred action may have dropped the script: look at the queue afresh.
        if ((!command || !command->gathers) && !RunDeferred()) continue;
        Entry& entry = queue_.front();
        // Defer copies this, so a fault in the action is reported at the command that asked for
        // it.
        runningPlace_ = entry.place;
        bool done = true;
        try {
            done = entry.command.task();
        } catch (const std::exception& e) {
            // Copied because the pop destroys the entry, and the pop comes first because Fail may
            // erase from the queue itself.
            const std::string place = entry.place;
            queue_.pop_front();
            Fail(place, e.what());
            continue;
        }
        if (!done) return;
        queue_.pop_front();
    }
    // The queue ran dry on a gathering command, or was empty: whatever is held must start before
    // this tick.
    RunDeferred();
}

void ConsoleRunner::Tick() {
    RunDue();
    for (const auto& hook : beforeTick_) hook();
    engine_.Tick();
}

}  // namespace app
