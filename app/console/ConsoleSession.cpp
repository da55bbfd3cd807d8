/*
 * Joins a run's script, recorder, replayer, bot and on-screen console around one runner. The
 * constructor hooks the tools into the runner's ticks, Tick then decides after each one whether
 * the run is over, and Finish writes the results from the engine's last state. Faults found in
 * Finish are logged and kept in failed_ rather than thrown.
 */
#include "app/console/ConsoleSession.h"

#include "app/CommandLine.h"
#include "app/DirectStart.h"
#include "app/console/ConsoleOverlay.h"
#include "app/console/GameCommands.h"
#include "app/console/Script.h"
#include "app/console/StateDump.h"
#include "engine/Engine.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/Log.h"

namespace app {

ConsoleSession::ConsoleSession(engine::Engine& engine, const CommandLine& options, RunTools tools)
    : engine_(engine),
      runner_(engine),
      headless_(options.headless),
      recordFile_(options.recordFile),
      reportFile_(options.reportFile),
      dumpFile_(options.dumpFile) {
    // Has to come before the script is read, which is checked against the registered commands.
    InstallGameCommands(runner_);
    if (!options.execFile.empty()) {
        runner_.Run(Script::Read(options.execFile, runner_.console()));
        script_ = true;
    }
    // The recorder goes first: it notes the picture's place before anything acts in the tick,
    // and every start the bot or a script makes.
    if (tools.record && !recordFile_.empty()) {
        recorder_ = std::make_unique<Recorder>(engine_, std::move(*tools.record));
        runner_.AddBeforeTick([this] { recorder_->BeforeTick(); });
        runner_.AddAfterTick([this] { recorder_->AfterTick(); });
        // The observer captures this session and is set outside it, so the destructor must clear
        // it.
        SetStartObserver([this](ModeGame mode, int level, TypeCharacter ship) {
            recorder_->LevelStarted({mode, level, ship});
        });
    }
    if (tools.replay) {
        replayer_ = std::make_unique<Replayer>(engine_, std::move(*tools.replay));
        runner_.AddBeforeTick([this] { replayer_->BeforeTick(); });
    }
    if (tools.autoplay) {
        autopilot_ = std::make_unique<Autopilot>(engine_, std::move(*tools.autoplay));
        // Hooks run in the order added, so the bot acts after the recorder and the replayer.
        runner_.AddBeforeTick([this] { autopilot_->BeforeTick(); });
    }
}

ConsoleSession::~ConsoleSession() {
    if (recorder_) SetStartObserver({});
    // The engine was given a plain pointer, so the pass is taken out before overlay_ is destroyed.
    if (overlay_) engine_.RemoveRenderPass(overlay_.get());
}

void ConsoleSession::Tick() {
    // The quit tests come after the tick, so the tick in which a script fails is still played.
    runner_.Tick();
    // With the bot flying, a script that is done leaves the run to the bot's plan.
    if (runner_.failed() || (script_ && headless_ && runner_.idle() && !autopilot_))
        engine_.RequestQuit();
    // A bot that is done still waits for the script's remaining commands.
    if (autopilot_ && autopilot_->done() && (!script_ || runner_.idle())) engine_.RequestQuit();
    if (replayer_ && replayer_->done()) engine_.RequestQuit();
}

void ConsoleSession::ApplicationPause(bool paused) {
    // A replay takes its pauses from the recording; one from the real window would make the run
    // drift from it.
    if (replayer_) return;
    if (recorder_) recorder_->ApplicationPause(paused);
    engine_.ApplicationPause(paused);
}

bool ConsoleSession::HandleEvent(const SDL_Event& event) {
    // Made at the first event, so only a run with a window and its events ever has one.
    if (!overlay_) {
        overlay_ = std::make_unique<ConsoleOverlay>(
            [this](std::string_view line) { runner_.Submit(line); });
        engine_.AddRenderPass(overlay_.get());
        // Replaces the output set before, so lines are also passed to the log to keep them there.
        runner_.SetOutput([this](std::string_view line) {
            overlay_->AddLine(line);
            engine::Log::Info(line);
        });
    }
    return overlay_->HandleEvent(event);
}

// Returns false instead of throwing, so that one file that cannot be written does not keep Finish
// from writing the others.
bool ConsoleSession::Write(const std::string& file, const std::string& text, const char* what) {
    try {
        engine::WriteFileAtomically(file, text);
        return true;
    } catch (const engine::FileError& e) {
        std::string line = "cannot write the ";
        line += what;
        line += ": ";
        line += e.what();
        engine::Log::Error(line);
        failed_ = true;
        return false;
    }
}

void ConsoleSession::Finish() {
    const bool wantState = !dumpFile_.empty() || recorder_ || replayer_;
    // Taken once, so the dump file, the recording and the comparison all describe the same state.
    const nlohmann::ordered_json state = wantState ? DumpState(engine_) : nlohmann::ordered_json();
    if (!dumpFile_.empty()) {
        std::string text = state.dump(2);
        text += "\n";
        Write(dumpFile_, text, "state dump");
    }
    if (recorder_) Write(recordFile_, recorder_->Finish(state).ToJson().dump() + "\n", "recording");
    if (replayer_) {
        const Recording& recorded = replayer_->recording();
        // A replay cut short, say at tick 400 of 600, is an error by itself; its state is not
        // compared, since it belongs to an earlier tick.
        if (engine_.time().frameCount() < recorded.ticks) {
            std::string line = "the replay stopped at tick ";
            line += std::to_string(engine_.time().frameCount());
            line += " of ";
            line += std::to_string(recorded.ticks);
            engine::Log::Error(line);
            failed_ = true;
        } else if (!recorded.final.is_null()) {
            const std::string difference = FirstDifference(recorded.final, state);
            if (difference.empty()) {
                engine::Log::Info("the replay ended in the recorded state");
            } else {
                std::string line = "the replay ended in another state than the recording (";
                line += difference;
                line += ")";
                engine::Log::Error(line);
                failed_ = true;
            }
        }
    }
    if (autopilot_) {
        const RunReport report = autopilot_->Report();
        for (const LevelReport& l : report.levels) {
            std::string line = "autoplay: level ";
            line += std::to_string(l.level);
            line += l.won ? " won" : (l.finished ? " lost" : " unfinished");
            line += " in ";
            // The cast drops the fraction: 59.9 seconds is logged as 59, while the report file
            // keeps hundredths.
            line += std::to_string(static_cast<int>(l.seconds));
            line += " s, score ";
            line += std::to_string(l.score);
            line += ", deaths ";
            line += std::to_string(l.deaths);
            engine::Log::Info(line);
        }
        if (!reportFile_.empty()) Write(reportFile_, report.ToJson().dump(2) + "\n", "report");
    }
}

}  // namespace app
