/*
 * Shows the share of health left as length and colour on whichever displays are set.
 */
#include "bosses/HealthBar.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

#include <algorithm>

void HealthBar::Value(float share) {
    value = share;
    const engine::Color colour = engine::Color::Lerp(colorStart, colorEnd, share);
    if (imgHealth) {
        imgHealth->SetFillAmount(share);
        imgHealth->SetColor(colour);
    }
    if (spriteHealth) {
        const engine::Vector2 size = spriteHealth->size();
        // Clamped so the width stays within the bar: 2 units at 0.25 gives 0.5.
        spriteHealth->SetSize({spriteWidth * std::clamp(share, 0.0f, 1.0f), size.y});
        spriteHealth->SetColor(colour);
    }
}
