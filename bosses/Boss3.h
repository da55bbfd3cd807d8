#pragma once

#include "bosses/Boss.h"
#include "bosses/BossFile.h"
#include "bosses/BossProjectile.h"
#include "bosses/BossRegistry.h"
#include "core/Pool.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tween.h"
#include "player/Bullet.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class BoxCollider2D;
class GameObject;
class LineRenderer;
class ParticleBurst;
class Transform;
}  // namespace engine

class BossTell;

// An orb thrown from a hand: it glides to its target in 0.7 s, glows there, and half a second
// after arriving calls its arrival step (the boss opens a laser cross there); it is gone a second
// after arriving. Its picture spins all the while. While it glows, the two lines of the cross to
// come flash across the field.
class BulletBoss3_1 : public Bullet, public BossProjectile {
public:
    static constexpr float kFlightSeconds = 0.7f;
    static constexpr float kOpenSeconds = 0.5f;
    static constexpr float kGoneSeconds = 1.0f;
    static constexpr float kSpinPerSecond = 90.0f;

    engine::GameObject* eff = nullptr;
    engine::Vector3 target;
    // The template's look: the cross's two lines flashed while the orb glows.
    std::array<BossTell*, 2> tells{};
    float tellLength = 14.0f;

    void Init(engine::Vector3 position, engine::Vector3 target, std::function<void(engine::Vector3)> callback);

protected:
    // Replaces the bullet base's creation step: the clear-field signal stops the orb's tweens
    // (its arrival steps with them) and takes it off the field.
    void Awake() override;
    // Before its first frame: the endless spin of its picture.
    void Start() override;
    // It moves by tween only; the step only measures it.
    void Update() override;
    // Whatever takes it off the field (a super's blast, the clearing) takes its flight and its
    // arrival steps with it: no cross opens, no line flashes, for an orb that is gone.
    void OnDisable() override;

private:
    std::function<void(engine::Vector3)> callback_;
};

// A laser cross: two beams through a point, each along its own local y axis, growing to 14 each
// way over a second; it hurts from its start, is shown for 3 s, then fades out over a second while
// it still hurts, and goes back to its pool once it is harmless.
class BulletBoss3_2 : public engine::Component, public BossProjectile {
public:
    static constexpr float kFullSize = 14.0f;
    static constexpr float kGrowSeconds = 1.0f;
    static constexpr float kShownSeconds = 3.0f;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kWidth = 0.3f;

    std::vector<engine::LineRenderer*> lineRenders;
    std::vector<engine::BoxCollider2D*> collider2Ds;
    // The coloured glow drawn around each beam (the template's look).
    std::vector<engine::LineRenderer*> glowRenders;
    engine::Color glowColor;
    float sizeLine = 0.5f;
    float startSize = 0.5f;  // the template's value, where every cross starts growing
    bool isAttack = false;
    bool isInit = false;

    void Init(engine::Vector3 position);
    // How visible the beams are now: 1 while shown, falling to 0 over the fade.
    float alpha() const { return alpha_; }

protected:
    void Awake() override;
    // While attacking: beams and colliders sized to the current length.
    void Update() override;

private:
    void SetAlpha(float alpha);

    engine::Sequence timeline_;
    float alpha_ = 1.0f;
};

// The ray: a 12-long beam along its own negative x axis, drawn two frames after it starts and
// gone 0.3 s after; when it touches the ship it is drawn to end 1 short of it.
class BulletBoss3_3 : public engine::Component, public BossProjectile {
public:
    static constexpr float kLength = 12.0f;
    static constexpr float kSeconds = 0.3f;
    static constexpr int kDrawnAfterFrames = 2;

    engine::LineRenderer* lineRender = nullptr;
    engine::LineRenderer* glowRender = nullptr;
    engine::ParticleBurst* eff = nullptr;
    float sizeLine = kLength;

    void Init();

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider& other) override;

private:
    void LayOut();

    float age_ = 0.0f;
    int frames_ = 0;
    bool drawn_ = false;
};

// The boss of kind boss3. It stays where it entered and plays one animation after another, picked
// at random: in its first attack its hands throw orbs to points in the lower field, each opening a
// laser cross where it lands; in its second it fires a short ray that stops at the ship.
class Boss3 : public Boss {
public:
    // What the throws can have in flight at once, thrown back to back (every 1.6 s), made with the
    // boss: two orbs a throw, each gone 1.7 s after it left the hand; two crosses a throw, each
    // opened 1.2 s after its throw and harmless 5 s later (grown, shown, faded).
    static constexpr float kThrowsApart = 1.6f;
    static constexpr float kOrbLife = BulletBoss3_1::kFlightSeconds + BulletBoss3_1::kGoneSeconds;
    static constexpr float kCrossLife = BulletBoss3_2::kGrowSeconds + BulletBoss3_2::kShownSeconds +
                                        BulletBoss3_2::kFadeSeconds;
    static constexpr int kMostOrbsOnField = MostInFlight(2, kOrbLife, kThrowsApart);
    static constexpr int kMostCrossesOnField = MostInFlight(2, kCrossLife, kThrowsApart);

    // Redraws of a right-hand target that lands too close to the left one, before the last draw
    // is taken as it is (only a field with no room at all would need more).
    static constexpr int kMaxRedraws = 64;

    std::string STATE_IDLE, STATE_MOVE, STATE_ATTACK1, STATE_ATTACK2;
    std::string EVENT_START_ATTACK, EVENT_START_ATTACK1;
    engine::Transform* trnHandLeft = nullptr;
    engine::Transform* trnHandRight = nullptr;
    engine::Vector3 target1, target2;
    Pool<BulletBoss3_1> poolBullet1;
    Pool<BulletBoss3_2> poolBullet2;
    engine::Prefab bullet1, bullet2;
    BulletBoss3_3* bullet3 = nullptr;

    static BossKindSetup Prepare(BossFile& file);

    void Init(DataInfoBoss info, std::function<void()> action) override;
    void EventAttackCallback(const std::string& name);
    // Plays `animation` once, or a random pick when it is empty, then the next.
    void NextState(const std::string& animation);

    void Attack1(bool left);
    void Attack2(engine::Vector3 position);
    void Attack4();

protected:
    void Awake() override;
};
