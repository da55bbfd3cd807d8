#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

#include <functional>

namespace engine {
class GameObject;
}

// One rocket of the third super (not a projectile: it hits nothing itself). It rises from below
// the screen to a random height and bursts there, calling the blast it was given.
class Super3Bullet : public engine::Component {
public:
    static constexpr float kStartY = -8.0f;
    static constexpr float kMinX = -3.0f;
    static constexpr float kMaxX = 3.0f;
    static constexpr float kMinStopY = -3.0f;
    static constexpr float kMaxStopY = 5.0f;
    static constexpr float kRiseSeconds = 0.6f;
    static constexpr float kBurstSeconds = 1.0f;

    engine::Vector2 start;
    // Designer: the burst; made into goEffInit on the first use and kept.
    engine::Prefab goEff;
    engine::GameObject* goEffInit = nullptr;

    void Init(std::function<void()> callback);

protected:
    // Once, when first shown: the clear-field listener, which takes the rocket and its burst away.
    void Awake() override;

private:
    void Arrive();

    std::function<void()> callback_;
};
