/*
 * Keeps the share readable through Value() even while no image is set.
 */
#include "bosses/HealthBar.h"

#include "engine/ui/Image.h"

void HealthBar::Value(float share) {
    value = share;
    if (!imgHealth) return;
    imgHealth->SetFillAmount(share);
    imgHealth->SetColor(engine::Color::Lerp(colorStart, colorEnd, share));
}
