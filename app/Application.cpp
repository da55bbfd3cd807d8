#include "app/Application.h"

#include "app/AssetCheck.h"
#include "app/MainScene.h"
#include "app/console/ConsoleSession.h"
#include "app/console/Script.h"
#include "core/ProgressFile.h"
#include "engine/Engine.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/SdlMixerAudioDevice.h"
#include "engine/platform/Browser.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/InputDevices.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/SdlRenderer.h"
#include "engine/resource/DataError.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiTextureLibrary.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

namespace app {

namespace {

// The headless picture: the game's reference canvas size.
constexpr int kHeadlessWidth = 720;
constexpr int kHeadlessHeight = 1280;

// The signal that asked a headless run to stop, or 0. A window hears SIGTERM and SIGINT as
// SDL's quit event; a headless run has no SDL to hear them, so it catches them itself and
// ends as a quit does, saving.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int signal) { stopSignal = signal; }

// Catches SIGTERM and SIGINT while it lives, and puts back what was there before.
class StopSignals {
public:
    StopSignals() {
        stopSignal = 0;
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGTERM, &action, &oldTerm_);
        sigaction(SIGINT, &action, &oldInt_);
    }
    ~StopSignals() {
        sigaction(SIGTERM, &oldTerm_, nullptr);
        sigaction(SIGINT, &oldInt_, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction oldTerm_ {};
    struct sigaction oldInt_ {};
};

// Progress that did not reach the disk (a failed write, or a second copy of the game that may
// not write) makes the run's status non-zero: a script or a service must not take it for a
// clean end.
int WithSaveStatus(int status) {
    if (ProgressFiles::allSaved()) return status;
    engine::Log::Error(ProgressFiles::readOnly()
                           ? "progress was not saved: another copy of the game holds the data folder"
                           : "progress could not be saved; see the errors above");
    return status == 0 ? 1 : status;
}

// Headless runs draw nothing while they tick; only the last frame is drawn, into a software
// surface, for the screenshot. With --no-render there is no surface and no texture at all.
int RunHeadless(engine::Engine& engine, const CommandLine& options, ConsoleSession& session) {
    StopSignals signals;
    std::unique_ptr<engine::OffscreenTarget> target;
    std::unique_ptr<engine::SdlRenderer> renderer;
    engine.SetViewport(engine::Viewport::Letterbox(kHeadlessWidth, kHeadlessHeight));
    if (!options.noRender) {
        try {
            target = std::make_unique<engine::OffscreenTarget>(kHeadlessWidth, kHeadlessHeight);
        } catch (const std::exception& e) {
            engine::Log::Error(e.what());
            return 1;
        }
        renderer = std::make_unique<engine::SdlRenderer>(target->renderer());
        engine.SetRenderer(renderer.get());
    } else if (!options.screenshot.empty()) {
        engine::Log::Warning("--screenshot is ignored with --no-render");
    }
    const auto limit = options.TickLimit(engine.time().tickSeconds());
    for (int64_t tick = 0; !engine.quitRequested() && !stopSignal && (!limit || tick < *limit); ++tick)
        session.Tick();
    if (stopSignal)
        engine::Log::Info(std::string("stopped by ") + (stopSignal == SIGINT ? "SIGINT" : "SIGTERM") +
                          "; saving and quitting");
    session.Finish();
    int status = session.status();
    if (renderer) {
        if (!options.screenshot.empty()) {
            if (!renderer->WriteScreenshot(engine, options.screenshot)) status = 1;
        } else {
            engine.Render();
        }
    }
    engine.ApplicationQuit();
    engine.SetRenderer(nullptr);
    engine::ReleaseUiTextures();
    return WithSaveStatus(status);
}

// True for F11, or for either Enter key with an Alt key down. Repeats are refused, because a held
// key would otherwise flip the window back and forth.
bool IsFullscreenToggle(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
    const SDL_Keycode key = event.key.keysym.sym;
    return key == SDLK_F11 ||
           ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT));
}

// Waits out the rest of the frame when the game asks for fewer frames per second than the
// display gives (or vsync is off). It never changes the tick.
void CapFrameRate(engine::Engine& engine, uint64_t frameStart, double frequency) {
    // Zero or less means no cap, and the loop then runs as fast as presenting allows.
    const int fps = engine.time().targetFrameRate();
    if (fps <= 0) return;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
    // At 30 frames per second with 0.010 s spent, 0.0233 s is left and the delay is 23 ms. The
    // cast drops the fraction, so the request is never longer than the time left; a remainder of 1
    // ms or less is not waited for.
    const double left = 1.0 / fps - spent;
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

int RunWindowed(engine::Engine& engine, const CommandLine& options, ConsoleSession& session) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        engine::Log::Error(std::string("cannot open a window: ") + SDL_GetError() +
                           " (run with --headless to play without a display)");
        return 1;
    }
    int status = 0;
    {
        std::unique_ptr<engine::Window> window;
        try {
            window = std::make_unique<engine::Window>(engine::Window::Settings{});
        } catch (const std::exception& e) {
            engine::Log::Error(std::string(e.what()) +
                               " (run with --headless to play without a display)");
            SDL_Quit();
            return 1;
        }
        engine::SdlRenderer renderer(window->renderer());
        engine.SetRenderer(&renderer);
        // A replay keeps the picture's place it was recorded with: it decides where touches land.
        const bool replay = session.replaying();
        auto setViewport = [&] {
            if (!replay) engine.SetViewport(window->viewport());
        };
        setViewport();

        engine::InputDevices devices;
        engine::FrameLoop loop(engine.time().tickSeconds());
        const auto limit = options.TickLimit(engine.time().tickSeconds());
        int64_t ticks = 0;
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        uint64_t last = SDL_GetPerformanceCounter();
        bool running = true;
        while (running && !engine.quitRequested()) {
            const uint64_t frameStart = SDL_GetPerformanceCounter();
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (session.HandleEvent(event)) continue;
                if (event.type == SDL_QUIT) running = false;
                if (!replay) devices.HandleEvent(event, engine.input(), engine.viewport());
                if (event.type == SDL_WINDOWEVENT &&
                    event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    session.ApplicationPause(true);
                if (event.type == SDL_WINDOWEVENT &&
                    event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    session.ApplicationPause(false);
                if (IsFullscreenToggle(event)) {
                    window->ToggleFullscreen();
                    setViewport();
                }
                switch (window->HandleEvent(event)) {
                    case engine::Window::EventResult::Resized:
                        setViewport();
                        break;
                    case engine::Window::EventResult::RenderReset:
                        renderer.OnRenderReset(engine);
                        engine::ReleaseUiTextures();
                        break;
                    case engine::Window::EventResult::Ignored:
                        break;
                }
            }
            if (!replay) devices.Update(engine.input());
            const uint64_t now = SDL_GetPerformanceCounter();
            const double elapsed = static_cast<double>(now - last) / frequency;
            last = now;
            const int due = loop.TicksDue(elapsed) * options.speed;
            for (int i = 0; i < due && (!limit || ticks < *limit); ++i, ++ticks) session.Tick();
            if (limit && ticks >= *limit) running = false;
            // Moving to a screen of another density changes the pixels without a size event.
            if (window->RefreshOutputSize()) setViewport();
            engine.Render();
            SDL_RenderPresent(window->renderer());
            CapFrameRate(engine, frameStart, frequency);
        }
        session.Finish();
        status = session.status();
        if (!options.screenshot.empty() && !renderer.WriteScreenshot(engine, options.screenshot))
            status = 1;
        engine.ApplicationQuit();
        status = WithSaveStatus(status);
        engine.SetRenderer(nullptr);
        // The interface's textures belong to this window's renderer, which goes next.
        engine::ReleaseUiTextures();
    }
    SDL_Quit();
    return status;
}

}  // namespace

namespace {

// --level, --mode and --ship: any of them starts play directly, the others taking their defaults.
// The bot always starts play directly, at the first level of --levels if given.
std::optional<LaunchStart> LaunchFrom(const CommandLine& options) {
    if (!options.level && !options.levels && options.mode.empty() && !options.ship &&
        !options.autoplay)
        return std::nullopt;
    LaunchStart launch;
    if (options.level) launch.level = *options.level;
    if (options.levels) launch.level = options.levels->first;
    if (options.mode == "endless") launch.mode = ModeGame::Endless;
    if (options.mode == "pvp") launch.mode = ModeGame::PvP;
    if (options.ship) launch.ship = static_cast<TypeCharacter>(*options.ship - 1);
    return launch;
}

AutoplayPlan PlanFrom(const LaunchStart& launch, const CommandLine& options) {
    AutoplayPlan plan;
    plan.mode = launch.mode;
    plan.ship = launch.ship;
    plan.levels = {launch.level};
    if (options.levels)
        for (int level = options.levels->first + 1; level <= options.levels->second; ++level)
            plan.levels.push_back(level);
    return plan;
}

// The save file's text as the run finds it, or nothing when there is none.
std::optional<std::string> SaveText(const char* name) {
    engine::FileRead file = engine::ReadFile(engine::DataFolder::File(name));
    if (!file.ok()) return std::nullopt;
    return std::move(file.bytes);
}

// A replay runs on the saves it was recorded with, in a folder of its own, so the player's own
// saves are never read or touched. Removed when the run ends.
class ReplayFolder {
public:
    explicit ReplayFolder(const Recording& recording) {
        std::string pattern = (std::filesystem::temp_directory_path() / "wingstorm-replay-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the replay's saves");
        path_ = pattern;
        if (recording.dataXml) engine::WriteFileAtomically((path_ / "Data.xml").string(), *recording.dataXml);
        if (recording.mapXml) engine::WriteFileAtomically((path_ / "Map.xml").string(), *recording.mapXml);
    }
    ~ReplayFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ReplayFolder(const ReplayFolder&) = delete;
    ReplayFolder& operator=(const ReplayFolder&) = delete;
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace

int RunApplication(const CommandLine& options) {
    engine::EngineSettings settings;
    if (options.seed) settings.seed = *options.seed;
    if (!options.assetsDir.empty()) settings.assetsDir = options.assetsDir;
    if (options.checkAssets) {
        std::vector<std::string> advice;
        std::vector<std::string> faults = CheckAssets(settings.assetsDir, &advice);
        for (const std::string& fault : faults) std::printf("%s\n", fault.c_str());
        // Advice does not fail the check: the game plays those levels as written.
        for (const std::string& note : advice) std::printf("note: %s\n", note.c_str());
        if (faults.empty()) std::printf("every asset is fit\n");
        return faults.empty() ? 0 : 1;
    }
    RunTools tools;
    std::optional<LaunchStart> launch = LaunchFrom(options);
    std::unique_ptr<ReplayFolder> replayFolder;
    std::string dataDir = options.dataDir;
    if (!options.replayFile.empty()) {
        try {
            tools.replay = Recording::Read(options.replayFile);
            replayFolder = std::make_unique<ReplayFolder>(*tools.replay);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("cannot replay: ") + e.what());
            return 1;
        }
        settings.seed = tools.replay->seed;
        launch = tools.replay->launch;
        dataDir = replayFolder->path();
    }
    try {
        engine::DataFolder::Init(dataDir);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("cannot use the data folder: ") + e.what());
        return 1;
    }
    if (options.autoplay && launch) tools.autoplay = PlanFrom(*launch, options);
    if (!options.recordFile.empty()) {
        Recording head;
        head.seed = settings.seed;
        head.launch = launch;
        head.dataXml = SaveText("Data.xml");
        head.mapXml = SaveText("Map.xml");
        tools.record = std::move(head);
    }
    if (options.headless) {
        // A headless run never leaves the process: store pages are only logged.
        engine::Browser::SetOpener([](const std::string& address) {
            engine::Log::Info("would open " + address);
            return true;
        });
    }
    engine::Engine engine(settings);
    // Synthesized clips are kept between runs, so only the first run makes them.
    engine.audioLibrary().SetCacheFolder(engine::DataFolder::File("cache/audio"));
    // Headless runs have no sound device; the null device still keeps time for the game.
    if (!options.headless) engine.SetAudioDevice(engine::OpenAudioDevice());
    RegisterGameScenes(engine, launch);
    engine.LoadScene("Start");
    std::unique_ptr<ConsoleSession> session;
    try {
        session = std::make_unique<ConsoleSession>(engine, options, std::move(tools));
    } catch (const ScriptError& e) {
        engine::Log::Error(e.what());
        return 1;
    }
    try {
        return options.headless ? RunHeadless(engine, options, *session)
                                : RunWindowed(engine, options, *session);
    } catch (const engine::DataError& e) {
        // A shipped file the screens cannot be built without (a tuning file): the run ends with
        // the file, the place and the fault instead of an abort. The save files stay as the
        // last screen change wrote them.
        engine::Log::Error(std::string("cannot go on: ") + e.what());
        return 1;
    }
}

}  // namespace app
