#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Component.h"

namespace engine {
class SpriteRenderer;
class TextureLibrary;
}  // namespace engine

// A short line of text drawn in the world, one sprite per character, centred on its object.
// Only the characters of a score pop-up have pictures: "+", "-" and the digits.
class WorldText : public engine::Component {
public:
    static constexpr const char* kGlyphs = "+-0123456789";
    // World units from one character's centre to the next.
    static constexpr float kAdvance = 0.34f;
    static constexpr int kSortingOrder = 40;

    const std::string& text() const { return text_; }
    void SetText(const std::string& text);
    // Makes the objects of `characters` glyphs now, hidden, so that no later text of at most
    // that length makes any.
    void Reserve(size_t characters);
    engine::Color color() const { return color_; }
    void SetColor(engine::Color color);

    // The sprite id of a character's picture.
    static std::string GlyphId(char c);
    static void RegisterArt(engine::TextureLibrary& textures);

private:
    std::string text_;
    engine::Color color_ = engine::Color::White();
    std::vector<engine::SpriteRenderer*> glyphs_;
};

// The "+10" that floats up from a kill and adds its points to the run's score.
class Score : public engine::Component {
public:
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kRise = 0.5f;
    static constexpr float kRiseSeconds = 1.5f;
    static constexpr float kRiseDelay = 0.3f;
    // The glyphs a pop-up makes when it is made: "+10", a kill's points.
    static constexpr size_t kGlyphsMade = 3;

    // The play screen (GamePlayManager) installs its AddScore(n) here when it is created; empty
    // until then, and the points are simply not counted.
    static inline std::function<void(int n)> AddScore;

    // Designer data: the easing of the upward float.
    engine::AnimationCurve animationCurve{{{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}};
    WorldText* txt = nullptr;

    void Init(engine::Vector2 pos, int value);
    // The pop-up as the play screen pools it.
    static engine::Prefab Template();

protected:
    void Awake() override;
};
