/*
 * Runs a loop of timed steps: Idle moves, Attack1 waits, Lunge flies at the ship, Attack2 flies
 * back and its animation's callback returns to Idle. Each step schedules the next, so an early
 * return in Attack1 or Attack2 ends the loop until something calls Idle again.
 */
#include "enemies/Enemy7.h"

#include "enemies/BulletEnemy.h"
#include "engine/Engine.h"
#include "engine/random/Random.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

void Enemy7::Configure(EnemyTemplateReader& reader) {
    EnemyKind::Configure(reader);
    STATE_ATTACK1 = reader.Animation("STATE_ATTACK1");
    STATE_ATTACK2 = reader.Animation("STATE_ATTACK2");
}

void Enemy7::Init(bool movePath) {
    Enemy::Init(movePath);
    tweener.Kill();
    Idle();
}

void Enemy7::Idle() {
    if (!Exists()) return;
    ChangeStage(STATE_IDLE, true, {});
    if (_movePath) return;
    MoveStep([this] { Attack1(); });
}

void Enemy7::Attack1() {
    if (isMoveDown || !Exists()) return;
    const float wait = engine().random().Range(kMinWait, kMaxWait);
    After(wait - kTellSeconds, [this] { Tell(kTellSeconds); }, "Tell");
    After(wait, [this] { Lunge(); });
}

void Enemy7::Lunge() {
    // Saved before the tween starts, because Attack2 flies back to this point.
    oldPos = transform().position();
    ChangeStage(STATE_ATTACK1, true, {});
    engine::Random& r = engine().random();
    const engine::Vector2 ship = BulletEnemy::ShipPosition();
    // Side, rise, then time: a seed replays the same lunge.
    const float side = r.Range(0, 1) == 0 ? -kSideOffset : kSideOffset;
    // Drawn into named locals because C++ leaves the order of evaluating call arguments open.
    const float rise = r.Range(0.0f, kMaxRise);
    const float seconds = r.Range(kMinLunge, kMaxLunge);
    tweener = engine().tweens().Move(transform(), {ship.x + side, ship.y + rise, 0.0f}, seconds);
    After(r.Range(kMinWait, kMaxWait), [this] { Attack2(); });
}

void Enemy7::Attack2() {
    if (isMoveDown || !Exists()) return;
    After(engine().random().Range(kMinReturnWait, kMaxReturnWait), [this] {
        tweener = engine().tweens().Move(transform(), oldPos, kReturnSeconds);
        ChangeStage(STATE_ATTACK2, true, [this] { Idle(); });
    });
}
