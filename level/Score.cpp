#include "level/Score.h"

#include <cairo.h>

#include <cstring>

#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/render/ImagePainter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

std::string WorldText::GlyphId(char c) {
    std::string id = "text/glyph_";
    id += c;
    return id;
}

void WorldText::Reserve(size_t characters) {
    // Glyph objects are made once and kept, so a pooled pop-up allocates only when it is made.
    while (glyphs_.size() < characters) {
        engine::GameObject& child = engine().scene().CreateObject("glyph", &transform());
        auto& sprite = child.AddComponent<engine::SpriteRenderer>();
        sprite.SetSortingOrder(kSortingOrder);
        child.SetActive(false);
        glyphs_.push_back(&sprite);
    }
}

void WorldText::SetText(const std::string& text) {
    text_ = text;
    Reserve(text_.size());
    const float left = -kAdvance * static_cast<float>(text_.size() - (text_.empty() ? 0 : 1)) / 2.0f;
    for (size_t i = 0; i < glyphs_.size(); ++i) {
        engine::SpriteRenderer* sprite = glyphs_[i];
        bool used = i < text_.size();
        sprite->gameObject().SetActive(used);
        if (!used) continue;
        sprite->SetSprite(GlyphId(text_[i]));
        sprite->SetColor(color_);
        sprite->transform().SetLocalPosition({left + kAdvance * static_cast<float>(i), 0.0f, 0.0f});
    }
}

// Stores the colour as well as applying it, because SetText gives color_ to the glyphs it uses,
// including newly made ones.
void WorldText::SetColor(engine::Color color) {
    color_ = color;
    for (engine::SpriteRenderer* sprite : glyphs_) sprite->SetColor(color_);
}

namespace {

constexpr double kPi = 3.14159265358979;

// The characters as strokes in a box 1 wide and 1.4 tall, y down: painted as paths rather than
// from a font, so they look the same on every machine and need no font service.
void GlyphPath(cairo_t* cr, char c) {
    auto circle = [cr](double x, double y, double r) {
        // Without a new sub-path, cairo_arc would draw a line from the current point to the start
        // of the circle.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, r, 0.0, 2.0 * kPi);
    };
    switch (c) {
        case '+':
            cairo_move_to(cr, 0.5, 0.42);
            cairo_line_to(cr, 0.5, 1.0);
            cairo_move_to(cr, 0.21, 0.71);
            cairo_line_to(cr, 0.79, 0.71);
            break;
        case '-':
            cairo_move_to(cr, 0.21, 0.71);
            cairo_line_to(cr, 0.79, 0.71);
            break;
        case '0':
            // Scaling turns the unit circle into an oval 0.64 wide and 1.1 tall. The restore comes
            // before stroking, and the path survives it, so the pen itself is not squashed.
            cairo_save(cr);
            cairo_translate(cr, 0.5, 0.7);
            cairo_scale(cr, 0.32, 0.55);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
            cairo_restore(cr);
            break;
        case '1':
            cairo_move_to(cr, 0.28, 0.36);
            cairo_line_to(cr, 0.56, 0.15);
            cairo_line_to(cr, 0.56, 1.25);
            break;
        case '2':
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0.5, 0.45, 0.29, kPi, 2.0 * kPi + 0.6);
            cairo_line_to(cr, 0.2, 1.25);
            cairo_line_to(cr, 0.82, 1.25);
            break;
        case '3':
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0.5, 0.42, 0.26, kPi * 1.15, kPi * 2.5);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0.5, 0.97, 0.29, -kPi * 0.5, kPi * 0.85);
            break;
        case '4':
            cairo_move_to(cr, 0.66, 1.25);
            cairo_line_to(cr, 0.66, 0.15);
            cairo_line_to(cr, 0.18, 0.9);
            cairo_line_to(cr, 0.86, 0.9);
            break;
        case '5':
            cairo_move_to(cr, 0.78, 0.15);
            cairo_line_to(cr, 0.3, 0.15);
            cairo_line_to(cr, 0.27, 0.67);
            // No new sub-path here on purpose: the arc starts at about (0.274, 0.674), almost
            // exactly where the stem ends, and the two join into one stroke.
            cairo_arc(cr, 0.5, 0.9, 0.32, -kPi * 0.75, kPi * 0.8);
            break;
        case '6':
            circle(0.5, 0.93, 0.29);
            cairo_move_to(cr, 0.74, 0.18);
            // The curve ends at x = 0.21, the leftmost point of the circle (0.5 - 0.29), so stem
            // and bowl meet.
            cairo_curve_to(cr, 0.4, 0.12, 0.21, 0.5, 0.21, 0.93);
            break;
        case '7':
            cairo_move_to(cr, 0.2, 0.15);
            cairo_line_to(cr, 0.8, 0.15);
            cairo_line_to(cr, 0.4, 1.25);
            break;
        case '8':
            circle(0.5, 0.43, 0.23);
            circle(0.5, 0.96, 0.29);
            break;
        case '9':
            circle(0.5, 0.47, 0.29);
            cairo_move_to(cr, 0.79, 0.47);
            cairo_curve_to(cr, 0.79, 0.95, 0.6, 1.2, 0.28, 1.25);
            break;
        // A character without a case leaves the path empty and its picture blank, so anything
        // added to kGlyphs also needs a case here.
        default:
            break;
    }
}

}  // namespace

void WorldText::RegisterArt(engine::TextureLibrary& textures) {
    constexpr int w = 48;
    constexpr int h = 62;
    constexpr double scale = 36.0;
    for (const char* c = kGlyphs; *c; ++c) {
        std::string id = GlyphId(*c);
        if (textures.Find(id) != engine::kNoSprite) continue;
        textures.Paint(id, w, h, [glyph = *c](engine::ImagePainter& p) {
            cairo_t* cr = p.cairo();
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            auto stroke = [&](double width) {
                cairo_save(cr);
                cairo_translate(cr, (w - scale) / 2.0, (h - 1.4 * scale) / 2.0);
                cairo_scale(cr, scale, scale);
                cairo_new_path(cr);
                GlyphPath(cr, glyph);
                cairo_restore(cr);
                cairo_set_line_width(cr, width);
                cairo_stroke(cr);
            };
            // A dark outline keeps it legible over bright ground and bullets.
            cairo_set_source_rgba(cr, 0.14, 0.07, 0.02, 1.0);
            stroke(12.0);
            // Warm gold, light at the top, so the pop-up reads as a reward over every world.
            cairo_pattern_t* gold = cairo_pattern_create_linear(0, 8, 0, h - 8);
            cairo_pattern_add_color_stop_rgb(gold, 0.0, 1.0, 0.98, 0.80);
            cairo_pattern_add_color_stop_rgb(gold, 1.0, 1.0, 0.74, 0.18);
            cairo_set_source(cr, gold);
            stroke(6.5);
            cairo_pattern_destroy(gold);
        }, 110.0f);
    }
}

engine::Prefab Score::Template() {
    return engine::Prefab("score", [](engine::GameObject& root) {
        root.AddComponent<Score>().txt = &root.AddComponent<WorldText>();
    });
}

void Score::Awake() {
    if (txt) txt->Reserve(kGlyphsMade);
    GameManager::hideObject.AddListener([this](int) { gameObject().SetActive(false); });
}

void Score::Init(engine::Vector2 pos, int value) {
    engine::TweenManager& tweens = engine().tweens();
    // A reused pop-up may still have tweens from its last run: the old rise would keep moving it,
    // and its completion would hide it too early. The rise is tied to the transform and the fade
    // to the label, so both are killed.
    tweens.Kill(&transform());
    tweens.Kill(txt);
    std::string text = "+";
    text += std::to_string(value);
    if (txt) {
        txt->SetText(text);
        // Starts fully transparent, so the tween below fades from clear white to solid white over
        // one second.
        txt->SetColor(engine::Color::White().WithAlpha(0.0f));
    }
    transform().SetPosition(pos);
    if (txt) {
        WorldText* label = txt;
        tweens.ColorTo(
            label, [label] { return label->color(); },
            [label](engine::Color c) { label->SetColor(c); }, engine::Color::White(), kFadeSeconds);
    }
    // The pop-up stays up for 1.8 seconds, a delay of 0.3 plus a rise of 1.5, and ends 0.5 units
    // above pos. The points are reported at once, not when the animation ends.
    gameObject().SetActive(true);
    if (AddScore) AddScore(value);
    // Real time, so a pop-up shown as a panel pauses the game still floats away and goes.
    tweens.MoveY(transform(), pos.y + kRise, kRiseSeconds)
        .SetEase(animationCurve)
        .SetDelay(kRiseDelay)
        .SetRealTime()
        .OnComplete([this] { gameObject().SetActive(false); });
}
