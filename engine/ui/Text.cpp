/*
 * Breaks a string into segments of one look, places them in lines and draws each as a textured
 * quad. Relayout measures in pixels, wraps and aligns, then stores positions in canvas units from
 * the rect's top left. Draw reuses that layout until a setter marks it dirty or the pixel size or
 * rect size changes. Colours and effects are applied in DrawPass, which can run over the same
 * segments several times. PreferredHeight borrows the same layout state and therefore leaves it
 * dirty.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextCache.h"
#include "engine/ui/UiDrawContext.h"

#include <cmath>

namespace engine {

namespace {

// How many bytes of a word fit in maxWidth pixels: at least one character, never inside one of
// several bytes, and just after a '/' when one falls in the part that fits, so a path breaks
// between its folders.
size_t BreakPoint(TextCache& texts, const std::string& word, int pixelSize, bool bold, bool italic,
                  float maxWidth) {
    auto isContinuation = [&](size_t at) {
        return at < word.size() && (static_cast<unsigned char>(word[at]) & 0xC0) == 0x80;
    };
    // The first character is taken unmeasured, so the result is never 0 and the caller always
    // advances, even when that character is too wide.
    size_t fits = 1;
    while (isContinuation(fits)) ++fits;
    for (size_t end = fits + 1; end <= word.size(); ++end) {
        if (isContinuation(end)) continue;
        if (static_cast<float>(texts.Width(word.substr(0, end), pixelSize, bold, italic)) > maxWidth)
            break;
        fits = end;
    }
    // For "assets/ui/icon" with 11 bytes fitting, the last slash is at 9, so the cut is at 10,
    // after "assets/ui/". A slash at the very start does not count, as it would leave a line
    // holding only "/".
    const size_t slash = word.rfind('/', fits - 1);
    if (slash != std::string::npos && slash + 1 < fits && slash > 0) return slash + 1;
    return fits;
}

}  // namespace

void Text::SetText(std::string text) {
    // InputField sets its label every tick, so without this check the text would be laid out again
    // each frame.
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
}

void Text::SetFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    dirty_ = true;
}

void Text::SetFontStyle(FontStyle style) {
    style_ = style;
    dirty_ = true;
}

void Text::SetAlignment(HorizontalAlign h, VerticalAlign v) {
    hAlign_ = h;
    vAlign_ = v;
    dirty_ = true;
}

void Text::SetRichText(bool on) {
    richText_ = on;
    dirty_ = true;
}

void Text::SetWrap(bool on) {
    wrap_ = on;
    dirty_ = true;
}

void Text::SetLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    dirty_ = true;
}

// Effects redraw finished segments at an offset, so they do not make the layout dirty.
void Text::SetOutline(Color color, float width) {
    outline_ = true;
    outlineColor_ = color;
    outlineWidth_ = width;
}

void Text::SetShadow(Color color, Vector2 offset) {
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
}

void Text::ClearEffects() { outline_ = shadow_ = false; }

void Text::Relayout(TextCache& texts, int pixelSize, float pixelsPerUnit, const Rect& rect) {
    // The pixel size and rect size recorded here are what Draw compares to decide whether this
    // layout still holds.
    dirty_ = false;
    layoutPixelSize_ = pixelSize;
    layoutRectSize_ = rect.size();
    segments_.clear();

    bool bold = style_ == FontStyle::Bold || style_ == FontStyle::BoldItalic;
    bool italic = style_ == FontStyle::Italic || style_ == FontStyle::BoldItalic;
    if (richText_) {
        // White keeps the element's own colour out of the runs; DrawPass brings it in, so a tint
        // or fade needs no new layout.
        ParseRichText(text_, Color::White(), bold, italic, runs_);
    } else {
        runs_.clear();
        if (!text_.empty()) runs_.push_back({text_, Color::White(), bold, italic, false});
    }

    // Greedy word wrap in pixels. Each line keeps the width up to its last visible character so
    // trailing spaces do not shift aligned lines.
    const float maxWidth = wrap_ && rect.width > 0.0f ? rect.width * pixelsPerUnit : INFINITY;
    // A line owns the segments from firstSegment up to the next line's. An empty line owns none
    // but still takes up height.
    struct Line {
        size_t firstSegment;
        float width;
    };
    std::vector<Line> lines{{0, 0.0f}};
    float x = 0.0f;
    bool segmentOpen = false;
    bool wrapped = false;  // the current line began at a wrap, not at a '\n'
    auto newLine = [&](bool atWrap) {
        lines.push_back({segments_.size(), 0.0f});
        x = 0.0f;
        segmentOpen = false;
        wrapped = atWrap;
    };
    for (const TextRun& run : runs_) {
        // A segment has a single look, so a new run opens a new one on the same line, at the
        // current x.
        segmentOpen = false;
        size_t i = 0;
        while (i < run.text.size()) {
            char c = run.text[i];
            if (c == '\n') {
                newLine(false);
                ++i;
                continue;
            }
            bool space = c == ' ';
            size_t j = i;
            while (j < run.text.size() && run.text[j] != '\n' && (run.text[j] == ' ') == space) ++j;
            // A piece is all spaces or all non-spaces and never crosses a run, so a word whose
            // style changes midway can wrap at the change.
            std::string piece = run.text.substr(i, j - i);
            i = j;
            float w = static_cast<float>(texts.Width(piece, pixelSize, run.bold, run.italic));
            const bool widerThanALine = w > maxWidth;
            // With a limit of 100 and x at 70, a word of 40 moves down whole, while one of 250 is
            // left for the loop below to cut.
            if (!space && x > 0.0f && x + w > maxWidth && !widerThanALine) newLine(true);
            // A word wider than a whole line (a long path) starts where it stands and goes on
            // over as many lines as it needs.
            while (!space && x + w > maxWidth && piece.size() > 1) {
                // Only the room left on this line counts: at x = 70 of 100 the first part gets at
                // most 30, the following ones up to 100.
                const size_t cut = BreakPoint(texts, piece, pixelSize, run.bold, run.italic, maxWidth - x);
                const std::string head = piece.substr(0, cut);
                const float headWidth = static_cast<float>(texts.Width(head, pixelSize, run.bold, run.italic));
                // BreakPoint may return a character that is too wide. The x > 0 test ends the
                // retry: at the start of a line the part is accepted anyway, so the loop cannot
                // run forever.
                if (x > 0.0f && x + headWidth > maxWidth) {  // not even a character fits here
                    newLine(true);
                    continue;
                }
                // A segment is opened only when there is text for it, and its x is the offset in
                // pixels from the start of the line.
                if (!segmentOpen) {
                    segments_.push_back({"", run.color, run.colored, run.bold, run.italic, x, 0.0f});
                    segmentOpen = true;
                }
                segments_.back().text += head;
                lines.back().width = x + headWidth;
                piece.erase(0, cut);
                newLine(true);
                w = static_cast<float>(texts.Width(piece, pixelSize, run.bold, run.italic));
            }
            // After a '\n' wrapped is false, so leading spaces stay as indentation.
            if (space && x == 0.0f && wrapped) continue;  // the spaces that broke the line
            if (!segmentOpen) {
                segments_.push_back({"", run.color, run.colored, run.bold, run.italic, x, 0.0f});
                segmentOpen = true;
            }
            segments_.back().text += piece;
            x += w;
            if (!space) lines.back().width = x;
        }
    }

    const float skip = static_cast<float>(texts.LineSkip(pixelSize)) * lineSpacing_;
    const float height = static_cast<float>(texts.Height(pixelSize));
    // The last line adds its full height, not a skip: three lines with skip 20 and height 18 make
    // 58.
    const float blockHeight = (static_cast<float>(lines.size()) - 1.0f) * skip + height;
    blockHeightPx_ = text_.empty() ? 0.0f : blockHeight;
    const float rectHeightPx = rect.height * pixelsPerUnit,
                rectWidthPx = rect.width * pixelsPerUnit;
    // A block taller than the rect gives a negative top: bottom-aligned text sticks out above,
    // centred text equally at both ends.
    float top = vAlign_ == VerticalAlign::Top      ? 0.0f
                : vAlign_ == VerticalAlign::Bottom ? rectHeightPx - blockHeight
                                                   : (rectHeightPx - blockHeight) * 0.5f;
    for (size_t l = 0; l < lines.size(); ++l) {
        size_t end = l + 1 < lines.size() ? lines[l + 1].firstSegment : segments_.size();
        // Negative when a line is wider than the rect, so right-aligned text then runs out to the
        // left.
        float free = rectWidthPx - lines[l].width;
        float left = hAlign_ == HorizontalAlign::Left    ? 0.0f
                     : hAlign_ == HorizontalAlign::Right ? free
                                                         : free * 0.5f;
        // Whole pixels keep glyphs crisp.
        left = std::round(left);
        float lineTop = std::round(top + static_cast<float>(l) * skip);
        for (size_t s = lines[l].firstSegment; s < end; ++s) {
            // Turns x from pixels within the line into canvas units from the rect's left edge. The
            // line ranges do not overlap, so no segment is converted twice.
            segments_[s].x = (left + segments_[s].x) / pixelsPerUnit;
            segments_[s].yTop = lineTop / pixelsPerUnit;
        }
    }
}

float Text::PreferredHeight(TextCache& texts, float width, float pixelsPerUnit) {
    if (!texts.ready() || pixelsPerUnit <= 0.0f) return 0.0f;
    int pixelSize = static_cast<int>(std::lround(fontSize_ * pixelsPerUnit));
    if (pixelSize < 1) pixelSize = 1;
    // The zero height affects only the vertical placement, which is thrown away; the block height
    // depends on the width alone.
    Relayout(texts, pixelSize, pixelsPerUnit, Rect{0.0f, 0.0f, width, 0.0f});
    dirty_ = true;  // laid out for measuring only; the draw lays it out in its own rect
    return blockHeightPx_ / pixelsPerUnit;
}

void Text::Draw(UiDrawContext& context, const ElementLayout& layout, Color multiplier) {
    TextCache& texts = context.texts();
    if (!texts.ready()) return;
    const float ppu = context.pixelsPerUnit();
    int pixelSize = static_cast<int>(std::lround(fontSize_ * ppu));
    if (pixelSize < 1) pixelSize = 1;
    // Moving or turning the element changes neither size, so the layout is kept.
    if (dirty_ || pixelSize != layoutPixelSize_ || !(layout.rect.size() == layoutRectSize_))
        Relayout(texts, pixelSize, ppu, layout.rect);

    Color base = color() * multiplier;
    if (shadow_) {
        // Effects fade with the text: a shadow alpha of 0.5 under text at 0.5 draws at 0.25. The
        // shadow is drawn first, then the outline, so the text ends up on top.
        Color c = shadowColor_ * Color{1.0f, 1.0f, 1.0f, base.a};
        DrawPass(context, layout, shadowOffset_, multiplier, base, &c);
    }
    if (outline_) {
        Color c = outlineColor_ * Color{1.0f, 1.0f, 1.0f, base.a};
        // The diagonals use 0.7 because a step of (0.7, 0.7) is about 0.99 long, which keeps the
        // outline equally wide all round.
        static constexpr float kDirections[8][2] = {{1, 0},        {-1, 0},       {0, 1},
                                                    {0, -1},       {0.7f, 0.7f},  {-0.7f, 0.7f},
                                                    {0.7f, -0.7f}, {-0.7f, -0.7f}};
        for (const auto& d : kDirections)
            DrawPass(context, layout, {d[0] * outlineWidth_, d[1] * outlineWidth_}, multiplier,
                     base, &c);
    }
    DrawPass(context, layout, {}, multiplier, base, nullptr);
}

void Text::DrawPass(UiDrawContext& context, const ElementLayout& layout, Vector2 offset,
                    Color multiplier, Color baseColor, const Color* flatColor) {
    const float ppu = context.pixelsPerUnit();
    for (const Segment& s : segments_) {
        const TextCache::Rendered* r =
            context.texts().Get(context.renderer(), s.text, layoutPixelSize_, s.bold, s.italic);
        if (!r) continue;
        // Effects paint every segment in one flat colour. A tagged segment keeps its own red,
        // green and blue, tinted by the multiplier but not by the element's colour, and takes over
        // only the alpha of the base.
        Color c = flatColor   ? *flatColor
                  : s.colored ? Color{s.color.r * multiplier.r, s.color.g * multiplier.g,
                                      s.color.b * multiplier.b, s.color.a * baseColor.a}
                              : baseColor;
        // The offset is added before toCanvas, so shadow and outline turn and scale with the
        // element.
        float x0 = layout.rect.x + s.x + offset.x;
        // yTop runs downwards while the frame's y runs up: in a rect of -50..50, a yTop of 20 puts
        // the quad's top at 30.
        float y1 = layout.rect.yMax() - s.yTop + offset.y;
        float x1 = x0 + static_cast<float>(r->width) / ppu;
        float y0 = y1 - static_cast<float>(r->height) / ppu;
        const Affine2& m = layout.toCanvas;
        const Vector2 corners[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}),
                                    m.Apply({x0, y1})};
        context.AddQuad(corners, c, {0.0f, 0.0f}, {1.0f, 1.0f});
        // Each segment has its own texture, so its quad is flushed before the next one is added.
        context.Flush(r->texture);
    }
}

}  // namespace engine
