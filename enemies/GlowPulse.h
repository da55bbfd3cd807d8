#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class SpriteRenderer;
}

// A flash that plays itself each time its object is shown: over `seconds` of game time the sprite
// grows from `fromScale` to `toScale` (easing out) while its alpha falls from the colour's to 0.
// Explosions and bursts use it for their shock ring.
class GlowPulse : public engine::Component {
public:
    engine::SpriteRenderer* sprite = nullptr;
    engine::Color color = engine::Color::White();
    float fromScale = 0.2f;
    float toScale = 1.0f;
    float seconds = 0.4f;

protected:
    // Each time it is shown: back to its first frame.
    void OnEnable() override;
    // Every frame while shown.
    void Update() override;

private:
    void Apply();

    float age_ = 0.0f;
};
