/*
 * Opens an SDL window with a renderer and caches the drawable size in pixels, on which the
 * viewport and the pointer mapping rest. The constructor yields both or throws. Afterwards
 * RefreshOutputSize is what changes the cached size, and it runs at construction, after a
 * full-screen switch and on window events that may alter the size.
 */
#include "engine/platform/Window.h"

#include "engine/platform/Log.h"

#include <SDL.h>

#include <stdexcept>

namespace engine {

Window::Window(const Settings& settings) : fullscreen_(settings.fullscreen) {
    // Linear filtering keeps scaled sprites smooth on accelerated renderers.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // With high DPI allowed, the drawable may hold more pixels than the window has points, so the
    // two sizes are kept apart.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 90, 160);
    const Uint32 vsync = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!renderer_) {
        // SDL_GetError is read before the second attempt, which could replace its text.
        Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() +
                     "); drawing in software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        // The destructor does not run when a constructor throws, so the window is destroyed here.
        // The reason is copied first because later SDL calls may change it.
        std::string reason = SDL_GetError();
        SDL_DestroyWindow(window_);
        throw std::runtime_error("cannot make a renderer: " + reason);
    }
    RefreshOutputSize();
}

Window::~Window() {
    // The renderer draws into the window, so it goes first.
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

bool Window::RefreshOutputSize() {
    int w = 0, h = 0;
    // On failure the last known size stays and no change is reported.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return false;
    if (w == outputWidth_ && h == outputHeight_) return false;
    outputWidth_ = w;
    outputHeight_ = h;
    return true;
}

void Window::ToggleFullscreen() {
    const bool next = !fullscreen_;
    if (SDL_SetWindowFullscreen(window_, next ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("cannot change full-screen mode: ") + SDL_GetError());
        return;
    }
    // Set only after SDL has agreed, so a failed switch leaves the next toggle asking for the same
    // mode again.
    fullscreen_ = next;
    RefreshOutputSize();
}

Window::EventResult Window::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET)
        return EventResult::RenderReset;
    if (event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(window_)) {
        switch (event.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                // SDL can send several of these for one resize; the first that finds a new size
                // gives Resized and the rest are ignored.
                return RefreshOutputSize() ? EventResult::Resized : EventResult::Ignored;
            default:
                break;
        }
    }
    return EventResult::Ignored;
}

// In a 450 x 800 window with a 900 x 1600 output, point (100, 50) becomes x = 200 and y = 1600 -
// 100 = 1500. A zero window size falls back to a scale of 1.
Vector2 Window::WindowPointToOutput(float x, float y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const float sx = w > 0 ? static_cast<float>(outputWidth_) / static_cast<float>(w) : 1.0f;
    const float sy = h > 0 ? static_cast<float>(outputHeight_) / static_cast<float>(h) : 1.0f;
    return {x * sx, static_cast<float>(outputHeight_) - y * sy};
}

}  // namespace engine
