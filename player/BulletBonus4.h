#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Prefab.h"
#include "player/Bullet.h"

#include <cstdint>
#include <vector>

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

class BulletBonus4_1;

// The fourth bonus weapon's bomb: it rushes 3 to 6 units ahead (never above y = 6), stops, and
// bursts into an evenly spaced ring of fragments; it spins all the while and hurts everything it
// touches without being spent. After 5 s it fades out over 2 s.
class BulletBonus4 : public Bullet {
public:
    static constexpr float kMinReach = 3.0f;
    static constexpr float kMaxReach = 6.0f;
    static constexpr float kHighest = 6.0f;
    static constexpr float kRushFactor = 3.0f;
    static constexpr float kLifeSeconds = 5.0f;
    static constexpr float kFadeSeconds = 2.0f;
    static constexpr float kSpriteQuarterSeconds = 0.2f;
    static constexpr float kBombQuarterSeconds = 0.4f;

    // Where it stops.
    engine::Vector3 target;
    std::vector<BulletBonus4_1*> arrBullet4_1;
    // The burst is done.
    bool enableChild = false;
    // Its glow, and the flash of its burst.
    engine::GameObject* eff = nullptr;
    engine::GameObject* burstFlash = nullptr;

    // Designer: the fragments, made when the bomb is created; the burst's cue.
    engine::Prefab fragment;
    int fragments = 8;
    const engine::AudioClip* burstCue = nullptr;

    void Init(engine::Vector3 pos);
    void Hide();
    void EnableBulletChild();
    void DisableBulletChild();
    // Pierces: a hit takes nothing from it.
    void OnHit(engine::Transform* trn) override;

protected:
    // Once, when created: the clear-field listener and its fragments.
    void Awake() override;
    // Replaces the base's step: the rush, and the burst on arrival.
    void Update() override;

private:
    uint32_t use_ = 0;
};
