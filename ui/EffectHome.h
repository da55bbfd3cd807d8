#pragma once

#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
class Transform;
}

// The title animation of the home screen: the title comes in filling the screen and settles to
// its size, then its two storm rotors turn for ever, one each way.
class EffectHome : public engine::Component {
public:
    static constexpr float kStartScale = 15.0f;
    static constexpr float kSettledScale = 0.85f;
    static constexpr float kSettleDelay = 1.0f;
    static constexpr float kSettleSeconds = 1.0f;
    static constexpr float kQuarterTurnSeconds = 0.5f;

    engine::Transform* trnTitle = nullptr;
    engine::Transform* eyeLeft = nullptr;
    engine::Transform* eyeRight = nullptr;
    // The title's opacity: it comes in out of nothing as it settles, so the giant first frames
    // are a rush of light rather than a blur over the buttons.
    engine::CanvasGroup* titleGroup = nullptr;

    // Restarts the animation from the title filling the screen.
    void Init();
};
