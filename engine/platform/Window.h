#pragma once

#include "engine/math/Vector.h"
#include "engine/render/Viewport.h"

#include <string>

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace engine {

// The desktop window with its renderer: portrait, resizable, HiDPI-aware, vsync on. The game
// picture is letterboxed into the drawable size in pixels (not window points), so it stays sharp
// on high-density screens. Needs SDL's video subsystem initialised before and for its whole life.
class Window {
  public:
    struct Settings {
        std::string title = "Wingstorm";
        int width = 450;  // window points
        int height = 800;
        bool vsync = true;
        bool fullscreen = false;
    };

    // Throws std::runtime_error with SDL's reason when no window or renderer can be made. An
    // accelerated renderer is preferred; the software one is the fallback.
    explicit Window(const Settings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdlWindow() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

    // The drawable size in pixels and the letterboxed picture inside it.
    int outputWidth() const { return outputWidth_; }
    int outputHeight() const { return outputHeight_; }
    Viewport viewport() const { return Viewport::Letterbox(outputWidth_, outputHeight_); }
    // Reads the drawable size again; true when it changed.
    bool RefreshOutputSize();

    bool fullscreen() const { return fullscreen_; }
    // Between the desktop's own full-screen mode and the window.
    void ToggleFullscreen();

    enum class EventResult { Ignored, Resized, RenderReset };
    // Window events that matter to drawing: size changes and lost render devices.
    EventResult HandleEvent(const SDL_Event& event);

    // Mouse and touch events come in window points from the top left; input wants output pixels
    // from the bottom left.
    Vector2 WindowPointToOutput(float x, float y) const;

  private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    bool fullscreen_ = false;
};

}  // namespace engine
