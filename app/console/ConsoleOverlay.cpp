/*
 * Holds a line editor with a history and a list of recent output, and paints both over the top of
 * the picture. HandleEvent edits typed_ and passes a finished line to submit_, whose output comes
 * back through AddLine. Draw filters lines_ by age, breaks them into rows with Wrap and paints
 * them under the prompt. SDL text input has to be on while the console is open, since typed
 * characters arrive only as text events.
 */
#include "app/console/ConsoleOverlay.h"

#include "engine/render/Viewport.h"
#include "engine/ui/UiMath.h"

#include <algorithm>

namespace app {

namespace {

// Reference units of the 720 x 1280 canvas, scaled with the picture.
constexpr float kTextSize = 26.0f;
constexpr float kMargin = 12.0f;
constexpr size_t kHistory = 50;

// Key repeats are refused, or holding the key down would flicker the console open and shut. The
// backquote is matched by its place on the keyboard, so it works on layouts that print something
// else there; F1 is matched by its symbol.
bool IsToggle(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
    return event.key.keysym.scancode == SDL_SCANCODE_GRAVE || event.key.keysym.sym == SDLK_F1;
}

void EraseLastCharacter(std::string& text) {
    // Whole UTF-8 characters: drop continuation bytes back to the lead byte.
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        // For "é", bytes C3 A9, A9 is a continuation byte and the loop goes on; C3 is the lead
        // byte and ends it.
        if ((byte & 0xC0) != 0x80) break;
    }
}

// Where the UTF-8 character after byte `at` begins.
size_t NextCharacter(std::string_view text, size_t at) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    return at;
}

constexpr const char* kIndent = "  ";

}  // namespace

// Fills rows greedily, word by word. With one unit per character and maxWidth 5, "ab cde fgh"
// gives "ab", "  cde" and "  fgh": the indent counts towards the width.
std::vector<std::string> ConsoleOverlay::Wrap(std::string_view text, int maxWidth,
                                              const std::function<int(const std::string&)>& width) {
    std::vector<std::string> rows;
    std::string row;
    auto fits = [&](const std::string& candidate) { return width(candidate) <= maxWidth; };
    auto start = [&] { return rows.empty() ? std::string() : std::string(kIndent); };
    size_t at = 0;
    while (at < text.size()) {
        const size_t blank = text.find(' ', at);
        const std::string_view word = text.substr(at, blank == std::string_view::npos ? text.npos : blank - at);
        at = blank == std::string_view::npos ? text.size() : blank + 1;
        // Two blanks in a row give an empty word; skipping it folds runs of blanks into one and
        // drops leading ones.
        if (word.empty()) continue;
        // Built with += : GCC 12 sees a false overlap in chains of + on strings.
        std::string candidate = row.empty() ? start() : row;
        if (!row.empty()) candidate += ' ';
        candidate += word;
        if (fits(candidate)) {
            row = std::move(candidate);
            continue;
        }
        // The word gets a second try on a row of its own. With an empty row the first try was that
        // already.
        if (!row.empty()) {
            rows.push_back(std::move(row));
            row.clear();
            candidate = start();
            candidate += word;
            if (fits(candidate)) {
                row = std::move(candidate);
                continue;
            }
        }
        // A word wider than a whole row: as many characters a row as fit, at least one.
        row = start();
        for (size_t c = 0; c < word.size();) {
            const size_t next = NextCharacter(word, c);
            std::string longer = row;
            longer += word.substr(c, next - c);
            // The size test lets a row take its first character even when that is too wide;
            // without it the loop would push rows for ever.
            if (!fits(longer) && row.size() > start().size()) {
                rows.push_back(std::move(row));
                row = start();
                // c has not moved, so the same character is tried again on the new row.
                continue;
            }
            row = std::move(longer);
            c = next;
        }
    }
    // Empty or all-blank text still yields one empty row.
    if (!row.empty() || rows.empty()) rows.push_back(std::move(row));
    return rows;
}

ConsoleOverlay::ConsoleOverlay(Submit submit) : submit_(std::move(submit)) {
    // SDL starts text input with the video system on desktops; the console asks for it itself.
    SDL_StopTextInput();
}

ConsoleOverlay::~ConsoleOverlay() {
    if (open_) SDL_StopTextInput();
}

void ConsoleOverlay::Open() {
    open_ = true;
    typed_.clear();
    // An index equal to the history's size stands for the new line, one past the newest entry.
    historyAt_ = history_.size();
    SDL_StartTextInput();
}

void ConsoleOverlay::Close() {
    open_ = false;
    SDL_StopTextInput();
}

void ConsoleOverlay::AddLine(std::string_view line) {
    lines_.push_back({std::string(line), SDL_GetTicks64()});
    while (lines_.size() > kShownLines) lines_.pop_front();
}

// While closed, it takes only the opening key press and leaves every other event to the game.
bool ConsoleOverlay::HandleEvent(const SDL_Event& event) {
    if (!open_) {
        if (!IsToggle(event)) return false;
        Open();
        return true;
    }
    switch (event.type) {
        case SDL_TEXTINPUT:
            // The backquote that opens the console can also arrive as text, so it is dropped here
            // and cannot be typed in a command.
            for (const char* c = event.text.text; *c; ++c)
                if (*c != '`') typed_ += *c;
            return true;
        case SDL_TEXTEDITING:
            return true;
        case SDL_KEYUP:
            // Keys held when the console opened must still be let go in the game.
            return false;
        case SDL_KEYDOWN:
            break;
        default:
            return false;
    }
    if (IsToggle(event) || event.key.keysym.sym == SDLK_ESCAPE) {
        Close();
        return true;
    }
    switch (event.key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: {
            std::string line = typed_;
            typed_.clear();
            if (line.find_first_not_of(" \t") == std::string::npos) return true;
            // Echoed before submit_, so that an error reported at once appears below the line that
            // caused it.
            AddLine("> " + line);
            // A line equal to the newest entry is not stored again. The index is reset after the
            // trim, which shifts the entries.
            if (history_.empty() || history_.back() != line) history_.push_back(line);
            if (history_.size() > kHistory) history_.erase(history_.begin());
            historyAt_ = history_.size();
            submit_(line);
            return true;
        }
        case SDLK_BACKSPACE:
            EraseLastCharacter(typed_);
            return true;
        case SDLK_UP:
            // Replaces what was typed without keeping it. With three entries, Up shows the third,
            // then the second; Down past the third gives an empty line.
            if (historyAt_ > 0) typed_ = history_[--historyAt_];
            return true;
        case SDLK_DOWN:
            if (historyAt_ < history_.size()) ++historyAt_;
            typed_ = historyAt_ < history_.size() ? history_[historyAt_] : std::string();
            return true;
        default:
            // Letters come as text events, but their key presses must be swallowed too or they
            // would steer the game.
            return true;
    }
}

void ConsoleOverlay::Draw(SDL_Renderer* renderer, const engine::Viewport& viewport) {
    // A text field that let go of the keyboard meanwhile may have turned text input off.
    if (open_ && !SDL_IsTextInputActive()) SDL_StartTextInput();
    const uint64_t now = SDL_GetTicks64();
    const auto fresh = static_cast<uint64_t>(kLineSeconds * 1000.0);
    std::vector<const std::string*> shown;
    if (open_ || !lines_.empty()) {
        for (const Line& l : lines_)
            if (open_ || now - l.shownAt < fresh) shown.push_back(&l.text);
    }
    if (!open_ && shown.empty()) return;

    texts_.BeginFrame();
    // At half the canvas height the text is 13 pixels and the margin 6; the text size stops
    // shrinking at 8.
    const float scale = static_cast<float>(viewport.height) / engine::kCanvasHeight;
    const int pixelSize = std::max(8, static_cast<int>(kTextSize * scale));
    const int margin = static_cast<int>(kMargin * scale);
    const int lineHeight = texts_.ready() ? texts_.LineSkip(pixelSize) : pixelSize;
    // Every line wrapped to the picture's width, the newest rows kept when they do not all fit.
    const int maxWidth = std::max(1, viewport.width - 2 * margin);
    auto measure = [this, pixelSize](const std::string& text) {
        // Without a font every text measures 0, so nothing wraps.
        return texts_.ready() ? texts_.Width(text, pixelSize, false, false) : 0;
    };
    struct Row {
        std::string text;
        bool error = false;
    };
    std::vector<Row> rows;
    if (open_) {
        std::string prompt = "> ";
        prompt += typed_;
        prompt += '_';
        for (std::string& r : Wrap(prompt, maxWidth, measure)) rows.push_back({std::move(r), false});
    }
    const size_t typedRows = rows.size();
    for (const std::string* text : shown) {
        // Tested before wrapping, so that the indented rows of a long error keep its colour too.
        const bool error = text->rfind("error:", 0) == 0;
        for (std::string& r : Wrap(*text, maxWidth, measure)) rows.push_back({std::move(r), error});
    }
    const size_t fit = static_cast<size_t>(std::max(1, (viewport.height - 2 * margin) / std::max(1, lineHeight)));
    // Erases the oldest output rows, just after the prompt. With 2 prompt rows, 30 in all and room
    // for 20, rows 2 to 11 go. The cap at the end means that a prompt taller than the picture
    // loses its output but none of its own rows.
    if (rows.size() > fit) rows.erase(rows.begin() + static_cast<long>(typedRows),
                                      rows.begin() + static_cast<long>(std::min(rows.size(), typedRows + rows.size() - fit)));
    // SDL draws from the top left; the viewport counts from the bottom left.
    const int top = viewport.outputHeight - (viewport.y + viewport.height);
    SDL_Rect band{viewport.x, top, viewport.width, static_cast<int>(rows.size()) * lineHeight + 2 * margin};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 10, 12, 24, 200);
    SDL_RenderFillRect(renderer, &band);

    int y = top + margin;
    auto line = [&](const std::string& text, Uint8 r, Uint8 g, Uint8 b) {
        if (const engine::TextCache::Rendered* t =
                texts_.Get(renderer, text, pixelSize, false, false)) {
            // Set before every copy, because a texture keeps the colour of its last use.
            SDL_SetTextureColorMod(t->texture, r, g, b);
            SDL_Rect to{viewport.x + margin, y, t->width, t->height};
            SDL_RenderCopy(renderer, t->texture, nullptr, &to);
        }
        // Moves on even when there was no texture, so the rows below stay in place.
        y += lineHeight;
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i < typedRows)
            line(rows[i].text, 255, 255, 255);
        else
            line(rows[i].text, rows[i].error ? 255 : 190, rows[i].error ? 120 : 210, rows[i].error ? 110 : 255);
    }
}

}  // namespace app
