#pragma once

#include "bosses/Boss.h"
#include "bosses/BossProjectile.h"
#include "bosses/BossRegistry.h"
#include "core/Extensions.h"
#include "core/Pool.h"
#include "engine/math/Vector.h"
#include "engine/scene/Prefab.h"
#include "engine/timer/TimerManager.h"
#include "player/Bullet.h"

#include <functional>
#include <string>

namespace engine {
class Transform;
}

class BossTell;

// The mouth shot: it swells from 0.2 x 0.4 to full size over 2 s as it falls straight down its
// own axis at _speed; gone below y -10.
class BulletBoss7_1 : public Bullet, public BossProjectile {
public:
    static constexpr float kBottom = -10.0f;
    static constexpr float kGrowSeconds = 2.0f;

    void Init(engine::Transform& gun);

protected:
    void Update() override;
    void OnDisable() override;
};

// A gun shot: its picture turned to a random angle, it falls straight down at _speed; gone below
// y -10.
class BulletBoss7_2 : public Bullet, public BossProjectile {
public:
    static constexpr float kBottom = -10.0f;

    void Init(engine::Transform& gun);

protected:
    void Update() override;
};

// The boss of kind boss7. Between idles it charges at the ship and back, sweeps from side to side
// while its guns fire, or darts about spraying swelling shots from its mouth.
class Boss7 : public Boss {
public:
    static constexpr float kChargeSeconds = 0.5f;
    // What each attack can have in flight at once, made with the boss: the spray fires a mouth
    // shot every 0.5 s, falling at 3.6 a second (the boss file's), the sweep two gun shots every
    // 0.45 s at 6 a second; each falls at most from the field's top to y -10.
    static constexpr float kFall = Extensions::kFieldHalfHeight - BulletBoss7_1::kBottom;
    static constexpr int kMostMouthShotsOnField = MostInFlight(1, kFall / 3.6f, 0.5f);
    static constexpr int kMostGunShotsOnField = MostInFlight(2, kFall / 6.0f, 0.45f);
    static constexpr float kReturnSeconds = 0.3f;
    static constexpr float kAttackSeconds = 3.0f;

    std::string STATE_IDLE, STATE_ATTACK2, STATE_ATTACK1_1, STATE_ATTACK1_2, STATE_ATTACK1_3;
    std::string EVENT_START_ATTACK;
    engine::Transform* trnMouth = nullptr;
    engine::Transform* trnGun1 = nullptr;
    engine::Transform* trnGun2 = nullptr;
    engine::Prefab bullet1, bullet2;
    Pool<BulletBoss7_1> poolBullet1;
    Pool<BulletBoss7_2> poolBullet2;
    engine::Vector3 position;
    // The template's look: the line flashed along the charge while it is under way.
    BossTell* chargeTell = nullptr;
    float chargeTellWidth = 1.0f;

    static BossKindSetup Prepare(BossFile& file);

    void Init(DataInfoBoss info, std::function<void()> action) override;
    void EventAttackCallback(const std::string& name);

    void SetIdle();
    void SetAttack();
    // The charge, the sweep, the hover and the spray, as the cycle or a caller starts them.
    void StateAttack1();
    void StateAttack2();
    void StateAttack3();
    void StateAttack4();

protected:
    void Awake() override;
    // A boss that dies or leaves mid-attack takes the attack's end with it: the end of a spray
    // from its last fight would otherwise stop the next fight's entry half-way in from the side.
    void OnDisable() override;

private:
    void Dart();
    void EndAttackAfter(float seconds);

    engine::TimerHandle attackEnd_;
};
