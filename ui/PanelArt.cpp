/*
 * Paints the pictures that panels share into a canvas's texture library, and builds the widgets
 * that show them. The painting helpers and the widget builders meet through sprite ids: a helper
 * registers a picture under an id, and a builder puts the same id on an image. The common set is
 * painted in one go by Register, while the card is painted when ShowCard first needs it in a
 * library. Painter coordinates start at the top left with y growing downward, but widget offsets
 * grow upward, so signs differ between the two halves. The builders create a new child object per
 * call and return a reference to it or to its component, which the caller can adjust further.
 */
#include "ui/PanelArt.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/ImagePainter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTextureLibrary.h"

using engine::Color;
using engine::ImagePainter;
using engine::Vector2;

namespace {

// Registers a picture without slice borders, handing over the pixel buffer instead of copying it.
// The card needs borders, so it registers itself directly.
void Put(engine::UiTextureLibrary& textures, const std::string& id, ImagePainter& p) {
    engine::Bitmap art = p.ToBitmap();
    textures.Register(id, art.width, art.height, std::move(art.rgba));
}

// The three shades of one button colour: dark is the edge below the face and the caption's
// outline, base is the face, light is the gloss.
struct Palette {
    Color dark, base, light;
};

// DrawButton and TextButton both take their shades from here, so a caption's outline matches the
// edge of its button.
Palette Colors(PanelArt::ButtonColor color) {
    switch (color) {
        case PanelArt::ButtonColor::Green:
            return {Color::Hex(0x1d6b12), Color::Hex(0x45c21f), Color::Hex(0xa6f07a)};
        case PanelArt::ButtonColor::Orange:
            return {Color::Hex(0x9a3a00), Color::Hex(0xff7a18), Color::Hex(0xffc27a)};
        case PanelArt::ButtonColor::Blue:
            return {Color::Hex(0x123f8a), Color::Hex(0x2f86e8), Color::Hex(0x9fd0ff)};
        case PanelArt::ButtonColor::Red:
            return {Color::Hex(0x7a0f16), Color::Hex(0xe23a3a), Color::Hex(0xff9c8c)};
    }
    // Reached just for a value outside the enumerators. A new colour needs a case here and in
    // ButtonSprite, and a place in Register's list.
    return {};
}

// Paints at the same size TextButton lays out, so the picture is not stretched on a button.
void DrawButton(engine::UiTextureLibrary& textures, PanelArt::ButtonColor color, bool narrow) {
    const int w = static_cast<int>(narrow ? PanelArt::kNarrowButtonWidth : PanelArt::kButtonWidth);
    const int h = static_cast<int>(PanelArt::kButtonHeight);
    const Palette c = Colors(color);
    ImagePainter p(w, h);
    const float r = h * 0.42f;
    // A drop edge under the face, the face, and a gloss band across its top half.
    p.FillRoundedRect(2, 10, w - 4, h - 12, r, c.dark);
    // With a height of 110 the face spans rows 2 to 98 and the dark shape rows 10 to 108, which
    // leaves a 10-row edge showing below. The radius of 46.2 is just under half the face's 96
    // rows, so the ends are almost semicircles.
    p.FillRoundedRect(2, 2, w - 4, h - 14, r, c.base);
    p.FillRoundedRect(16, 8, w - 32, (h - 14) * 0.42f, r * 0.6f, c.light.WithAlpha(0.55f));
    Put(textures, PanelArt::ButtonSprite(color, narrow), p);
}

// The card is painted once, small, and shown sliced at every size: its rounded corners, its
// heading band and its drop shadow keep their pixels, and only the plain runs between them
// stretch. The borders sit where the rows and columns stop changing: the corners' 40-unit
// rounding (42 with the inner frame), the heading band down to 140, the bottom edge's 52.
constexpr float kCardSide = 44.0f, kCardTop = 144.0f, kCardBottom = 56.0f, kCardMiddle = 8.0f;

// Returns the id whether or not it had to paint, so the caller can pass the result straight to an
// image. It checks for its own id because Register does not paint the card.
std::string DrawCard(engine::UiTextureLibrary& textures) {
    const std::string id = "ui/card";
    if (textures.Has(id)) return id;
    // This gives 2 * 44 + 8 = 96 by 144 + 56 + 8 = 208, of which the 8 by 8 middle is the part
    // that stretches both ways.
    const float fw = 2 * kCardSide + kCardMiddle, fh = kCardTop + kCardBottom + kCardMiddle;
    ImagePainter p(static_cast<int>(fw), static_cast<int>(fh));
    p.FillRoundedRect(0, 8, fw, fh - 8, 40, Color::Hex(0x0b0620, 0.9f));
    p.FillRoundedRect(0, 0, fw, fh - 10, 40, Color::Hex(0x7a5ae0));
    p.FillRoundedRect(10, 10, fw - 20, fh - 30, 32, Color::Hex(0x24174f));
    p.FillRoundedRect(10, 10, fw - 20, 130, 32, Color::Hex(0x3a2a78));
    // Paints the body colour back over rows 110 to 140, which hides the band's rounded bottom
    // corners and leaves it a straight lower edge at row 110.
    p.FillRect(10, 110, fw - 20, 30, Color::Hex(0x24174f));
    engine::Bitmap art = p.ToBitmap();
    // The borders go in as left, bottom, right, top. Swapping the last and second would let the
    // heading band stretch with the card's height.
    textures.Register(id, art.width, art.height, std::move(art.rgba), {kCardSide, kCardBottom, kCardSide, kCardTop});
    return id;
}

// The disc and both bars centre on row 46, with the shadow disc 4 rows lower. The bars cover
// columns 31 to 43 and 53 to 65, evenly about the middle at 48.
void DrawPause(engine::UiTextureLibrary& textures) {
    ImagePainter p(96, 96);
    p.FillCircle({48, 50}, 44, Color::Hex(0x0b0620, 0.6f));
    p.FillCircle({48, 46}, 42, Color::Hex(0x2f86e8));
    p.FillCircle({48, 40}, 30, Color::Hex(0x62a8ff, 0.5f));
    p.FillRoundedRect(31, 26, 12, 40, 4, Color::White());
    p.FillRoundedRect(53, 26, 12, 40, 4, Color::White());
    Put(textures, PanelArt::kPauseIcon, p);
}

// Two discs of equal radius, the darker one 3 rows lower, give the coin its thick lower rim.
void DrawCoin(engine::UiTextureLibrary& textures) {
    ImagePainter p(64, 64);
    p.FillCircle({32, 34}, 29, Color::Hex(0x9a6400));
    p.FillCircle({32, 31}, 29, Color::Hex(0xffc928));
    p.FillCircle({32, 31}, 21, Color::Hex(0xe8a200));
    p.FillRoundedRect(27, 17, 10, 28, 4, Color::Hex(0xfff1a8));
    Put(textures, PanelArt::kCoinIcon, p);
}

// Both states share one outline and differ in the face colour and the knob's side, so changing the
// picture does not resize the switch.
void DrawSwitch(engine::UiTextureLibrary& textures, const char* id, bool on) {
    // The picture sets the switch's size (the switches take their picture's native size), so it
    // is drawn as large as a thumb needs.
    ImagePainter p(184, 88);
    p.FillRoundedRect(0, 5, 184, 83, 41, Color::Hex(0x0b0620, 0.7f));
    p.FillRoundedRect(0, 0, 184, 81, 40, on ? Color::Hex(0x45c21f) : Color::Hex(0x6b6480));
    // The two knob places mirror each other: 184 - 143 = 41. With a radius of 33 the knob keeps 8
    // units from the end of the track.
    const float knob = on ? 143.0f : 41.0f;
    p.FillCircle({knob, 43}, 33, Color::Hex(0x0b0620, 0.4f));
    p.FillCircle({knob, 39}, 33, Color::White());
    Put(textures, id, p);
}

void DrawWarning(engine::UiTextureLibrary& textures) {
    // The stripes repeat across their width, so a scrolling texture offset loops seamlessly.
    ImagePainter stripes(256, 48);
    stripes.FillRect(0, 0, 256, 48, Color::Hex(0x1a0a00));
    // Each band is 16 wide and leans 16 to the right on its way up, and a new one starts every 32.
    // The width of 256 holds exactly 8 such periods, so the right edge continues into the left. A
    // new width or step must keep that division whole.
    for (int i = -1; i < 9; ++i) {
        float x = static_cast<float>(i) * 32.0f;
        std::vector<Vector2> band{{x, 48}, {x + 16, 48}, {x + 32, 0}, {x + 16, 0}};
        stripes.FillPolygon(band, Color::Hex(0xffc400));
    }
    Put(textures, PanelArt::kWarningStripes, stripes);

    // The red triangle lies inside the yellow one to leave a border, and the bar and dot of the
    // exclamation mark share the centre column 80.
    ImagePainter sign(160, 140);
    std::vector<Vector2> outer{{80, 4}, {156, 136}, {4, 136}};
    std::vector<Vector2> inner{{80, 26}, {136, 124}, {24, 124}};
    sign.FillPolygon(outer, Color::Hex(0xffc400));
    sign.FillPolygon(inner, Color::Hex(0xd41b1b));
    sign.FillRoundedRect(72, 52, 16, 44, 6, Color::White());
    sign.FillCircle({80, 110}, 8, Color::White());
    Put(textures, PanelArt::kWarningSign, sign);
}

// Walks clockwise in ten steps of 36 degrees, taking the outer radius on even steps and the inner
// one on odd steps. The cosine is subtracted because y grows downward, so the first tip points up:
// centre {80, 80} with outer 66 starts at {80, 14}, and step 5 is the notch at {80, 108} for inner
// 28.
std::vector<Vector2> StarPoints(Vector2 c, float outer, float inner) {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back({c.x + r * std::sin(a), c.y - r * std::cos(a)});
    }
    return points;
}

void DrawStars(engine::UiTextureLibrary& textures) {
    ImagePainter star(160, 160);
    // The halo goes first so the star covers its bright middle; the darker star 6 rows lower then
    // shows as a drop edge.
    star.FillRadialGradient({80, 82}, 80, Color::Hex(0xfff3a0, 0.7f), Color::Hex(0xffb000, 0.0f));
    star.FillPolygon(StarPoints({80, 86}, 66, 28), Color::Hex(0xa85a00));
    star.FillPolygon(StarPoints({80, 80}, 66, 28), Color::Hex(0xffc928));
    star.FillPolygon(StarPoints({80, 76}, 40, 17), Color::Hex(0xfff0a0));
    Put(textures, PanelArt::kStar, star);

    // Same canvas and centre as the full star, so swapping one for the other does not shift it.
    ImagePainter empty(160, 160);
    empty.FillPolygon(StarPoints({80, 84}, 66, 28), Color::Hex(0x0b0620, 0.8f));
    empty.FillPolygon(StarPoints({80, 80}, 62, 26), Color::Hex(0x4a3a78));
    Put(textures, PanelArt::kStarEmpty, empty);

    // The met and failed marks share their size and discs and differ in colour and stroke, so they
    // line up in a list.
    ImagePainter met(56, 56);
    met.FillCircle({28, 30}, 26, Color::Hex(0x1d6b12));
    met.FillCircle({28, 27}, 25, Color::Hex(0x45c21f));
    std::vector<Vector2> tick{{15, 28}, {25, 38}, {42, 17}};
    met.StrokePolyline(tick, 7.0f, Color::White());
    Put(textures, PanelArt::kMarkMet, met);

    ImagePainter failed(56, 56);
    failed.FillCircle({28, 30}, 26, Color::Hex(0x7a0f16));
    failed.FillCircle({28, 27}, 25, Color::Hex(0xe23a3a));
    std::vector<Vector2> a{{18, 17}, {38, 37}}, b{{38, 17}, {18, 37}};
    failed.StrokePolyline(a, 7.0f, Color::White());
    failed.StrokePolyline(b, 7.0f, Color::White());
    Put(textures, PanelArt::kMarkFailed, failed);
}

// Both boxes use a 140 by 130 canvas and rest on row 126, so the box stays put when its picture
// changes from closed to open while the lid moves from row 24 up to row 4.
void DrawBoxes(engine::UiTextureLibrary& textures) {
    const Color wood = Color::Hex(0x8a4a1c), dark = Color::Hex(0x4a2208), gold = Color::Hex(0xffc928);
    ImagePainter closed(140, 130);
    closed.FillRoundedRect(6, 50, 128, 76, 12, dark);
    closed.FillRoundedRect(10, 52, 120, 68, 10, wood);
    closed.FillRoundedRect(2, 24, 136, 40, 14, dark);
    closed.FillRoundedRect(6, 24, 128, 34, 12, Color::Hex(0xb0642a));
    closed.FillRect(60, 24, 20, 100, gold);
    closed.FillRoundedRect(56, 50, 28, 30, 6, Color::Hex(0xfff0a0));
    Put(textures, PanelArt::kBoxClosed, closed);

    ImagePainter open(140, 130);
    open.FillRadialGradient({70, 56}, 70, Color::Hex(0xfff7c0, 0.95f), Color::Hex(0xffc928, 0.0f));
    open.FillRoundedRect(6, 60, 128, 66, 12, dark);
    open.FillRoundedRect(10, 62, 120, 58, 10, wood);
    open.FillRoundedRect(8, 4, 124, 30, 12, Color::Hex(0xb0642a));
    // The coins are painted after the body and lid so they heap over the rim at row 60, and the
    // strap then covers the lower part of the middle ones.
    open.FillCircle({50, 60}, 12, gold);
    open.FillCircle({74, 56}, 13, gold);
    open.FillCircle({94, 62}, 11, gold);
    open.FillRect(60, 62, 20, 60, gold);
    Put(textures, PanelArt::kBoxOpen, open);

    // The gradient reaches zero alpha at radius 64, half the canvas side, so no square edge shows
    // around the glow.
    ImagePainter glow(128, 128);
    glow.FillRadialGradient({64, 64}, 64, Color::Hex(0xffffff, 0.9f), Color::Hex(0xffd23f, 0.0f));
    Put(textures, PanelArt::kGlow, glow);
}

}  // namespace

// The one place that spells button ids, used for both painting and showing. Orange and narrow, for
// example, gives "ui/button_orange_narrow".
std::string PanelArt::ButtonSprite(ButtonColor color, bool narrow) {
    std::string id = "ui/button_";
    switch (color) {
        case ButtonColor::Green: id += "green"; break;
        case ButtonColor::Orange: id += "orange"; break;
        case ButtonColor::Blue: id += "blue"; break;
        case ButtonColor::Red: id += "red"; break;
    }
    if (narrow) id += "_narrow";
    return id;
}

void PanelArt::Register(engine::UiTextureLibrary& textures) {
    // The pause icon stands for the whole set: if it is present, nothing below is painted. A
    // picture added to the set must therefore be drawn after this check, in the same call.
    if (textures.Has(kPauseIcon)) return;
    // Four colours in two widths make eight button pictures.
    for (ButtonColor c : {ButtonColor::Green, ButtonColor::Orange, ButtonColor::Blue, ButtonColor::Red})
        for (bool narrow : {false, true}) DrawButton(textures, c, narrow);
    DrawPause(textures);
    DrawCoin(textures);
    DrawSwitch(textures, kSwitchOn, true);
    DrawSwitch(textures, kSwitchOff, false);
    DrawWarning(textures);
    DrawStars(textures);
    DrawBoxes(textures);
}

// Reuses a RectTransform the element already has, so it can also move an existing element. The
// pivot is left as it was.
engine::RectTransform& PanelArt::Place(engine::GameObject& element, Vector2 anchor, Vector2 size,
                                       Vector2 at) {
    engine::RectTransform* rect = element.GetComponent<engine::RectTransform>();
    if (!rect) rect = &element.AddComponent<engine::RectTransform>();
    // With both anchors on the same point the size delta is the element's full size, whatever the
    // parent's size.
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return *rect;
}

engine::GameObject& PanelArt::FullScreen(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    auto& rect = o.AddComponent<engine::RectTransform>();
    // Anchors on opposite corners with a zero delta make the child follow the parent when that
    // changes size.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    return o;
}

engine::Text& PanelArt::Label(engine::GameObject& parent, const std::string& name,
                              const std::string& text, float fontSize, Vector2 anchor, Vector2 size,
                              Vector2 at, Color color) {
    engine::GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    Place(o, anchor, size, at);
    auto& label = o.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    // A default outline; TextButton and Card replace it on the returned text with one that suits
    // their background.
    label.SetOutline(Color::Hex(0x140a2e), 3.0f);
    return label;
}

engine::Button& PanelArt::TextButton(engine::GameObject& parent, const std::string& name,
                                     const std::string& caption, ButtonColor color, Vector2 anchor,
                                     Vector2 at, bool narrow) {
    const float width = narrow ? kNarrowButtonWidth : kButtonWidth;
    engine::GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    Place(o, anchor, {width, kButtonHeight}, at);
    // Names the picture without painting it: Register has to supply it to this canvas's library.
    o.AddComponent<engine::Image>().SetSprite(ButtonSprite(color, narrow));
    auto& button = o.AddComponent<engine::Button>();
    // The 4-unit lift centres the caption on the face, whose middle is at row 50 while the
    // button's is at row 55.
    engine::Text& label = Label(o, "label", "<b>" + caption + "</b>", narrow ? 44 : 50, {0.5f, 0.5f},
                                {width, kButtonHeight}, {0, 4});
    label.SetOutline(Colors(color).dark, 3.0f);
    // The label spans the whole button, so it is taken out of hit testing and the touch lands on
    // the button's own image.
    label.SetRaycastTarget(false);
    return button;
}

void PanelArt::ShowCard(engine::UiTextureLibrary& textures, engine::Image& image) {
    image.SetSprite(DrawCard(textures));
    // Without slicing, the whole 96 by 208 picture would stretch, corners and heading band
    // included.
    image.SetType(engine::ImageType::Sliced);
}

// The square is both the picture's size and the touch area. The caller must see that the sprite is
// registered.
engine::Button& PanelArt::IconButton(engine::GameObject& parent, const std::string& name,
                                     const std::string& sprite, Vector2 anchor, Vector2 at, float size) {
    engine::GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    Place(o, anchor, {size, size}, at);
    o.AddComponent<engine::Image>().SetSprite(sprite);
    return o.AddComponent<engine::Button>();
}

engine::GameObject& PanelArt::Card(engine::UiTextureLibrary& textures, engine::GameObject& panel,
                                   Vector2 size, const std::string& title) {
    // A panel that already has a RectTransform keeps its own layout; a bare one is stretched over
    // its parent.
    if (!panel.GetComponent<engine::RectTransform>()) {
        auto& rect = panel.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
    }
    // The dimmer takes every touch, so nothing under an open panel can be pressed.
    panel.AddComponent<engine::Image>(Color::Hex(0x05020f, 0.7f));
    // Each call adds a new dimmer and card, so a panel object should be passed once.
    engine::GameObject& card = panel.scene().CreateObject("card", &panel.transform());
    Place(card, {0.5f, 0.5f}, size, {0, 0});
    ShowCard(textures, card.AddComponent<engine::Image>());
    // Hung from the card's top edge, the 100-high title covers 20 to 120 units below it, over the
    // heading band. The band keeps its height when sliced, so this offset suits cards of different
    // heights. Taking 40 off the width leaves 20 free on each side.
    engine::Text& heading = Label(card, "title", "<b>" + title + "</b>", 64, {0.5f, 1.0f},
                                  {size.x - 40, 100}, {0, -70}, Color::Hex(0xffd23f));
    heading.SetOutline(Color::Hex(0x2b0f4c), 5.0f);
    return card;
}
