#pragma once

#include "engine/scene/Component.h"

namespace engine {
class SkeletonRenderer;
}

// The flash a player sees on every hit: the body brightens towards white at once and fades back
// over kSeconds of game time. It lights a second, additive renderer of the body's skeleton.
class HitFlash : public engine::Component {
public:
    static constexpr float kSeconds = 0.12f;
    static constexpr float kStrength = 0.85f;

    engine::SkeletonRenderer* glare = nullptr;

    void Flash();
    float strength() const { return strength_; }

protected:
    // Each time the body is shown again: no flash left over from its last life.
    void OnEnable() override;
    // Every frame while shown: the flash fades.
    void Update() override;

private:
    void Apply();

    float strength_ = 0.0f;
};
