#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class SpriteRenderer;
}  // namespace engine

// A fill bar over a boss or a mini-boss enemy. Its owner writes the share of health left. On the
// interface it fills an image; on the field (a bar that rides on a mini-boss) it stretches a
// sprite whose pivot is its left end.
class HealthBar : public engine::Component {
public:
    engine::Image* imgHealth = nullptr;                           // a filled image
    engine::SpriteRenderer* spriteHealth = nullptr;               // a left-pivoted sprite
    float spriteWidth = 1.0f;                                     // its width when full
    engine::Color colorEnd = engine::Color(0.2f, 0.9f, 0.2f);     // at full health
    engine::Color colorStart = engine::Color(0.9f, 0.15f, 0.1f);  // when empty

    float Value() const { return value; }
    // Stores the share (0 to 1) and shows it as the fill and as the blend of the two colours.
    void Value(float share);

private:
    float value = 1.0f;
};
