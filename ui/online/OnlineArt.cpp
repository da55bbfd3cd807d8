/*
 * Paints the online screens' pictures with cairo and stores them in a canvas's texture library
 * under string ids, which images then use as sprites. Register draws the fixed-size set in one go,
 * while Pill and ShowBox draw on demand and build an id from the look and, where the drawing
 * depends on it, the size. Each of the three checks the library for an id before drawing, so the
 * library itself is the cache and no other state is kept. Shapes are painted back to front, so the
 * order of the fill calls decides what stays visible.
 */
#include "ui/online/OnlineArt.h"

#include <cairo.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/ImagePainter.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTextureLibrary.h"

using engine::Color;
using engine::ImagePainter;
using engine::Vector2;

namespace {

// Only the pixel buffer is moved out of art; its width and height are passed as plain values. The
// painter's contents become the picture for this id, so all drawing must be finished before this
// call.
void Put(engine::UiTextureLibrary& textures, const std::string& id, ImagePainter& p) {
    engine::Bitmap art = p.ToBitmap();
    textures.Register(id, art.width, art.height, std::move(art.rgba));
}

std::string SizedId(const char* base, Vector2 size) {
    std::string id = base;
    id += std::to_string(static_cast<int>(size.x));
    id += 'x';
    id += std::to_string(static_cast<int>(size.y));
    return id;
}

void DrawAvatar(engine::UiTextureLibrary& textures) {
    ImagePainter p(100, 100);
    const Vector2 c{50, 50};
    p.FillCircle(c, 49, Color::Hex(0x7a5ae0));
    p.FillCircle(c, 45, Color::Hex(0x1b2a5c));
    // Everything inside the ring is clipped to it, so the shoulders end at its edge.
    cairo_t* cr = p.cairo();
    // A cairo clip can only be narrowed by further clipping, so the state is saved here and
    // restored after the figure; otherwise the clip would stay on the context for any later
    // drawing.
    cairo_save(cr);
    cairo_arc(cr, c.x, c.y, 45, 0, 2 * std::numbers::pi);
    cairo_clip(cr);
    p.FillRadialGradient({50, 34}, 60, Color::Hex(0x3f6fd8), Color::Hex(0x1b2a5c));
    p.FillEllipse({50, 100}, 36, 30, Color::Hex(0x9fb4e8));  // shoulders
    p.FillRect(41, 62, 18, 12, Color::Hex(0x8aa0d8));        // neck
    p.FillCircle({50, 44}, 21, Color::Hex(0xc8d6ff));        // helmet
    p.FillRoundedRect(34, 37, 32, 15, 7, Color::Hex(0x24174f));  // visor
    p.FillRoundedRect(38, 39, 12, 5, 2.5f, Color::Hex(0x7fd0ff, 0.8f));
    cairo_restore(cr);
    Put(textures, OnlineArt::kAvatar, p);
}

// A round blue button with a white drop edge, like the pause button, with room for an emblem.
void RoundButton(ImagePainter& p) {
    // At 96 the face has radius 44 around (48, 48) and the highlight radius 32 around (48, 42).
    // The emblems drawn on top use fixed coordinates meant for 96, so a change of kIconButtonSize
    // must move them too.
    const float s = OnlineArt::kIconButtonSize;
    p.FillCircle({s / 2, s / 2 + 4}, s / 2 - 2, Color::Hex(0x0b0620, 0.6f));
    p.FillCircle({s / 2, s / 2}, s / 2 - 4, Color::Hex(0x2f86e8));
    p.FillCircle({s / 2, s / 2 - 6}, s / 2 - 16, Color::Hex(0x62a8ff, 0.5f));
}

void DrawTrophy(engine::UiTextureLibrary& textures) {
    const int s = static_cast<int>(OnlineArt::kIconButtonSize);
    ImagePainter p(s, s);
    RoundButton(p);
    const Color gold = Color::Hex(0xffc928), deep = Color::Hex(0xb07800);
    // Handles, cup, stem and base.
    p.StrokeCircle({33, 38}, 9, 5, deep);
    p.StrokeCircle({63, 38}, 9, 5, deep);
    std::vector<Vector2> cup{{28, 24}, {68, 24}, {64, 46}, {56, 56}, {40, 56}, {32, 46}};
    // Filled after the handles, so the cup covers the inner part of each ring and only the outer
    // curves show.
    p.FillPolygon(cup, gold);
    p.FillRoundedRect(34, 25, 8, 20, 4, Color::Hex(0xfff0a0));
    p.FillRect(44, 55, 8, 10, deep);
    p.FillRoundedRect(33, 64, 30, 9, 3, gold);
    Put(textures, OnlineArt::kTrophyButton, p);
}

void DrawLobby(engine::UiTextureLibrary& textures) {
    const int s = static_cast<int>(OnlineArt::kIconButtonSize);
    ImagePainter p(s, s);
    RoundButton(p);
    // Two pilots side by side: the rival behind, the player in front.
    const Color back = Color::Hex(0xbfd8ff), front = Color::White();
    p.FillCircle({60, 35}, 10, back);
    p.FillEllipse({60, 64}, 17, 13, back);
    // A blue disc 2 wider than the white head, in the button's face colour, cuts a thin outline
    // between the player and the rival behind. The body below does the same with its two ellipses.
    p.FillCircle({40, 39}, 12, Color::Hex(0x2f86e8));
    p.FillCircle({40, 39}, 10, front);
    p.FillEllipse({40, 69}, 19, 14, Color::Hex(0x2f86e8));
    p.FillEllipse({40, 69}, 17, 12, front);
    Put(textures, OnlineArt::kLobbyButton, p);
}

void DrawChatIcon(engine::UiTextureLibrary& textures) {
    ImagePainter p(48, 48);
    p.FillRoundedRect(3, 5, 42, 30, 12, Color::White());
    std::vector<Vector2> tail{{12, 32}, {22, 32}, {10, 44}};
    p.FillPolygon(tail, Color::White());
    // Centres fall at x 14, 24 and 34, which puts the middle dot at half the 48 width.
    for (int i = 0; i < 3; ++i)
        p.FillCircle({14.0f + static_cast<float>(i) * 10.0f, 20}, 3.2f, Color::Hex(0x2f86e8));
    Put(textures, OnlineArt::kChatIcon, p);
}

void DrawDots(engine::UiTextureLibrary& textures) {
    // Both marks share every shape and differ only in the face colour, so swapping one sprite for
    // the other does not shift the mark.
    for (bool online : {true, false}) {
        ImagePainter p(28, 28);
        p.FillCircle({14, 15}, 12, Color::Hex(0x0b0620, 0.6f));
        p.FillCircle({14, 13}, 11, online ? Color::Hex(0x45c21f) : Color::Hex(0x8a8398));
        p.FillCircle({11, 10}, 4, Color::White().WithAlpha(0.55f));
        Put(textures, online ? OnlineArt::kDotOnline : OnlineArt::kDotOffline, p);
    }
}

void DrawBadge(engine::UiTextureLibrary& textures) {
    ImagePainter p(220, 60);
    p.FillRoundedRect(2, 6, 216, 52, 26, Color::Hex(0x0b0620, 0.7f));
    p.FillRoundedRect(2, 2, 216, 52, 26, Color::Hex(0x24174f, 0.92f));
    p.FillRoundedRect(2, 2, 92, 52, 26, Color::Hex(0xe23a3a));
    // Squares off the right end of the red part: its rounded box spans x 2 to 94 with radius 26,
    // so the right corners begin at 68, and this strip from 60 to 94 fills them. The left end
    // stays round.
    p.FillRect(60, 2, 34, 52, Color::Hex(0xe23a3a));
    p.FillRoundedRect(12, 6, 72, 18, 9, Color::Hex(0xff9c8c, 0.5f));
    Put(textures, OnlineArt::kBadge, p);
}

}  // namespace

void OnlineArt::Register(engine::UiTextureLibrary& textures) {
    // The avatar stands for the whole set, which holds because it is drawn first and always
    // together with the others. Registering kAvatar from elsewhere beforehand would skip the rest.
    if (textures.Has(kAvatar)) return;
    DrawAvatar(textures);
    DrawTrophy(textures);
    DrawLobby(textures);
    DrawChatIcon(textures);
    DrawDots(textures);
    DrawBadge(textures);
}

std::string OnlineArt::Pill(engine::UiTextureLibrary& textures, Vector2 size, PillColor color) {
    const bool green = color == PillColor::Green;
    std::string id = SizedId(green ? "online/pill_green_" : "online/pill_blue_", size);
    if (textures.Has(id)) return id;
    // The recipe of the panels' buttons: a drop edge, the face, a gloss band.
    const Color dark = green ? Color::Hex(0x1d6b12) : Color::Hex(0x123f8a);
    const Color base = green ? Color::Hex(0x45c21f) : Color::Hex(0x2f86e8);
    const Color light = green ? Color::Hex(0xa6f07a) : Color::Hex(0x9fd0ff);
    // For a height of 60 the radius is 27, the dark edge runs from y 8 to 58 and the face from 2
    // to 50, leaving 8 of the edge visible below. The gloss band is about 20 high.
    const float w = size.x, h = size.y, r = h * 0.45f;
    ImagePainter p(static_cast<int>(w), static_cast<int>(h));
    p.FillRoundedRect(2, 8, w - 4, h - 10, r, dark);
    p.FillRoundedRect(2, 2, w - 4, h - 12, r, base);
    p.FillRoundedRect(12, 6, w - 24, (h - 12) * 0.42f, r * 0.6f, light.WithAlpha(0.5f));
    Put(textures, id, p);
    return id;
}

void OnlineArt::ShowBox(engine::UiTextureLibrary& textures, engine::Image& image, Box look, Vector2 size) {
    const char* base = look == Box::Window  ? "online/window_"
                       : look == Box::Row   ? "online/row_"
                       : look == Box::Inset ? "online/inset_"
                       : look == Box::Paper ? "online/paper_"
                                            : "online/field_";
    // Where the sliced looks' rows and columns stop changing: their corners' rounding with the
    // inner frame and, for the window, its drop shadow below.
    engine::SliceBorder border;
    switch (look) {
        case Box::Window: border = {32, 40, 32, 36}; break;
        case Box::Inset: border = {24, 24, 24, 26}; break;
        case Box::Paper: border = {20, 20, 20, 20}; break;
        // These two keep the default border, and its being empty is what selects the simple,
        // drawn-per-size path below.
        case Box::Row:
        case Box::Field: break;
    }
    const bool sliced = !border.empty();
    // A sliced picture needs just its borders and a small stretchable middle of 8, so the
    // requested size is replaced: Paper, with 20 on each side, is drawn at 48 x 48. Its id
    // therefore carries no size.
    if (sliced) size = {border.left + border.right + 8, border.bottom + border.top + 8};
    const std::string id = sliced ? std::string(base) + "sliced" : SizedId(base, size);
    image.SetSprite(id);
    image.SetType(sliced ? engine::ImageType::Sliced : engine::ImageType::Simple);
    // The image already has its sprite and type at this point, so only the drawing is skipped when
    // the picture exists.
    if (textures.Has(id)) return;
    const float w = size.x, h = size.y;
    ImagePainter p(static_cast<int>(w), static_cast<int>(h));
    switch (look) {
        case Box::Window:
            p.FillRoundedRect(0, 6, w, h - 6, 30, Color::Hex(0x0b0620, 0.75f));
            p.FillRoundedRect(0, 0, w, h - 8, 30, Color::Hex(0x7a5ae0));
            p.FillRoundedRect(6, 6, w - 12, h - 20, 25, Color::Hex(0x24174f, 0.94f));
            break;
        case Box::Row:
            p.FillRoundedRect(0, 4, w, h - 4, 22, Color::Hex(0x0b0620, 0.6f));
            p.FillRoundedRect(0, 0, w, h - 6, 22, Color::Hex(0x3a2a78));
            // The gloss is a share of the height: on a row 120 high it is 47.7, a little under
            // half of the face's 114.
            p.FillRoundedRect(4, 4, w - 8, (h - 14) * 0.45f, 18, Color::Hex(0x5a46a8, 0.6f));
            break;
        case Box::Inset:
            p.FillRoundedRect(0, 0, w, h, 22, Color::Hex(0x5a46a8));
            // The rim is 5 deep at the top and 3 on the other sides, which makes the box look sunk
            // in.
            p.FillRoundedRect(3, 5, w - 6, h - 8, 19, Color::Hex(0x140a2e, 0.9f));
            break;
        case Box::Paper:
            p.FillRoundedRect(0, 0, w, h, 18, Color::Hex(0x140a2e));
            p.FillRoundedRect(3, 3, w - 6, h - 6, 15, Color::Hex(0xf4f1ff));
            break;
        case Box::Field:
            p.FillRoundedRect(0, 0, w, h, h * 0.3f, Color::Hex(0x7a5ae0));
            p.FillRoundedRect(4, 4, w - 8, h - 8, h * 0.26f, Color::White());
            // A faint inner shade along the top edge, so the box reads as sunk in.
            p.FillLinearGradient(6, 6, w - 12, 10, Color::Hex(0xd8d2ee), Color::Hex(0xffffff));
            break;
    }
    engine::Bitmap art = p.ToBitmap();
    textures.Register(id, art.width, art.height, std::move(art.rgba), border);
}
