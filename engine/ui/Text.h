#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiMath.h"

#include <string>
#include <vector>

namespace engine {

class TextCache;

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };
enum class FontStyle { Normal, Bold, Italic, BoldItalic };

// A label set in the canvas's font, with the rich-text tags of ParseRichText (unless richText is
// off), line breaks at '\n', and word wrapping at the rect's width (unless wrap is off); a word
// wider than the rect (a long path) is broken, after a '/' where it can be. Lines
// that do not fit the rect's height still draw (they overflow rather than vanish). The font size
// is in reference units; glyphs are rendered at the picture's pixel size, so text stays sharp in
// any window. The layout is redone only when the text, its settings, its rect or the pixel scale
// change. Not a raycast target by default, so a label never takes a press from its button.
class Text : public Graphic {
  public:
    Text() : Graphic(false) {}
    explicit Text(std::string text, float fontSize = 36.0f)
        : Graphic(false), text_(std::move(text)), fontSize_(fontSize) {}

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    FontStyle fontStyle() const { return style_; }
    void SetFontStyle(FontStyle style);
    HorizontalAlign horizontalAlign() const { return hAlign_; }
    VerticalAlign verticalAlign() const { return vAlign_; }
    void SetAlignment(HorizontalAlign h, VerticalAlign v);
    bool richText() const { return richText_; }
    void SetRichText(bool on);
    bool wrap() const { return wrap_; }
    void SetWrap(bool on);
    // Multiplies the font's line distance.
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);

    // Readability over a busy field: an outline of the given width (reference units) drawn
    // around every glyph, and/or a drop shadow at an offset. Alpha follows the text's.
    void SetOutline(Color color, float width = 2.0f);
    void SetShadow(Color color, Vector2 offset = {2.0f, -2.0f});
    void ClearEffects();

    void Draw(UiDrawContext& context, const ElementLayout& layout, Color multiplier) override;

    // The height in reference units the text takes wrapped at `width` reference units, set at
    // the pixel size it would be drawn with at `pixelsPerUnit`; 0 without a font. For elements
    // that size themselves to their text.
    float PreferredHeight(TextCache& texts, float width, float pixelsPerUnit);

  private:
    struct Segment {
        std::string text;
        Color color;
        bool colored = false;
        bool bold = false;
        bool italic = false;
        float x = 0.0f;     // left edge from the rect's left, reference units
        float yTop = 0.0f;  // top edge below the rect's top, reference units
    };
    void Relayout(TextCache& texts, int pixelSize, float pixelsPerUnit, const Rect& rect);
    // flatColor, when given, replaces every run's colour (outline and shadow passes).
    void DrawPass(UiDrawContext& context, const ElementLayout& layout, Vector2 offset,
                  Color multiplier, Color baseColor, const Color* flatColor);

    std::string text_;
    float fontSize_ = 36.0f;
    FontStyle style_ = FontStyle::Normal;
    HorizontalAlign hAlign_ = HorizontalAlign::Center;
    VerticalAlign vAlign_ = VerticalAlign::Middle;
    bool richText_ = true;
    bool wrap_ = true;
    float lineSpacing_ = 1.0f;
    bool outline_ = false;
    Color outlineColor_ = Color::Black();
    float outlineWidth_ = 2.0f;
    bool shadow_ = false;
    Color shadowColor_{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 shadowOffset_{2.0f, -2.0f};

    // The laid-out text and what it was laid out for.
    bool dirty_ = true;
    int layoutPixelSize_ = 0;
    Vector2 layoutRectSize_;
    float blockHeightPx_ = 0.0f;
    std::vector<Segment> segments_;
    std::vector<TextRun> runs_;
};

}  // namespace engine
