/*
 * Drives the console overlay with hand-made SDL events and checks which ones it keeps from the
 * game, what it draws, and how it wraps long lines. HandleEvent returns true when the overlay has
 * taken the event and false when the game should still see it. Finished lines leave through the
 * callback given to the constructor. No window is needed: drawing goes to a surface in memory
 * whose pixels are read back.
 */
#include "app/console/ConsoleOverlay.h"
#include "engine/render/Viewport.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Starts from a zeroed event, so no modifier or repeat is set, and fills in both the keycode and
// the scancode.
SDL_Event Key(SDL_Keycode key, SDL_Scancode code, bool down = true) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = code;
    return e;
}

SDL_Event Text(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Copies at most what the event's fixed array holds and always ends it with a zero.
    SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
    return e;
}

SDL_Event Backquote() { return Key(SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE); }

TEST(ConsoleOverlayTest, TakesTheKeyboardOnlyWhileOpen) {
    std::vector<std::string> submitted;
    app::ConsoleOverlay overlay([&](std::string_view line) { submitted.emplace_back(line); });

    EXPECT_FALSE(overlay.HandleEvent(Key(SDLK_w, SDL_SCANCODE_W)));  // the ship's key
    EXPECT_TRUE(overlay.HandleEvent(Backquote()));
    ASSERT_TRUE(overlay.open());
    // The opening key's own character arrives as text too; it is not typed.
    EXPECT_TRUE(overlay.HandleEvent(Text("`")));
    EXPECT_TRUE(overlay.HandleEvent(Text("wait 1")));
    // A key press is taken but types nothing; characters come only from text events, so the line
    // is still "wait 1" below.
    EXPECT_TRUE(overlay.HandleEvent(Key(SDLK_w, SDL_SCANCODE_W)));
    EXPECT_TRUE(overlay.HandleEvent(Key(SDLK_p, SDL_SCANCODE_P)));
    // A key held before the console opened is still let go in the game.
    EXPECT_FALSE(overlay.HandleEvent(Key(SDLK_w, SDL_SCANCODE_W, false)));
    // One character of two bytes. The single backspace after it must remove both, or half a
    // character would be left in the typed line.
    EXPECT_TRUE(overlay.HandleEvent(Text("\xC3\xA9")));
    overlay.HandleEvent(Key(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE));
    EXPECT_EQ(overlay.typed(), "wait 1");

    overlay.HandleEvent(Key(SDLK_RETURN, SDL_SCANCODE_RETURN));
    EXPECT_EQ(submitted, std::vector<std::string>{"wait 1"});
    EXPECT_EQ(overlay.typed(), "");
    overlay.HandleEvent(Key(SDLK_RETURN, SDL_SCANCODE_RETURN));  // nothing typed: nothing run
    EXPECT_EQ(submitted.size(), 1u);
    // The up key brings back the last submitted line, which Return had cleared.
    overlay.HandleEvent(Key(SDLK_UP, SDL_SCANCODE_UP));
    EXPECT_EQ(overlay.typed(), "wait 1");

    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    // Mouse events go through to the game even while the console is open.
    EXPECT_FALSE(overlay.HandleEvent(click));
    EXPECT_TRUE(overlay.HandleEvent(Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE)));
    EXPECT_FALSE(overlay.open());
    EXPECT_FALSE(overlay.HandleEvent(Key(SDLK_p, SDL_SCANCODE_P)));
    EXPECT_TRUE(overlay.HandleEvent(Key(SDLK_F1, SDL_SCANCODE_F1)));
    EXPECT_TRUE(overlay.open());
}

// Drawn into the picture's top, inside the letterbox, and nowhere else.
TEST(ConsoleOverlayTest, DrawsABandAtTheTopOfThePicture) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 900, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    const engine::Viewport viewport = engine::Viewport::Letterbox(900, 1280);
    auto pixel = [&](int x, int y) {
        // SDL may hold draw calls back in a batch; without the flush the surface could still show
        // the state before them.
        SDL_RenderFlush(renderer);
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        // RGBA32 names the byte order in memory, four bytes a pixel, so offset 2 is blue on any
        // platform.
        return row[x * 4 + 2];  // blue
    };
    {
        // The inner scope destroys the overlay before the renderer it has drawn with.
        app::ConsoleOverlay overlay([](std::string_view) {});
        overlay.Draw(renderer, viewport);
        EXPECT_EQ(pixel(450, 2), 0) << "a closed console with nothing to say draws nothing";
        overlay.HandleEvent(Backquote());
        overlay.Draw(renderer, viewport);
        EXPECT_GT(pixel(viewport.x + 4, 2), 0);
        EXPECT_EQ(pixel(viewport.x - 4, 2), 0) << "the letterbox bar stays clear";
        EXPECT_EQ(pixel(450, 1200), 0);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// Long lines, as the help text has, break at blanks inside the picture's width; a word longer
// than a row breaks between its characters (never inside one); nothing is lost.
TEST(ConsoleOverlayTest, LongLinesWrapInsideThePicture) {
    // Stands in for a font: each byte is 10 wide, so a limit of 250 holds 25 bytes. "wait SECONDS
    // - let ticks" takes 240, and " pass" would make it 290, so that word moves down. Later rows
    // start with two blanks that count too: at 40, only two letters fit after them. An accented
    // letter here is two bytes, so at 50 an indented row has room for one (40) but not two (60).
    auto width = [](const std::string& text) { return static_cast<int>(text.size()) * 10; };
    struct Case {
        std::string text;
        int maxWidth;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        {"wait SECONDS - let ticks pass", 250, {"wait SECONDS - let ticks", "  pass"}},
        {"short", 300, {"short"}},
        {"", 300, {""}},
        {"abcdefghij", 40, {"abcd", "  ef", "  gh", "  ij"}},
        {"a \xc3\xa9\xc3\xa9\xc3\xa9", 50, {"a", "  \xc3\xa9", "  \xc3\xa9", "  \xc3\xa9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<std::string> rows = app::ConsoleOverlay::Wrap(c.text, c.maxWidth, width);
        EXPECT_EQ(rows, c.rows);
        for (const std::string& row : rows) EXPECT_LE(width(row), std::max(c.maxWidth, width("  x")));
    }
}

}  // namespace
