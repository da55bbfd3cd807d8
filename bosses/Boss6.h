#pragma once

#include "bosses/Boss.h"
#include "bosses/BossProjectile.h"
#include "bosses/BossRegistry.h"
#include "core/Pool.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/timer/TimerManager.h"
#include "engine/tween/Tween.h"
#include "player/Bullet.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class BoneLink;
class BoxCollider2D;
class GameObject;
class LineRenderer;
class Transform;
}  // namespace engine

class BossTell;

// Boss 6's aimed shot: it leaves the muzzle along the line to the ship and flies straight at
// _speed units per second until it is below y -10 (or, aimed up or aside, far out of the field).
class BulletBoss6_1 : public Bullet, public BossProjectile {
public:
    static constexpr float kBottom = -10.0f;
    static constexpr float kFar = 10.0f;

    void Init(engine::Transform& gun);

protected:
    void Update() override;
};

// The laser flash: a beam 14 long along its own negative x axis, 0.6 wide, shown for 0.2 s.
class BulletBoss6_2 : public engine::Component, public BossProjectile {
public:
    static constexpr float kLength = 14.0f;
    static constexpr float kWidth = 0.6f;
    static constexpr float kSeconds = 0.2f;

    engine::LineRenderer* lineRenderer = nullptr;
    engine::LineRenderer* glowRenderer = nullptr;
    engine::BoxCollider2D* coll2D = nullptr;
    float sizeLine = kLength;
    bool isAttack = false;
    bool isInit = false;

    void Init(std::function<void()> callback);
    void Hide();

protected:
    void Awake() override;
    // While attacking: the beam and its collider sized to its length; its end.
    void Update() override;

private:
    std::function<void()> callback_;
    float age_ = 0.0f;
};

// The boss of kind boss6. It idles and wanders like Boss 1. Its first attack turns a gun on a
// bone of its skeleton toward the ship and fires either one aimed shot or, after a charge, a short
// laser flash; its second drops a band of ordinary enemies while it holds a silent shield.
class Boss6 : public Boss {
public:
    static constexpr float kAimSeconds = 1.0f;
    // Aimed shots in flight at once, aims back to back (one every 1.4 s): each flies at 7.5 a
    // second (the boss file's) and is gone once 10 beyond the field's middle, at most 28.3 units
    // on; made with the boss.
    static constexpr float kAimsApart = 1.4f;
    static constexpr float kShotLife = 28.3f / 7.5f;
    static constexpr int kMostShotsOnField = MostInFlight(1, kShotLife, kAimsApart);
    static constexpr float kChargeSeconds = 1.0f;
    static constexpr float kRecoilSeconds = 0.1f;
    // A drop is 7 to 11 of one kind; the next may come before the last is gone.
    static constexpr int kMostDroppedOnField = 22;
    static constexpr float kIdleAfterShot = 1.0f;
    static constexpr float kIdleAfterLaser = 0.3f;

    std::string STATE_IDLE, STATE_MOVE, STATE_ATTACK1, STATE_ATTACK2;
    std::string EVENT_START_ATTACK, EVENT_END_ATTACK;
    bool isShield = false;
    engine::Transform* trnGun = nullptr;
    engine::BoneLink* trnGunRoot = nullptr;
    engine::Prefab bullet1;
    Pool<BulletBoss6_1> poolBullet1;
    BulletBoss6_2* bullet2 = nullptr;
    int typeAttack1 = 0;
    std::vector<int> arrEnemies;
    engine::GameObject* effectBullet2 = nullptr;
    engine::Transform* trnT = nullptr;
    engine::Tween tweenerRotation;
    // The template's look: the shield's bubble, and the line flashed along the laser's path
    // while it charges.
    engine::GameObject* effectShield = nullptr;
    BossTell* laserTell = nullptr;

    static BossKindSetup Prepare(BossFile& file);

    using Boss::OnHit;
    void OnHit(float damage) override;
    void Init(DataInfoBoss info, std::function<void()> action) override;
    bool Shielded() const override { return isShield; }
    void EventAttackCallback(const std::string& name);

    void SetIdle();
    void SetMove();
    void SetAttack();
    void StateAttack1();
    void StateAttack2();
    // The two ways of the first attack, as its event picks them.
    void AimedShot();
    void AimLaser();

protected:
    void Awake() override;
    // A boss that dies or leaves mid-attack takes the attack's steps with it.
    void OnDisable() override;

private:
    void LaserShot();
    void Drop();
    void ShieldUp(bool up);
    // The steps an attack schedules on the run's clock, dropped by a new fight or a death: an
    // idle from the last fight would otherwise stop the next fight's entry half-way in. At most
    // two are pending at once; the slots are reused in turn.
    void Later(float seconds, std::function<void()> step);
    void DropSteps();

    std::array<engine::TimerHandle, 4> steps_{};
    // The gun's recoil after a laser.
    engine::Tween recoil_;
    size_t nextStep_ = 0;
};
