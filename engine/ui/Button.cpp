#include "engine/ui/Button.h"

namespace engine {

void Button::InvokeOnClick() {
    // A copy, so a listener that changes the list cannot pull a callback out from under itself.
    std::vector<std::function<void()>> calls = listeners_;
    for (auto& call : calls) call();
}

void Button::OnPointerDown(Vector2) {
    held_ = true;
    over_ = true;
}

void Button::OnPointerClick() {
    if (IsInteractable()) InvokeOnClick();
}

Color Button::VisualTint() const {
    if (!IsInteractable()) return kDisabledTint;
    return pressed() ? kPressedTint : Color::White();
}

float Button::VisualScale() const { return pressed() && IsInteractable() ? kPressedScale : 1.0f; }

}  // namespace engine
