#pragma once

#include "app/FatalError.h"

#include <string>
#include <vector>

struct SDL_Renderer;

namespace engine {
class TextCache;
}

namespace app {

// The plain screen that tells the player why the game stopped: a title, each fault with its
// file, place and reason wrapped to the width, and what to do. It draws with SDL and a font alone,
// so it works when the game's own assets are what is broken. Laid out on the game's 720 x 1280
// reference canvas, letterboxed into any output.
class ErrorScreen {
public:
    // Faults beyond this many are counted, not shown; the log has them all.
    static constexpr int kMaxShown = 4;

    explicit ErrorScreen(std::vector<Fault> faults);

    // Draws the screen over the renderer's whole output.
    void Draw(SDL_Renderer* renderer, engine::TextCache& texts) const;

    // Opens a window and shows the screen until the player closes it. With a screenshot file the
    // first frame is also written there. Throws std::runtime_error when no window can be opened.
    void ShowInWindow(const std::string& screenshot) const;
    // Draws the screen at the reference size without a display and writes it as a PNG; false
    // when the picture cannot be made or written.
    bool WritePicture(const std::string& file) const;

private:
    std::vector<Fault> faults_;
};

}  // namespace app
