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

void WorldText::SetText(const std::string& text) {
    text_ = text;
    // Glyph objects are made once and kept, so a pooled pop-up stops allocating after its first
    // few uses.
    while (glyphs_.size() < text_.size()) {
        engine::GameObject& child =
            engine().scene().CreateObject("glyph", &transform());
        auto& sprite = child.AddComponent<engine::SpriteRenderer>();
        sprite.SetSortingOrder(kSortingOrder);
        glyphs_.push_back(&sprite);
    }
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

void WorldText::SetColor(engine::Color color) {
    color_ = color;
    for (engine::SpriteRenderer* sprite : glyphs_) sprite->SetColor(color_);
}

void WorldText::RegisterArt(engine::TextureLibrary& textures) {
    constexpr int w = 48;
    constexpr int h = 62;
    for (const char* c = kGlyphs; *c; ++c) {
        std::string id = GlyphId(*c);
        if (textures.Find(id) != engine::kNoSprite) continue;
        engine::ImagePainter p(w, h);
        cairo_t* cr = p.cairo();
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 52.0);
        char s[2] = {*c, 0};
        cairo_text_extents_t ext;
        cairo_text_extents(cr, s, &ext);
        cairo_move_to(cr, (w - ext.width) / 2.0 - ext.x_bearing, (h - ext.height) / 2.0 - ext.y_bearing);
        cairo_text_path(cr, s);
        // A dark outline keeps it legible over bright ground and bullets.
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_source_rgba(cr, 0.12, 0.07, 0.02, 1.0);
        cairo_set_line_width(cr, 6.0);
        cairo_stroke_preserve(cr);
        // Warm gold, light at the top, so the pop-up reads as a reward over every world.
        cairo_pattern_t* gold = cairo_pattern_create_linear(0, (h - ext.height) / 2.0, 0, (h + ext.height) / 2.0);
        cairo_pattern_add_color_stop_rgb(gold, 0.0, 1.0, 0.98, 0.80);
        cairo_pattern_add_color_stop_rgb(gold, 1.0, 1.0, 0.76, 0.20);
        cairo_set_source(cr, gold);
        cairo_fill(cr);
        cairo_pattern_destroy(gold);
        textures.Register(id, p.ToBitmap(), 110.0f);
    }
}

engine::Prefab Score::Template() {
    return engine::Prefab("score", [](engine::GameObject& root) {
        root.AddComponent<Score>().txt = &root.AddComponent<WorldText>();
    });
}

void Score::Awake() {
    GameManager::hideObject.AddListener([this](int) { gameObject().SetActive(false); });
}

void Score::Init(engine::Vector2 pos, int value) {
    engine::TweenManager& tweens = engine().tweens();
    tweens.Kill(&transform());
    tweens.Kill(txt);
    std::string text = "+";
    text += std::to_string(value);
    if (txt) {
        txt->SetText(text);
        txt->SetColor(engine::Color::White().WithAlpha(0.0f));
    }
    transform().SetPosition(pos);
    if (txt) {
        WorldText* label = txt;
        tweens.ColorTo(
            label, [label] { return label->color(); },
            [label](engine::Color c) { label->SetColor(c); }, engine::Color::White(), kFadeSeconds);
    }
    gameObject().SetActive(true);
    if (AddScore) AddScore(value);
    // Real time, so a pop-up shown as a panel pauses the game still floats away and goes.
    tweens.MoveY(transform(), pos.y + kRise, kRiseSeconds)
        .SetEase(animationCurve)
        .SetDelay(kRiseDelay)
        .SetRealTime()
        .OnComplete([this] { gameObject().SetActive(false); });
}
