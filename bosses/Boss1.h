#pragma once

#include "bosses/Boss.h"
#include "bosses/BossProjectile.h"
#include "bosses/BossRegistry.h"
#include "core/Pool.h"
#include "engine/math/Vector.h"
#include "engine/scene/Prefab.h"
#include "player/Bullet.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

// The falling shot of Boss 1's rain: it hangs above the top edge until its delay is over, then
// falls straight down its own axis at _speed units per second and is gone below y -10.
class BulletBoss1 : public Bullet, public BossProjectile {
public:
    static constexpr float kBottom = -10.0f;

    // Placed at `position`, still until `delay` seconds have passed.
    void Init(engine::Vector3 position, float delay);

protected:
    void Update() override;

private:
    // The delay belongs to the start that set it: a shot cleared and started again while it was
    // still hanging keeps only its new delay.
    float wait_ = 0.0f;
    bool waiting_ = false;
};

// The boss of kind boss1. It idles, wanders over the upper field and attacks: a rain of shots
// from above the screen or a drop of ordinary enemies, or a shield phase in which hits only ring
// off. Its attacks fire on the events of its attack animations.
class Boss1 : public Boss {
public:
    static constexpr float kShieldDrop = 1.75f;
    // A drop is 7 to 11 of one kind; the next may come before the last is gone.
    static constexpr int kMostDroppedOnField = 22;
    // A rain is 15 to 20 shots, each hanging up to kMostRainDelay s and then falling 18 units (at
    // 5.5 a second in the boss file: 5.3 s in all); rains come at least the rain's 1.6 s
    // animation apart (2.6 s in the boss's own order, which puts an idle between), so at most
    // four are on the field at once. The pool holds that many from the start.
    static constexpr int kFewestPerRain = 15;
    static constexpr int kMostPerRain = 20;
    static constexpr float kMostRainDelay = 2.0f;
    static constexpr float kRainLife = kMostRainDelay + 18.0f / 5.5f;
    static constexpr float kRainsApart = 1.6f;
    static constexpr int kMostRainOnField = MostInFlight(kMostPerRain, kRainLife, kRainsApart);

    std::string STATE_IDLE, STATE_MOVE, STATE_ATTACK1, STATE_ATTACK2;
    std::string EVENT_START_ATTACK, EVENT_END_ATTACK;
    bool isShield = false;
    engine::GameObject* effectAttack = nullptr;
    engine::Prefab bulletBoss1;
    Pool<BulletBoss1> poolBullet1;
    std::vector<int> arrEnemies;
    engine::Vector3 defaultCenter;
    // The bubble shown while the shield is up (the template's look).
    engine::GameObject* effectShield = nullptr;

    static BossKindSetup Prepare(BossFile& file);

    using Boss::OnHit;
    void OnHit(float damage) override;
    void Init(DataInfoBoss info, std::function<void()> action) override;
    bool Shielded() const override { return isShield; }
    void EventAttackCallback(const std::string& name);

    void SetIdle();
    void SetMove();
    void SetAttack();
    void AttackRain();

protected:
    // When created: the shot pool, the event handler, the rain's effect hidden.
    void Awake() override;

private:
    void ShieldUp(bool up);
};
