#include "app/Application.h"

#include "app/MainScene.h"

#include <SDL.h>

#include <cstdio>
#include <memory>

#include "engine/Engine.h"
#include "engine/audio/SdlMixerAudioDevice.h"
#include "engine/platform/Browser.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"

namespace app {

namespace {

int RunHeadless(engine::Engine& engine, const CommandLine& options) {
    const auto limit = options.TickLimit(engine.time().tickSeconds());
    for (int64_t tick = 0; !engine.quitRequested() && (!limit || tick < *limit); ++tick) {
        engine.Tick();
        if (!options.noRender && options.speed > 0 && (tick + 1) % options.speed == 0) engine.Render();
    }
    if (!options.noRender) engine.Render();
    engine.ApplicationQuit();
    return 0;
}

int RunWindowed(engine::Engine& engine, const CommandLine& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Log::Error(std::string("cannot open a window: ") + SDL_GetError() +
                           " (run with --headless to play without a display)");
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Wingstorm", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          450, 800, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        engine::Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        SDL_Quit();
        return 1;
    }
    engine::FrameLoop loop(engine.time().tickSeconds());
    const auto limit = options.TickLimit(engine.time().tickSeconds());
    int64_t ticks = 0;
    uint64_t last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    bool running = true;
    while (running && !engine.quitRequested()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) running = false;
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                engine.ApplicationPause(true);
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                engine.ApplicationPause(false);
        }
        uint64_t now = SDL_GetPerformanceCounter();
        double elapsed = static_cast<double>(now - last) / frequency;
        last = now;
        int due = loop.TicksDue(elapsed) * options.speed;
        for (int i = 0; i < due && (!limit || ticks < *limit); ++i, ++ticks) engine.Tick();
        if (limit && ticks >= *limit) running = false;
        engine.Render();
        SDL_Delay(1);
    }
    engine.ApplicationQuit();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace

int RunApplication(const CommandLine& options) {
    engine::EngineSettings settings;
    if (options.seed) settings.seed = *options.seed;
    if (!options.assetsDir.empty()) settings.assetsDir = options.assetsDir;
    try {
        engine::DataFolder::Init(options.dataDir);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("cannot use the data folder: ") + e.what());
        return 1;
    }
    if (options.headless) {
        // A headless run never leaves the process: store pages are only logged.
        engine::Browser::SetOpener([](const std::string& address) {
            engine::Log::Info("would open " + address);
            return true;
        });
    }
    engine::Engine engine(settings);
    // Headless runs have no sound device; the null device still keeps time for the game.
    if (!options.headless) engine.SetAudioDevice(engine::OpenAudioDevice());
    RegisterGameScenes(engine);
    engine.LoadScene("Start");
    return options.headless ? RunHeadless(engine, options) : RunWindowed(engine, options);
}

}  // namespace app
