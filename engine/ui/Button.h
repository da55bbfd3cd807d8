#pragma once

#include "engine/math/Color.h"
#include "engine/ui/Selectable.h"

#include <functional>
#include <vector>

namespace engine {

// A pressable element. A click fires when a press that began on the button is released over it;
// the listeners run in the order they were added. A non-interactable button ignores presses and
// is drawn dimmed; while held with the pointer over it, it is drawn darker and at 95 % scale.
// The look applies to the button's whole subtree (its label too) and changes only drawing, never
// the Transform, so tweens on the button's scale are unaffected.
class Button : public Selectable {
  public:
    static constexpr float kPressedScale = 0.95f;
    static constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    static constexpr Color kDisabledTint{0.6f, 0.6f, 0.6f, 0.6f};

    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    // Runs the listeners as a click would, whether or not the button is interactable (game code
    // that presses a button on the player's behalf). A listener may add or remove listeners; the
    // change applies from the next click.
    void InvokeOnClick();

    // Held down with the pointer over it.
    bool pressed() const { return held_ && over_; }
    Color VisualTint() const;
    float VisualScale() const;

  protected:
    bool WantsPress() const override { return true; }
    void OnPointerDown(Vector2 position) override;
    void OnPointerOver(bool inside) override { over_ = inside; }
    void OnPointerUp() override { held_ = false; }
    void OnPointerClick() override;
    void OnDisable() override { held_ = false; }

  private:
    std::vector<std::function<void()>> listeners_;
    bool held_ = false;
    bool over_ = false;
};

}  // namespace engine
