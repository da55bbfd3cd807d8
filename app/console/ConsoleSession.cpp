/*
 * Ties the runner to the engine for the platform loops: it loads the script, asks the engine to
 * quit when the run is over, and creates the overlay on the first event. Typed lines go from the
 * overlay to the runner, and the runner's output comes back to the overlay and the log.
 */
#include "app/console/ConsoleSession.h"

#include "app/CommandLine.h"
#include "app/console/ConsoleOverlay.h"
#include "app/console/GameCommands.h"
#include "app/console/Script.h"
#include "engine/Engine.h"
#include "engine/platform/Log.h"

namespace app {

ConsoleSession::ConsoleSession(engine::Engine& engine, const CommandLine& options)
    : engine_(engine), runner_(engine), headless_(options.headless) {
    // Must come before the script is read, which checks its lines against the commands registered
    // here.
    InstallGameCommands(runner_);
    if (!options.execFile.empty()) {
        runner_.Run(Script::Read(options.execFile, runner_.console()));
        script_ = true;
    }
}

ConsoleSession::~ConsoleSession() {
    // The engine was given a plain pointer, so it must let go before the overlay is destroyed.
    if (overlay_) engine_.RemoveRenderPass(overlay_.get());
}

void ConsoleSession::Tick() {
    runner_.Tick();
    if (runner_.failed() || (script_ && headless_ && runner_.idle())) engine_.RequestQuit();
}

bool ConsoleSession::HandleEvent(const SDL_Event& event) {
    // Made at the first event, so only a run with a window and its events ever has one.
    if (!overlay_) {
        overlay_ = std::make_unique<ConsoleOverlay>(
            [this](std::string_view line) { runner_.Submit(line); });
        engine_.AddRenderPass(overlay_.get());
        runner_.SetOutput([this](std::string_view line) {
            overlay_->AddLine(line);
            engine::Log::Info(line);
        });
    }
    return overlay_->HandleEvent(event);
}

}  // namespace app
