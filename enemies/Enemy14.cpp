/*
 * Repeats a cycle of move, launch and wait, with Idle as both its start and its restart. The
 * launched enemies come from a shared hook, not from a pool of its own.
 */
#include "enemies/Enemy14.h"

#include "engine/Engine.h"
#include "engine/random/Random.h"
#include "engine/scene/Transform.h"

void Enemy14::Configure(EnemyTemplateReader& reader) {
    EnemyKind::Configure(reader);
    trnLeft = &reader.Point("trnLeft");
    trnRight = &reader.Point("trnRight");
}

void Enemy14::Init(bool movePath) {
    Enemy::Init(movePath);
    tweener.Kill();
    transform().SetLocalScale(engine::Vector3::One() * kScale);
    ChangeStage(STATE_IDLE, true, {});
    if (!_movePath) Idle();
}

void Enemy14::Idle() {
    MoveStep(
        [this] {
            Attack();
            // The wait is set even when Attack launched nothing, so a skipped launch does not end
            // the cycle.
            After(engine().random().Range(kMinWait, kMaxWait), [this] {
                if (Active()) Idle();
            });
        },
        true);
}

void Enemy14::Attack() {
    if (isMoveDown || !Active() || !PlayFieldHooks::Enemy14Pool) return;
    // Each bay is listed twice for its two launches; a null from the hook skips that launch alone.
    for (engine::Transform* bay : {trnLeft, trnLeft, trnRight, trnRight})
        if (Enemy* minion = PlayFieldHooks::Enemy14Pool()) minion->Init(bay->position());
}
