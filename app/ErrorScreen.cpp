/*
 * Lays out a page of faults and draws it with SDL rectangles and cached text, in a window or into
 * an off-screen target. Both ways go through Draw, which fits the reference canvas into the output
 * with a Frame and leaves wrapping and text drawing to Painter. The layout runs downwards: each
 * call to Lines returns the top of what follows, while the closing hints stand at a fixed height.
 * Positions and font sizes are kept in reference units and scaled late. Textures in the cache
 * belong to a renderer, so both entry points release them before that renderer goes.
 */
#include "app/ErrorScreen.h"

#include "engine/platform/Window.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/TextCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace app {

namespace {

// Floats on purpose, so that dividing an integer output size by them keeps the fraction: 1080 /
// 720 is 1.5, not 1.
constexpr float kWidth = 720.0f;
constexpr float kHeight = 1280.0f;
constexpr float kMargin = 56.0f;
constexpr float kPadding = 24.0f;

struct Rgb {
    uint8_t r, g, b;
};
constexpr Rgb kBackground{0x0b, 0x0f, 0x24};
constexpr Rgb kCard{0x1a, 0x10, 0x30};
constexpr Rgb kEdge{0xff, 0x6a, 0x4d};
constexpr Rgb kTitle{0xff, 0xe2, 0x7a};
constexpr Rgb kFile{0x9f, 0xd4, 0xff};
constexpr Rgb kPlace{0xff, 0xe2, 0x7a};
constexpr Rgb kText{0xf2, 0xf0, 0xff};
constexpr Rgb kHint{0xa8, 0xa4, 0xc8};

// The reference canvas letterboxed into the output, as the game's own picture is.
struct Frame {
    float scale = 1.0f;
    float x = 0.0f;
    float y = 0.0f;

    // x and y are already in output pixels, so they are added after the scaling and not scaled
    // themselves.
    SDL_Rect Rect(float left, float top, float width, float height) const {
        return {static_cast<int>(std::lround(x + left * scale)),
                static_cast<int>(std::lround(y + top * scale)),
                static_cast<int>(std::lround(width * scale)),
                static_cast<int>(std::lround(height * scale))};
    }
    // Small outputs would round the font down to nothing, so it stops at 6 pixels: size 26 at
    // scale 0.2 gives 5 and is raised to 6.
    int Pixels(float size) const {
        return std::max(6, static_cast<int>(std::lround(size * scale)));
    }
};

struct Style {
    float size;
    bool bold;
    Rgb color;
};

class Painter {
public:
    // Holds references only. The cache and the frame must outlive the painter, and the frame has
    // to be filled in before anything is drawn or measured.
    Painter(SDL_Renderer* renderer, engine::TextCache& texts, const Frame& frame)
        : renderer_(renderer), texts_(texts), frame_(frame) {}

    void Fill(const SDL_Rect& rect, Rgb color) {
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, 255);
        SDL_RenderFillRect(renderer_, &rect);
    }

    // The text broken into lines no wider than `width` reference units: at blanks, and inside a
    // word that is still too wide (a long path) after a '/' or, failing that, anywhere.
    std::vector<std::string> Wrap(const std::string& text, const Style& style, float width) {
        // Measured text is in output pixels, so the limit is converted to them too.
        const int limit = static_cast<int>(width * frame_.scale);
        std::vector<std::string> lines;
        std::string line;
        auto fits = [&](const std::string& s) { return Measure(s, style) <= limit; };
        size_t i = 0;
        while (i < text.size()) {
            // Each blank ends a word, so two blanks in a row yield an empty word, which keeps the
            // double gap inside a line. At the start of a line an empty word leaves the line
            // empty, so leading blanks vanish.
            const size_t blank = text.find(' ', i);
            std::string word =
                text.substr(i, blank == std::string::npos ? std::string::npos : blank - i);
            i = blank == std::string::npos ? text.size() : blank + 1;
            std::string candidate = line.empty() ? word : line + " " + word;
            if (fits(candidate)) {
                line = std::move(candidate);
                continue;
            }
            if (!line.empty()) lines.push_back(std::move(line));
            // A moved-from string has no defined content, so it is emptied before it is used
            // again.
            line.clear();
            // The word alone: split it until each piece fits.
            while (!word.empty() && !fits(word)) {
                // Looks for the longest prefix that fits. The cut never falls below 1, so each
                // round removes something and the loop ends even when a single character is too
                // wide.
                size_t cut = word.size();
                while (cut > 1 && !fits(word.substr(0, cut))) --cut;
                // Never inside a character of several bytes.
                while (cut > 1 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;
                // Moves the cut back to just after the last slash in the piece. With
                // "/data/levels/world.json" and a cut of 16, the slash at 12 makes it 13, giving
                // "/data/levels/" and then "world.json". A slash at index 0 is not used, as it
                // would leave a line holding only "/".
                const size_t slash = word.rfind('/', cut - 1);
                if (slash != std::string::npos && slash > 0 && slash + 1 < cut) cut = slash + 1;
                lines.push_back(word.substr(0, cut));
                word.erase(0, cut);
            }
            // The remainder opens the next line, so the words after it can still join it.
            line = std::move(word);
        }
        if (!line.empty()) lines.push_back(std::move(line));
        return lines;
    }

    // Draw sizes the cards with this and Lines advances by it; the two must agree or the text
    // would not fit its card.
    float LineHeight(const Style& style) const { return style.size * 1.3f; }

    // Draws lines from the top edge `top`, left-aligned at `left` or centred on the canvas;
    // returns the top of what follows.
    float Lines(const std::vector<std::string>& lines, const Style& style, float left, float top,
                bool centred) {
        for (const std::string& line : lines) {
            const engine::TextCache::Rendered* text =
                texts_.Get(renderer_, line, frame_.Pixels(style.size), style.bold, false);
            if (text && text->texture) {
                // The cache is not told a colour, so the colour is applied to the texture at
                // drawing time. It is set before each copy because SDL keeps the last one on the
                // texture.
                SDL_SetTextureColorMod(text->texture, style.color.r, style.color.g, style.color.b);
                SDL_Rect at = frame_.Rect(left, top, 0, 0);
                if (centred)
                    at.x = static_cast<int>(
                        std::lround(frame_.x + (kWidth * frame_.scale - text->width) / 2));
                // The text was rendered at the output's pixel size, so it is copied at its own
                // width and height, without scaling.
                at.w = text->width;
                at.h = text->height;
                SDL_RenderCopy(renderer_, text->texture, nullptr, &at);
            }
            // A line without a texture still takes its space, so the result matches the height
            // worked out from the line count.
            top += LineHeight(style);
        }
        return top;
    }

private:
    // Uses the same pixel size and weight as Lines, so a line that fits here also fits when drawn.
    int Measure(const std::string& text, const Style& style) {
        return texts_.Width(text, frame_.Pixels(style.size), style.bold, false);
    }

    SDL_Renderer* renderer_;
    engine::TextCache& texts_;
    const Frame& frame_;
};

// Brings an SDL failure to the caller as an exception with SDL's reason.
void Require(bool ok, const char* doing) {
    if (!ok) throw std::runtime_error(std::string(doing) + ": " + SDL_GetError());
}

}  // namespace

ErrorScreen::ErrorScreen(std::vector<Fault> faults) : faults_(std::move(faults)) {}

void ErrorScreen::Draw(SDL_Renderer* renderer, engine::TextCache& texts) const {
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    Frame frame;
    // The tighter side decides the scale. An output of 1920 x 1080 gives min(2.67, 0.84) = 0.84,
    // and the canvas then starts at x = 656 with y = 0.
    frame.scale = std::min(outputWidth / kWidth, outputHeight / kHeight);
    frame.x = (outputWidth - kWidth * frame.scale) / 2;
    frame.y = (outputHeight - kHeight * frame.scale) / 2;
    texts.BeginFrame();

    Painter paint(renderer, texts, frame);
    // The clear covers the whole output and so paints the bars beside the canvas; the background
    // colour fills the canvas alone.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    paint.Fill(frame.Rect(0, 0, kWidth, kHeight), kBackground);
    paint.Fill(frame.Rect(0, 0, kWidth, 10), kEdge);

    const float textWidth = kWidth - 2 * kMargin;
    const Style title{46, true, kTitle};
    const Style intro{30, false, kText};
    const Style file{27, true, kFile};
    const Style place{26, false, kPlace};
    const Style reason{29, false, kText};
    const Style hint{26, false, kHint};

    float top = 120;
    top = paint.Lines(paint.Wrap("WINGSTORM HAS STOPPED", title, textWidth), title, kMargin, top,
                      true);
    const bool files =
        std::any_of(faults_.begin(), faults_.end(), [](const Fault& f) { return !f.file.empty(); });
    const char* introText = !files                ? "Something went wrong:"
                            : faults_.size() == 1 ? "A file the game needs cannot be used:"
                                                  : "Files the game needs cannot be used:";
    top = paint.Lines(paint.Wrap(introText, intro, textWidth), intro, kMargin, top + 30, true);
    top += 30;

    const float footerTop = kHeight - 200;
    const float cardWidth = kWidth - 2 * (kMargin - kPadding);
    int shown = 0;
    for (const Fault& fault : faults_) {
        if (shown == kMaxShown) break;
        // The lines are wrapped before anything is drawn, because the card lies behind them and
        // needs their total height first. The style pointers refer to the locals above.
        std::vector<std::pair<std::vector<std::string>, const Style*>> blocks;
        if (!fault.file.empty()) blocks.push_back({paint.Wrap(fault.file, file, textWidth), &file});
        if (!fault.place.empty())
            blocks.push_back({paint.Wrap("at " + fault.place, place, textWidth), &place});
        blocks.push_back({paint.Wrap(fault.what, reason, textWidth), &reason});
        // Each block adds a gap of 8 after itself, and the 8 taken off here cancels the last one.
        // One file line and two reason lines make 40 + 43.1 + 83.4 = 166.5.
        float height = 2 * kPadding - 8;
        for (const auto& [lines, style] : blocks)
            height += lines.size() * paint.LineHeight(*style) + 8;
        // Cards have to end by 1040, but the first is drawn however tall it is, so the page always
        // shows a fault if there is one.
        if (top + height > footerTop - 40 && shown > 0) break;
        paint.Fill(frame.Rect(kMargin - kPadding, top, cardWidth, height), kCard);
        paint.Fill(frame.Rect(kMargin - kPadding, top, 6, height), kEdge);
        float y = top + kPadding;
        for (const auto& [lines, style] : blocks)
            y = paint.Lines(lines, *style, kMargin, y, false) + 8;
        top += height + 20;
        ++shown;
    }
    // Counts both the faults over kMaxShown and those that found no room.
    const size_t hidden = faults_.size() - static_cast<size_t>(shown);
    if (hidden > 0) {
        const std::string more = "and " + std::to_string(hidden) + " more in the log";
        paint.Lines(paint.Wrap(more, hint, textWidth), hint, kMargin, top, true);
    }

    float y = footerTop;
    const std::string what =
        files ? (faults_.size() == 1 ? "Fix or restore the file, then start the game again."
                                     : "Fix or restore the files, then start the game again.")
              : "Start the game again; if this comes back, reinstall it.";
    y = paint.Lines(paint.Wrap(what, hint, textWidth), hint, kMargin, y, true);
    paint.Lines(paint.Wrap("Close this window to quit.", hint, textWidth), hint, kMargin, y + 10,
                true);
}

void ErrorScreen::ShowInWindow(const std::string& screenshot) const {
    Require(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0, "cannot open a window");
    // Built only after the subsystems started, so it never stops what did not start. Declared
    // before the window and the cache, it is destroyed after them.
    struct Video {
        ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }
    } video;
    engine::Window window(engine::Window::Settings{"Wingstorm has stopped"});
    engine::TextCache texts;
    bool first = true;
    for (bool open = true; open;) {
        SDL_Event event;
        // Only redrawn while something happens; otherwise the screen waits for the player.
        if (SDL_WaitEventTimeout(&event, 250)) {
            // Empties the queue before drawing, so a burst of events costs a single redraw.
            do {
                if (event.type == SDL_QUIT) open = false;
                if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)
                    open = false;
                // After a reset the renderer's old textures cannot be used, so the cache drops
                // them and the next Draw makes new ones.
                if (window.HandleEvent(event) == engine::Window::EventResult::RenderReset)
                    texts.ReleaseTextures();
            } while (SDL_PollEvent(&event));
        }
        // Reached after a timeout as well, so an idle screen is redrawn about four times a second.
        window.RefreshOutputSize();
        Draw(window.renderer(), texts);
        // The pixels are read before the present, since SDL does not keep the back buffer's
        // content after it.
        if (first && !screenshot.empty()) {
            engine::WritePng(engine::ReadRenderedPixels(window.renderer()), screenshot);
            first = false;
        }
        SDL_RenderPresent(window.renderer());
    }
    // The cache's textures belong to the window's renderer, which goes next.
    texts.ReleaseTextures();
}

// The target has exactly the reference size, so the scale is 1 and there are no bars.
bool ErrorScreen::WritePicture(const std::string& file) const {
    engine::OffscreenTarget target(static_cast<int>(kWidth), static_cast<int>(kHeight));
    engine::TextCache texts;
    Draw(target.renderer(), texts);
    const bool written = engine::WritePng(engine::ReadRenderedPixels(target.renderer()), file);
    texts.ReleaseTextures();
    return written;
}

}  // namespace app
