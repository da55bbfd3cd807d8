#pragma once

#include "engine/math/Color.h"
#include "engine/render/Renderable.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class PlayerController;

// A sprite that lives on game time while its object is active: a steady breath of alpha and
// size, a slow spin, or a one-shot flash that grows and fades. Everything restarts each time the
// object is shown, so a pooled or replayed effect always looks the same. The ship's shield,
// flashes and explosion, the pets' muzzle flashes and the weapons' glows are made of these.
class EffectGlow : public engine::Component {
public:
    static constexpr float kWarnSeconds = 1.5f;

    engine::SpriteRenderer* sprite = nullptr;
    engine::Color color = engine::Color::White();
    float baseScale = 1.0f;
    float pulseHz = 0.0f;
    float alphaDepth = 0.0f;
    float scaleDepth = 0.0f;
    float spinDegrees = 0.0f;
    // A flash: over flashSeconds the scale runs from baseScale to flashScaleTo and the alpha to 0.
    float flashSeconds = 0.0f;
    float flashScaleTo = 1.0f;
    // The alpha fades with the flash (a flash of light); off, the flash only grows (a charge).
    bool flashFades = true;
    // The flash starts again each time it ends (rings closing in on a charge, again and again).
    bool flashLoops = false;
    // A flash that has faded takes its object back (a muzzle flash shown once per shot).
    bool hideWhenDone = false;
    // The shield bubble blinks through its last seconds so players see it is about to go.
    const PlayerController* shieldOf = nullptr;

    // A sprite at `order` with this glow on `object`.
    static EffectGlow& Add(engine::GameObject& object, const char* spriteId, int order,
                           engine::Color color, engine::BlendMode blend);

protected:
    // Each time the effect is shown: back to its first frame.
    void OnEnable() override;
    // Every frame while shown.
    void Update() override;

private:
    void Apply();

    float age_ = 0.0f;
};
