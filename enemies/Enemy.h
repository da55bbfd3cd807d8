#pragma once

#include "core/Enums.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "level/DataMap.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Collider;
class GameObject;
class SkeletonAnimation;
class Transform;
}  // namespace engine

class BulletManager;
class BulletPet2Effect;
class Enemy;
class Enemy1Attack;
class EnemyEffectDie;
class HealthBar;
class HitFlash;

// What the enemy and boss bases ask of parts of the game that are built later. Each hook is
// installed by the owner named beside it when that owner is created; an empty hook is skipped,
// so the bases run on a field where the owner does not exist yet, and tests can watch each call.
struct PlayFieldHooks {
    // The bullet base (Bullet): when `other` carries a Bullet, call its OnHit(target) and return
    // its _damage; otherwise return nothing, and the contact is ignored.
    static inline std::function<std::optional<float>(engine::GameObject& other,
                                                     engine::Transform* target)>
        bulletHit;
    // The enemy spawner (EnemyManager): a burst taken from poolEnemyDie.
    static inline std::function<EnemyEffectDie*()> poolEnemyDie;
    // The enemy spawner: kind 1's explosion, taken from poolEnemy1Attack.
    static inline std::function<Enemy1Attack*()> poolEnemy1Attack;
    // The enemy spawner: an inactive enemy of kind 2 (Enemy14Pool) or of kind 1 (Enemy23Pool),
    // for the kinds that launch them.
    static inline std::function<Enemy*()> Enemy14Pool;
    static inline std::function<Enemy*()> Enemy23Pool;
    // The enemy spawner: the bullet manager that kind 4, 5, 6 or 8 shares with its own kind.
    static inline std::function<BulletManager*(TypeEnemy kind)> BulletEnemyManager;
    // The play screen (GamePlayManager): InitItem(id, pos) drops the pickup of that TypeBonus.
    static inline std::function<void(int id, engine::Vector3 pos)> InitItem;
    // The play screen: a coin from poolCoinManager started with Coin.Init(pos).
    static inline std::function<void(engine::Vector2 pos)> coinInit;
    // The play screen: a pop-up from poolScoreManager started with Score.Init(pos, points).
    static inline std::function<void(engine::Vector2 pos, int points)> scoreInit;
    // The play screen's wave director: loadMap._dataMap.GetHealthEnemy(kind). Required by the
    // start of a launched minion, which has no other source for its health.
    static inline std::function<int(TypeEnemy kind)> GetHealthEnemy;
    // The wave director (LoadMap): EffectBossDie(pos).
    static inline std::function<void(engine::Vector3 pos)> EffectBossDie;
    // The play screen: a coin from poolCoinManager started with Coin.Init1(pos).
    static inline std::function<void(engine::Vector2 pos)> coinInit1;
    // The play screen: an ice effect from poolBulletPet2, for the second pet's freezing shot.
    static inline std::function<BulletPet2Effect*()> poolBulletPet2;
    // The play screen: makes its pools hold the rewards of `kills` enemies dying at once with
    // `coins` coins between them, at most `most` new objects in this call; returns how many it
    // made (0: ready).
    static inline std::function<int(int kills, int coins, int most)> MakeKillRewardsReady;

    static void Clear() {
        bulletHit = {};
        poolEnemyDie = {};
        poolEnemy1Attack = {};
        Enemy14Pool = {};
        Enemy23Pool = {};
        BulletEnemyManager = {};
        InitItem = {};
        coinInit = {};
        scoreInit = {};
        GetHealthEnemy = {};
        EffectBossDie = {};
        coinInit1 = {};
        poolBulletPet2 = {};
        MakeKillRewardsReady = {};
    }
};

// Base of the 26 enemy kinds. Enemies are pooled, never destroyed: four starts bring one onto the
// field, SetDie (or the hide signal) sends it back. Its skeleton drives it: ChangeStage plays an
// animation and arms a step that runs when the animation playing before it has ended.
class Enemy : public engine::Component {
public:
    struct Settings {
        engine::SkeletonAnimation* skeAni = nullptr;
        TypeEnemy Type = TypeEnemy::enemy1;
        DataInfoEnemy DataInfo;
        int Health = 0;
    };

    // The live-enemy count the wave director waits on. It belongs to the director (LoadMap),
    // which resets it at every level start and may alias it as its own class-wide field; it is
    // kept here until the director exists because every start and death of an enemy moves it.
    static inline int countEnemies = 0;

    static constexpr int kKillScore = 10;
    // Coins a kill drops: one, or up to this many for a mini-boss.
    static constexpr int kMiniBossCoins = 14;
    static constexpr float kCoinSpread = 0.4f;

    Settings _settings;
    float _health = 0.0f;
    int _countLoop = 0;
    std::function<void()> _callback;
    std::function<void(const std::string&)> _event;
    bool _movePath = false;
    int _idItem = -1;
    engine::Color color;
    bool _isPause = false;
    engine::Transform* trnCenter = nullptr;
    bool isMoveDown = false;
    bool isMiniBoss = false;
    bool isAttack = false;
    ::HealthBar* HealthBar = nullptr;
    // The body's flash on every hit that does not kill; none on a bare body.
    ::HitFlash* hitFlash = nullptr;
    // The death burst's size at scale 1; it grows with the enemy's scale.
    float burstSize = 1.0f;

    // Death without rewards: also the exit at a path's end, at the bottom of a falling row, and
    // kind 1's self-destruction.
    virtual void SetDie();
    // Start for a path wave (true) or a free wave (false). Kinds call this first.
    virtual void Init(bool movePath);
    // Start for a falling row of five: dx 0 to 4 from left to right, speed in units per second.
    virtual void InitMoveDowm(int dx, float speed);
    // Reset; kinds also play their idle animation.
    virtual void Default(bool moveDown);

    // Start for a minion launched by a boss or another enemy. Kinds that override Init(bool)
    // bring this overload back with `using Enemy::Init;`.
    void Init(engine::Vector3 pos);
    void SetMiniBoss();
    // Plays `animation` on track 0 and arms `onEnd` for the end of the entry it replaces.
    void ChangeStage(const std::string& animation, bool isLoop, std::function<void()> onEnd);
    // Looping; `onEnd` lets countLoop end notifications pass first.
    void ChangeStage(const std::string& animation, int countLoop, std::function<void()> onEnd);
    void OnHit(float damage);
    void MoveTarget();
    void SetPause(bool isPause);

protected:
    // When a life on the field ends: SetDie, or the hide signal taking the enemy off the field.
    // Kinds cancel what they had scheduled, so nothing of a dead enemy acts in its next life.
    virtual void OnLifeEnd() {}
    // Listens to the clear-field signal. Kinds that have a creation step of their own call this
    // one first.
    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider& other) override;
    void OnCollisionEnter2D(engine::Collider& other) override;

private:
    void OnContact(engine::Collider& other);
    void OnHide();
    void OnEnd();
    void OnEvent(const std::string& name);
    void ShowHealth();
    void Activate();
};
