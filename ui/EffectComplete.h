#pragma once

#include <array>

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

// The stars of a completed level appearing one by one. It counts a fixed amount per frame rather
// than seconds, so it also runs while the open panel has stopped game time.
class EffectComplete : public engine::Component {
public:
    static constexpr float kStepPerFrame = 0.02f;

    std::array<engine::GameObject*, 3> starFX{};
    int ea = 0;
    int currentEa = 0;
    float delay = 0.3f;
    float currentDelay = 0.0f;
    bool isEnd = true;

    void Init();

protected:
    void Update() override;
};
