#pragma once

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// A software renderer drawing into a memory surface: screenshots and tests without a display.
// Needs no SDL video subsystem. Owns both; the renderer is valid for the target's life.
class OffscreenTarget {
  public:
    // Throws std::runtime_error when SDL cannot make the surface or the renderer.
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Surface* surface() const { return surface_; }
    int width() const;
    int height() const;
    // The pixel at (x, y) from the top left as 0xAARRGGBB.
    unsigned PixelAt(int x, int y) const;

    // The surface a live target's renderer draws into, or nullptr for any other renderer: SDL
    // gives no way back from a software renderer to its surface.
    static SDL_Surface* SurfaceOf(SDL_Renderer* renderer);

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine
