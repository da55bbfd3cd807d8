/*
 * Runs a boss whose skeleton keeps its cycle going: each state plays an animation, and the step
 * armed with it picks the next state, mostly by a random draw. The attacks start from events
 * inside the attack animations and bring a rain of shots, a drop of enemies or the shield. Prepare
 * reads the boss file and returns the function that builds the boss; Init begins each fight.
 */
#include "bosses/Boss1.h"

#include "bosses/BossFile.h"
#include "core/SoundManager.h"
#include "enemies/Enemy.h"
#include "engine/Engine.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TweenManager.h"
#include "level/EnemyManager.h"

void BulletBoss1::Init(engine::Vector3 position, float delay) {
    _isEnable = false;
    gameObject().SetActive(true);
    transform().SetPosition(position);
    ResetMotion();
    wait_ = delay;
    waiting_ = true;
}

void BulletBoss1::Update() {
    const float dt = engine().time().deltaTime();
    Measure(transform().position(), dt);
    if (_isEnable) {
        transform().Translate({0.0f, -dt * _speed, 0.0f});
    } else if (waiting_) {
        // Counted after the motion step, as a timer would fire after it: the shot first moves in
        // the frame after its delay is over.
        wait_ -= dt;
        // A delay of 0 still costs a frame: the first Update only enables the shot, the second
        // moves it.
        if (wait_ <= 0.0f) {
            waiting_ = false;
            _isEnable = true;
        }
    }
    if (transform().position().y < kBottom) gameObject().SetActive(false);
}

BossKindSetup Boss1::Prepare(BossFile& file) {
    struct Names {
        std::string idle, move, attack1, attack2, start, end;
    } names{file.Animation("STATE_IDLE"),   file.Animation("STATE_MOVE"),
            file.Animation("STATE_ATTACK1"), file.Animation("STATE_ATTACK2"),
            file.Event("EVENT_START_ATTACK"), file.Event("EVENT_END_ATTACK")};
    std::vector<int> enemies = file.EnemyKinds("arrEnemies", /*levelHealth=*/true, kMostDroppedOnField);
    file.RequireEffect("effectAttack");
    file.RequireEffect("effectShield");
    engine::Prefab shot = BossShots::Template<BulletBoss1>(file.Shot("bulletBoss1"));
    // Holds copies, not the file, so it does not need the file when it runs. Awake reads
    // bulletBoss1 and effectAttack, so it must come after these assignments.
    return [names, enemies, shot](BossParts& parts) -> Boss& {
        auto& boss = parts.root().AddComponent<Boss1>();
        boss.STATE_IDLE = names.idle;
        boss.STATE_MOVE = names.move;
        boss.STATE_ATTACK1 = names.attack1;
        boss.STATE_ATTACK2 = names.attack2;
        boss.EVENT_START_ATTACK = names.start;
        boss.EVENT_END_ATTACK = names.end;
        boss.arrEnemies = enemies;
        boss.bulletBoss1 = shot;
        boss.effectAttack = &parts.Effect("effectAttack");
        boss.effectShield = &parts.Effect("effectShield");
        // Captured from the template, before the first entry puts the centre back.
        boss.defaultCenter = parts.center().localPosition();
        return boss;
    };
}

void Boss1::Awake() {
    Boss::Awake();
    poolBullet1 = Pool<BulletBoss1>(bulletBoss1);
    // 80 shots: 20 a rain, times the int(5.27 / 1.6) + 1 = 4 rains that can overlap.
    poolBullet1.Reserve(kMostRainOnField, kMostRainOnField);
    MakeTweensReady(kMostRainOnField);
    _event = [this](const std::string& name) { EventAttackCallback(name); };
    if (effectAttack) effectAttack->SetActive(false);
}

// The given action is not run: the boss starts its own cycle when the slide in ends. The shield
// comes down first, as a boss cleared from the field while shielded still has isShield set.
void Boss1::Init(DataInfoBoss info, std::function<void()> action) {
    ShieldUp(false);
    Boss::Init(info, [this] { SetIdle(); });
    (void)action;
}

void Boss1::SetIdle() {
    currentAttack = "none";
    // A count of 1 means two plays. Draws of 0 and 1 move and 2 attacks, so one idle in three
    // leads to an attack.
    ChangeStage(STATE_IDLE, 1, [this] {
        if (engine().random().Range(0, 2) < 2)
            SetMove();
        else
            SetAttack();
    });
}

void Boss1::SetMove() {
    currentAttack = "none";
    engine::Random& r = engine().random();
    const float x = r.Range(-2.0f, 2.0f);
    const int y = r.Range(-3, 1);
    engine().tweens().Move(transform(), {x, static_cast<float>(y), 0.0f}, 1.0f);
    ChangeStage(STATE_MOVE, 1, [this] {
        // A move that has not arrived when the two plays end is cut short here.
        engine().tweens().Kill(&transform());
        if (engine().random().Range(0, 1) == 0)
            SetAttack();
        else
            SetMove();
    });
}

void Boss1::SetAttack() {
    const bool shield = engine().random().Range(0, 1) == 1;
    if (shield) SoundManager::instance()->SoundBossCreateShield();
    currentAttack = shield ? "shield" : "rain";
    // Passing false picks the bool overload: one play, then idle. The rain or shield itself waits
    // for the animation's start event.
    ChangeStage(shield ? STATE_ATTACK2 : STATE_ATTACK1, false, [this] { SetIdle(); });
}

// Both attack animations use the same start event, so the name of the one playing decides what it
// means.
void Boss1::EventAttackCallback(const std::string& name) {
    const std::string& playing = _settings.skeAni->state().currentAnimationName();
    if (name == EVENT_START_ATTACK) {
        if (playing == STATE_ATTACK1) AttackRain();
        if (playing == STATE_ATTACK2) ShieldUp(true);
    } else if (name == EVENT_END_ATTACK && playing == STATE_ATTACK2) {
        ShieldUp(false);
    }
}

// Works from defaultCenter, not the current position, so raising the shield twice does not lower
// the centre twice: a default y of 0.5 gives -1.25 each time.
void Boss1::ShieldUp(bool up) {
    isShield = up;
    if (trnCenter) trnCenter->SetLocalPosition(up ? defaultCenter + engine::Vector3{0.0f, -kShieldDrop, 0.0f} : defaultCenter);
    if (effectShield) effectShield->SetActive(up);
}

void Boss1::AttackRain() {
    SoundManager::instance()->SoundBossFire();
    engine::Random& r = engine().random();
    // With the field full the boss rains instead of calling in more.
    const bool drop = r.Range(0, 1) == 0;
    // The field is checked once for the whole drop: with 9 enemies out, a drop of 11 still comes
    // in full.
    if (drop && !FieldFull()) {
        currentAttack = "enemy drop";
        const int kind = arrEnemies.at(static_cast<size_t>(r.Range(0, static_cast<int>(arrEnemies.size()) - 1)));
        const int count = r.Range(7, 11);
        for (int i = 0; i < count; ++i) {
            Enemy* enemy = EnemyManager::instance()->PoolEnemyWithId(kind);
            const float x = r.Range(-2.5f, 2.5f);
            const float y = r.Range(7.2f, 8.0f);
            enemy->Init(engine::Vector3{x, y, 0.0f});
        }
        return;
    }
    currentAttack = "rain";
    if (effectAttack) effectAttack->SetActive(true);
    const int count = r.Range(kFewestPerRain, kMostPerRain);
    for (int i = 0; i < count; ++i) {
        const float x = r.Range(-2.8f, 2.8f);
        const float delay = r.Range(0.0f, kMostRainDelay);
        poolBullet1.Spawn()->Init({x, 8.0f, 0.0f}, delay);
    }
}

// Boss::OnHit(Transform*) has already spent the shot when it calls this, so a shielded hit uses up
// the shot but leaves health and the hit flash untouched.
void Boss1::OnHit(float damage) {
    if (isShield) {
        SoundManager::instance()->SoundBossShield();
        return;
    }
    Boss::OnHit(damage);
}
