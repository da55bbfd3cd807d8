#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UiMath.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

// The full-screen banner announcing a boss: two stripes scrolling in opposite directions and a
// pulsing sign. The wave director shows it, waits 4 s and hides it before the boss enters.
class BossWarning : public engine::Component {
public:
    static constexpr float kScrollSeconds = 2.0f;
    static constexpr float kPulseSeconds = 0.5f;
    static constexpr float kOpaqueSeconds = 2.5f;
    static constexpr float kFadeSeconds = 1.0f;

    engine::Image* imgWarning1 = nullptr;
    engine::Image* imgWarning2 = nullptr;
    engine::Image* imgWarning = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;

    void Show();
    void Hide();

protected:
    void Awake() override;

private:
    // One scrolling stripe band; its tween holds a reference to it alone, which fits in the
    // callable without allocating.
    struct Stripes {
        engine::Image* image = nullptr;
        engine::Rect start;
        float shift = 0.0f;
        float progress = 0.0f;
    };
    // Moves the image's texture rectangle `shift` texture widths every kScrollSeconds.
    void Scroll(engine::Image* image, Stripes& stripes, float shift);

    Stripes stripes1_;
    Stripes stripes2_;
};
