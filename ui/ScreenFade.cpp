/*
 * Covers the picture with a dark veil on the first update and after each screen change, then
 * clears it.
 */
#include "ui/ScreenFade.h"

#include <algorithm>

#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"

void ScreenFade::Update() {
    if (!veil) return;
    if (!seen_ || GameManager::_sceneActivate != shown_) {
        seen_ = true;
        shown_ = GameManager::_sceneActivate;
        left_ = kSeconds;
    }
    left_ = std::max(0.0f, left_ - engine().time().unscaledDeltaTime());
    const float t = left_ / kSeconds;
    // Squaring lifts the dark fastest at the start: at 0.15 s left, t is 0.5 and the alpha 0.25.
    veil->SetColor(engine::Color::Hex(0x05020f, t * t));
    if (veil->enabled() != (t > 0.0f)) veil->SetEnabled(t > 0.0f);
}
