#pragma once

#include "bosses/Boss.h"
#include "bosses/BossProjectile.h"
#include "bosses/BossRegistry.h"
#include "core/Extensions.h"
#include "core/Pool.h"
#include "engine/math/Vector.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tween.h"
#include "player/Bullet.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// A shot of a fan: still and unseen until its delay is over, then it flies down its own axis a
// fixed distance each rendered frame (_speed is a distance per frame, times the time scale) while
// it grows to full size over a second. Gone when it leaves the field.
class BulletBoss2_1 : public Bullet, public BossProjectile {
public:
    static constexpr float kGrowSeconds = 1.0f;

    engine::Sequence sequence;

    void Init(engine::Vector3 position, float rotation, float delay);

protected:
    void Update() override;
    // Deactivation by any means (the field cleared, a boss death) ends its growth with it.
    void OnDisable() override;
};

// A single angled shot: as the fan shot, live at once, growing in 0.6 s.
class BulletBoss2_2 : public Bullet, public BossProjectile {
public:
    static constexpr float kGrowSeconds = 0.6f;

    void Init(engine::Vector3 position, float rotation);

protected:
    void Update() override;
    void OnDisable() override;
};

class BulletBoss2_3_1;

// A bomb: it sinks 2 units at _speed units per second, stops, bursts (its effect shown, its
// picture hidden), releases 3 to 6 spinning fragments half a second later and is gone a second
// after it stopped.
class BulletBoss2_3 : public Bullet, public BossProjectile {
public:
    static constexpr float kDrop = 2.0f;
    static constexpr float kReleaseSeconds = 0.5f;
    static constexpr float kGoneSeconds = 1.0f;
    // A fragment flies at 3 units a second or more (the boss file's shards) while it turns at most
    // 100 degrees in 4 s: an arc of a circle of radius 6.9 or more, which no field 8.4 wide holds
    // past a half turn, so its flight is at most pi/2 times the field's diagonal (9 s). A bomb is
    // used again only once it is gone (kBombLife after it was dropped), so its own pool serves at
    // most six releases of up to six at once, made with the bomb.
    static constexpr int kMostPerRelease = 6;
    static constexpr float kFragmentLife = 1.5708f * Extensions::kFieldDiagonal / 3.0f;
    static constexpr float kBombLife = kDrop / 2.6f + kGoneSeconds;
    static constexpr int kMostFragmentsOnField = Boss::MostInFlight(kMostPerRelease, kFragmentLife, kBombLife);

    engine::GameObject* eff = nullptr;
    engine::Sequence sequence;
    // Designer: the fragment templates, one chosen at random whenever a new fragment is made.
    std::vector<engine::Prefab> arrChild;
    int count = 3;
    // Fragments of every template mixed; made on demand from the template offered.
    Pool<BulletBoss2_3_1> poolBullet;
    engine::Vector3 target;

    void Init(engine::Vector3 position);

protected:
    // The bullet base's creation step first, then the fragment pool.
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Explode();
    void Release();
};

// A fragment of a bomb: it flies toward its aim in its own axes while it spins without end, so it
// curves. It soaks up the ship's shots that touch it.
class BulletBoss2_3_1 : public Bullet, public BossProjectile {
public:
    static constexpr float kSpinDegrees = 100.0f;

    engine::Vector3 _target;  // the unit direction of its flight, in its own axes

    void Init(engine::Vector3 position, engine::Vector3 target);

protected:
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider& other) override;
};

// The boss of kind boss2. It idles, glides to random places and attacks with its two hands (fans
// of growing shots, or single angled shots, by a designer switch) and with bombs from its body
// that burst into spinning fragments.
class Boss2 : public Boss {
public:
    // What each attack can have in flight at once, its animations played back to back (the claws
    // every 1.5 s, the bomb every 1.3 s), made with the boss. A fan is three waves of three shots
    // from each hand, the last wave 0.3 s late, at 0.075 a frame (the boss file's); a single shot
    // flies at 0.11 a frame; both are gone once out of the field. A bomb lives BulletBoss2_3's
    // kBombLife.
    static constexpr int kFanShotsPerClaws = 2 * 9;
    static constexpr float kFanLife = 0.3f + Extensions::kFieldDiagonal / (0.075f * kFramesPerSecond);
    static constexpr float kSingleLife = Extensions::kFieldDiagonal / (0.11f * kFramesPerSecond);
    static constexpr float kClawsApart = 1.5f;
    static constexpr float kBombsApart = 1.3f;
    static constexpr int kMostFanShotsOnField = MostInFlight(kFanShotsPerClaws, kFanLife, kClawsApart);
    static constexpr int kMostSingleShotsOnField = MostInFlight(2, kSingleLife, kClawsApart);
    static constexpr int kMostBombsOnField = MostInFlight(1, BulletBoss2_3::kBombLife, kBombsApart);

    std::string STATE_IDLE, STATE_MOVE, STATE_ATTACK1, STATE_ATTACK2;
    std::string EVENT_START_ATTACK1_0, EVENT_START_ATTACK1_1, EVENT_START_ATTACK2;
    engine::Transform* trnHandLeft = nullptr;
    engine::Transform* trnHandRight = nullptr;
    engine::Transform* trnBody = nullptr;
    bool typeAttack1 = true;
    Pool<BulletBoss2_1> poolBullet1;
    Pool<BulletBoss2_2> poolBullet2;
    Pool<BulletBoss2_3> poolBullet3;
    engine::Prefab bullet1, bullet2, bullet3;

    static BossKindSetup Prepare(BossFile& file);

    void Init(DataInfoBoss info, std::function<void()> action) override;
    void EventAttackCallback(const std::string& name);

    void Attack1(bool left);
    void Attack2(bool left);
    void Attack3();
    void SetIdle();
    void SetRandomState();
    void SetAttack();
    void SetMove();

protected:
    void Awake() override;
};
