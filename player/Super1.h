#pragma once

#include "player/Super.h"

namespace engine {
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

// The first character's super: 1.5 s of charge at the ship's nose, then the camera shakes and
// one blast goes off with a flash that fills the screen and a shock ring from the ship.
class Super1 : public Super {
public:
    static constexpr float kChargeSeconds = 1.5f;
    static constexpr float kAfterglowSeconds = 2.0f;
    static constexpr float kShakeSeconds = 2.0f;
    static constexpr float kShakeStrength = 1.0f;
    static constexpr int kShakeVibrato = 10;
    static constexpr float kShakeRandomness = 180.0f;

    // The charge, then the blast's two effects.
    engine::GameObject* eff1 = nullptr;
    engine::GameObject* eff2 = nullptr;
    engine::GameObject* eff3 = nullptr;
    // The charge rides the ship's nose; the shock ring starts there.
    engine::Transform* trnShip = nullptr;
    engine::Vector3 noseOffset{0.0f, 0.6f, 0.0f};

    void Init() override;

protected:
    void OnClearField() override;
    // Every frame while shown: the charge follows the ship.
    void Update() override;

private:
    engine::Vector3 Nose() const;
};
