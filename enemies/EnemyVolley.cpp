/*
 * Repeats a move with a tell, the kind's own arrival step and, for kinds that use VolleyThenWait,
 * a wait that leads back to Idle.
 */
#include "enemies/EnemyVolley.h"

#include "enemies/EnemyFire.h"

#include "engine/scene/Transform.h"
#include "engine/Engine.h"
#include "engine/random/Random.h"

void EnemyVolley::Configure(EnemyTemplateReader& reader) {
    EnemyKind::Configure(reader);
    bullet = reader.Bullet("bullet");
}

void EnemyVolley::Awake() {
    EnemyKind::Awake();
    // The pool is built from the bullet prefab, so Configure has to run before this.
    poolBullet = Pool<Bullet>(bullet);
}

void EnemyVolley::Init(bool movePath) {
    Enemy::Init(movePath);
    tweener.Kill();
    ChangeStage(STATE_IDLE, true, {});
    if (!_movePath) Idle();
    SetMiniBoss();
}

void EnemyVolley::Idle() { MoveStep([this] { Arrived(); }, true); }

void EnemyVolley::VolleyThenWait() {
    if (!Active()) return;
    Volley();
    After(EnemyFire::Rest(engine().random().Range(kMinWait, kMaxWait)), [this] { Idle(); });
}

void EnemyVolley::Fire(engine::Vector3 at, int count, int first) {
    // With first 5 and count 3 the ids are 5, 6 and 7.
    for (int i = 0; i < count; ++i) poolBullet.Spawn()->Init(at, first + i);
}
