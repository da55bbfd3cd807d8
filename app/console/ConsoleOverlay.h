#pragma once

#include "engine/render/RenderPass.h"
#include "engine/ui/TextCache.h"

#include <SDL.h>

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The on-screen console of the desktop build: backquote or F1 opens a text line at the top of
// the picture, Enter runs what was typed, Escape (or the opening key) closes it. While it is open
// it takes the keyboard, so typing never steers the ship or pauses the game; mouse and touch go
// on to the game. Output lines show under the input line for a few seconds.
class ConsoleOverlay : public engine::RenderPass {
public:
    static constexpr int kOrder = 1000;  // over every canvas
    static constexpr double kLineSeconds = 6.0;
    // Enough for the whole help text.
    static constexpr size_t kShownLines = 24;

    using Submit = std::function<void(std::string_view line)>;

    explicit ConsoleOverlay(Submit submit);
    ~ConsoleOverlay() override;

    // True when the event was the console's (the game must not see it).
    bool HandleEvent(const SDL_Event& event);
    // A line of output, shown from now for kLineSeconds of wall-clock time.
    void AddLine(std::string_view line);

    bool open() const { return open_; }

    // A line broken at blanks into rows no wider than maxWidth as `width` measures them, a word
    // too long for a row broken between its characters; rows after the first are indented.
    static std::vector<std::string> Wrap(std::string_view text, int maxWidth,
                                         const std::function<int(const std::string&)>& width);
    const std::string& typed() const { return typed_; }

    int order() const override { return kOrder; }
    void Draw(SDL_Renderer* renderer, const engine::Viewport& viewport) override;

private:
    struct Line {
        std::string text;
        uint64_t shownAt = 0;  // SDL_GetTicks64
    };

    void Open();
    void Close();

    Submit submit_;
    bool open_ = false;
    std::string typed_;
    std::vector<std::string> history_;
    size_t historyAt_ = 0;
    std::deque<Line> lines_;
    engine::TextCache texts_;
};

}  // namespace app
