#pragma once

#include "bosses/Boss.h"
#include "bosses/Boss2.h"
#include "bosses/BossProjectile.h"
#include "bosses/BossRegistry.h"
#include "core/Extensions.h"
#include "core/Pool.h"
#include "engine/math/Vector.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tween.h"
#include "player/Bullet.h"

#include <array>
#include <functional>
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Boss 4's fan shot: in every way Boss 2's.
class BulletBoss4_1 : public BulletBoss2_1 {};

// A shell flung from a side gun: it flies 10 units a second down its own axis while it turns
// through a half turn in 0.5 s (outward, away from the body), flies on straight for 0.5 s, then
// bursts: its step gets the place, its effect shows, and it is gone a second later.
class BulletBoss4_3 : public Bullet, public BossProjectile {
public:
    static constexpr float kSpeed = 10.0f;
    static constexpr float kTurnSeconds = 0.5f;
    static constexpr float kStraightSeconds = 0.5f;
    static constexpr float kGoneSeconds = 1.0f;
    static constexpr const char* kLeftGun = "GunLeft";

    engine::GameObject* eff = nullptr;

    void Init(engine::Transform& gun, std::function<void(engine::Vector3)> callback);

protected:
    void Update() override;
    void OnDisable() override;

private:
    engine::Sequence sequence_;
    std::function<void(engine::Vector3)> callback_;
};

// A fragment of a shell: it curves through a random point to where the ship was when it was
// made, in 3 s, then flies on past that place at 2 units a second until it leaves the field.
class BulletBoss4_3_1 : public Bullet, public BossProjectile {
public:
    static constexpr float kPathSeconds = 3.0f;
    static constexpr float kOnwardSpeed = 2.0f;

    void Init(engine::Vector3 position);

protected:
    void Update() override;
    void OnDisable() override;
};

// The boss of kind boss4. It stays where it entered and loops random animations: its first
// attack sprays fans of three growing shots from its centre gun, its second flings two shells from
// its side guns that burst into fragments curving toward where the ship was.
class Boss4 : public Boss {
public:
    static constexpr int kFragmentsPerShell = 3;
    // What each attack can have in flight at once, its animations played back to back (the
    // volley every 1.0 s, the mortar every 1.4 s), made with the boss. A volley is three waves of
    // three fan shots, the last 0.4 s late, at 0.07 a frame (the boss file's), gone once out of the
    // field; a mortar flings two shells, each bursting 1 s later and gone a second after; each
    // shell's fragments curve for 3 s and fly on at 2 a second until they leave the field.
    static constexpr float kVolleysApart = 1.0f;
    static constexpr float kMortarsApart = 1.4f;
    static constexpr float kFanLife = 0.4f + Extensions::kFieldDiagonal / (0.07f * kFramesPerSecond);
    static constexpr float kShellLife = BulletBoss4_3::kTurnSeconds + BulletBoss4_3::kStraightSeconds +
                                        BulletBoss4_3::kGoneSeconds;
    static constexpr float kFragmentLife = BulletBoss4_3::kTurnSeconds + BulletBoss4_3::kStraightSeconds +
                                           BulletBoss4_3_1::kPathSeconds +
                                           Extensions::kFieldDiagonal / BulletBoss4_3_1::kOnwardSpeed;
    static constexpr int kMostFanShotsOnField = MostInFlight(9, kFanLife, kVolleysApart);
    static constexpr int kMostShellsOnField = MostInFlight(2, kShellLife, kMortarsApart);
    static constexpr int kMostFragmentsOnField = MostInFlight(2 * kFragmentsPerShell, kFragmentLife, kMortarsApart);

    std::string STATE_IDLE, STATE_MOVE, STATE_ATTACK1, STATE_ATTACK2;
    std::string EVENT_START_ATTACK;
    engine::Transform* trnGunLeft = nullptr;
    engine::Transform* trnGunRight = nullptr;
    engine::Transform* trnGunCenter = nullptr;
    Pool<BulletBoss4_1> poolBullet1;
    Pool<BulletBoss4_3> poolBullet3;
    Pool<BulletBoss4_3_1> poolBullet3_1;
    engine::Prefab bullet1, bullet3, bullet3_1;
    std::array<std::string, 4> states;

    static BossKindSetup Prepare(BossFile& file);

    void Init(DataInfoBoss info, std::function<void()> action) override;
    void EventAttackCallback(const std::string& name);
    void NextState(const std::string& animation);

    void Attack1();
    void Attack4();
    void Attack4_1(engine::Vector3 position);

protected:
    void Awake() override;
};
