#pragma once

#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/timer/TimerManager.h"

#include <vector>

namespace engine {
class AudioSource;
class Collider;
class LightningBolt;
class SpriteRenderer;
class Transform;
}  // namespace engine

class Boss;
class Enemy;

// The lightning aura of the second bonus weapon's middle shot: rings drift back from it, and
// every frame it zaps the first enemy or boss within 3 units (0.015 to an enemy, 0.05 to a boss,
// per frame), a bolt drawn to it while one is in reach. The zap's sound plays on the aura's own
// source, which follows the sound switch and goes quiet under the panels.
class BulletBonus2Eff : public engine::Component {
public:
    static constexpr float kReach = 3.0f;
    static constexpr float kEnemyDamage = 0.015f;
    static constexpr float kBossDamage = 0.05f;
    static constexpr float kSoundFlipSeconds = 0.5f;
    static constexpr float kRingDrop = -3.0f;
    static constexpr float kRingSeconds = 2.0f;
    static constexpr float kRingStagger = 0.5f;

    // The aura rings and their pictures, one each.
    std::vector<engine::Transform*> eff;
    std::vector<engine::SpriteRenderer*> ringSprites;
    engine::LightningBolt* lightning = nullptr;
    // Designer: the layers it zaps.
    engine::LayerMask layerMask;
    Enemy* enemy = nullptr;
    Boss* boss = nullptr;
    engine::Collider* rayhit = nullptr;
    engine::AudioSource* _audioSource = nullptr;
    // Zaps may sound now; flips every half second.
    bool _isPlaySound = false;

    ~BulletBonus2Eff() override;

protected:
    // Once, when first shown: the sound clock and listeners, and the rings' endless drift.
    void Awake() override;
    // Every frame while shown: the zap.
    void Update() override;

private:
    engine::TimerHandle soundClock_;
};
