#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

// A ship shown on the level-select screen as it flies: the hull rides a slow swell and its
// flames flicker. Runs on game time, so it stands still while a pop-up is open.
class ShipView : public engine::Component {
public:
    static constexpr float kBobUnits = 10.0f;
    static constexpr float kBobHz = 0.6f;

    engine::Transform* hull = nullptr;
    std::vector<engine::Transform*> flames;

protected:
    // Every frame while shown.
    void Update() override;

private:
    float age_ = 0.0f;
};
