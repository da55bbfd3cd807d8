/*
 * Cycles idle, move, rest and a looping attack through callbacks, each step arming the next, and
 * leaves the firing to the kind's event handler.
 */
#include "enemies/EnemyTimedAttack.h"

#include "enemies/EnemyFire.h"

#include "engine/scene/Transform.h"
#include "engine/Engine.h"
#include "engine/random/Random.h"

void EnemyTimedAttack::Configure(EnemyTemplateReader& reader) {
    EnemyKind::Configure(reader);
    STATE_ATTACK = reader.Animation("STATE_ATTACK");
}

void EnemyTimedAttack::Idle() {
    if (!Exists()) return;
    ChangeStage(STATE_IDLE, true, {});
    if (StaysIdle()) return;
    MoveStep([this] { Attack(); });
}

void EnemyTimedAttack::Attack() {
    if (!Exists() || isMoveDown) return;
    // At a rate of 2, a drawn rest of 3 s lasts 1.5 s and the attack plays for 4 s.
    After(EnemyFire::Rest(engine().random().Range(kMinRest, kMaxRest)), [this] {
        ChangeStage(STATE_ATTACK, true, {});
        After(EnemyFire::Burst(kAttackSeconds), [this] { Idle(); });
    });
}

BulletManager* EnemyTimedAttack::SharedManager(TypeEnemy kind) {
    return PlayFieldHooks::BulletEnemyManager ? PlayFieldHooks::BulletEnemyManager(kind) : nullptr;
}
