#pragma once

#include "core/Enums.h"
#include "core/Extensions.h"
#include "core/Pool.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/timer/TimerManager.h"
#include "player/BulletBonus1.h"
#include "player/BulletBonus2.h"
#include "player/BulletBonus3.h"
#include "player/BulletBonus4.h"
#include "player/BulletBonus5.h"

#include <algorithm>
#include <array>

namespace engine {
class AudioClip;
class SkeletonAnimation;
}  // namespace engine

class PlayerController;

// The bonus-weapon launcher on the ship. A Bullet1 to Bullet5 pickup takes over the ship's fire
// for 15 s: the main gun falls silent, a wing in the flying character's colour spreads behind the
// ship, and the bonus fires on its own clock until the time is up; then the wing folds and the
// main gun fires again.
//
//   Bullet1 every 0.1 s  a fan of 3 to 8 shots, one more each time, then 3 again
//   Bullet2 every 0.2 s  a crossing triple, the middle shot with a lightning aura
//   Bullet3 every 0.06 s 2 or 3 snaking shots
//   Bullet4 every 0.3 s  a bomb that stops ahead and bursts into a ring
//   Bullet5              a wave as wide as the field that sweeps up it again and again
//
// A new pickup while one runs switches to the new kind at once and gives it the full 15 s. The
// clear-field signal ends a running bonus and gives the main gun back.
//
// Lifetime: a child of the ship for the scene's life; its four clocks run from its creation.
class AttackBulletBonus : public engine::Component {
public:
    static constexpr float kSeconds = 15.0f;
    static constexpr float kPeriods[] = {0.1f, 0.2f, 0.06f, 0.3f};
    static constexpr int kMinFan = 3;
    static constexpr int kMaxFan = 8;
    static constexpr float kFanDegrees = 80.0f;
    static constexpr float kMinSnakeX = -0.2f;
    static constexpr float kMaxSnakeX = 0.2f;
    static constexpr float kMinSnakeY = 0.7f;
    static constexpr float kMaxSnakeY = 1.0f;
    static constexpr engine::Vector3 kAhead{0.0f, 0.5f, 0.0f};

    // What each kind can have in flight at once, made with the launcher so that no bonus makes
    // anything: a shot fired at most at the field's bottom edge, volleys on the kind's clock.
    // Spread: fans of 3 to 8 in turn, each shot leaving up to BulletBonus1::kMaxDelay late, at
    // most 40 degrees off the vertical, gone above Bullet::kTop. Thunder: three a volley, at most
    // 12 degrees off. Snakes: 2 or 3 a volley, each on an arc of a circle too wide for the field
    // (turning at most 8 degrees a unit flown: radius 7.2 or more), so it is gone within a half
    // turn, at most pi/2 times the field's diagonal, at 16 a second or more. Bombs: one a volley,
    // gone after their life and fade. The climbs' speeds are the tuning file's, read from the
    // shots made.
    static constexpr float kLowestShot = -Extensions::kFieldHalfHeight;
    static constexpr float kSnakeLife = 1.5708f * Extensions::kFieldDiagonal / BulletBonus3::kMinSpeed;
    static constexpr float kBombLife = BulletBonus4::kLifeSeconds + BulletBonus4::kFadeSeconds;
    // The shots of `volleys` fans in a row, whichever fan they start from.
    static constexpr int MostInFans(int volleys) {
        int most = 0;
        for (int first = kMinFan; first <= kMaxFan; ++first) {
            int shots = 0;
            for (int v = 0, n = first; v < volleys; ++v, n = n + 1 > kMaxFan ? kMinFan : n + 1) shots += n;
            most = std::max(most, shots);
        }
        return most;
    }
    // Volleys fired `period` apart within a shot's `life`.
    static constexpr int VolleysIn(float life, float period) { return static_cast<int>(life / period) + 1; }

    // Designer: the projectiles.
    engine::Prefab bullet1, bullet2, bullet3, bullet4, bullet5;
    Pool<BulletBonus1> poolBullet1;
    Pool<BulletBonus2> poolBullet2;
    Pool<BulletBonus3> poolBullet3;
    Pool<BulletBonus4> poolBullet4;
    Pool<BulletBonus5> poolBullet5;
    // A bonus is running, and which.
    bool attack = false;
    TypeBonus typeBonus = TypeBonus::Bullet1;
    float timeEnable = 0.0f;
    engine::SkeletonAnimation* SkeAniWing = nullptr;
    // The size of the next fan.
    int CountBullet1 = kMinFan;
    // The cues of the kinds the sound manager has none for (designer).
    const engine::AudioClip* cue3 = nullptr;
    const engine::AudioClip* cue4 = nullptr;
    // The ship whose character's wing colour tints the wing and whose main gun comes back.
    PlayerController* ship = nullptr;

    ~AttackBulletBonus() override;

    void Init(TypeBonus t);
    void SetBullet1();
    void SetBullet2();
    void SetBullet3();
    void SetBullet4();
    // Starts the sweeping wave unless one sweeps already.
    void SetBullet5();
    // Seconds until the running bonus ends; 0 when none runs.
    float timeLeft() const;

protected:
    // Once, when created: the pools, the four clocks, the clear-field listener; the wing folds.
    void Awake() override;

private:
    // A shot may go: a bonus of this kind runs, and the ship is on the field.
    bool Firing(TypeBonus kind) const;
    void End();
    void StopWave();
    void ShowWing(bool show);
    // Each kind's shots in flight at once, with the timers and tweens they start.
    void MakeShotsReady();

    std::array<engine::TimerHandle, 4> clocks_;
    engine::TimerHandle end_;
    double endsAt_ = 0.0;
};
