/*
 * Cycles through a move, a launch of divers and a fixed wait. The divers come from a shared hook,
 * and an inactive or falling enemy leaves the cycle at Attack.
 */
#include "enemies/Enemy23.h"

#include "enemies/Enemy1.h"
#include "engine/Engine.h"
#include "engine/random/Random.h"
#include "engine/scene/Transform.h"

void Enemy23::Configure(EnemyTemplateReader& reader) {
    EnemyKind::Configure(reader);
    STATE_ATTACK = reader.Animation("STATE_ATTACK");
}

void Enemy23::Init(bool movePath) {
    Enemy::Init(movePath);
    tweener.Kill();
    ChangeStage(STATE_IDLE, true, {});
    if (!_movePath) Idle();
}

void Enemy23::Idle() {
    ChangeStage(STATE_IDLE, true, {});
    MoveStep([this] { Attack(); }, true);
}

void Enemy23::Attack() {
    if (isMoveDown || !Active()) return;
    ChangeStage(STATE_ATTACK, true, {});
    const int n = engine().random().Range(kMinDivers, kMaxDivers);
    for (int i = 0; i < n && PlayFieldHooks::Enemy23Pool; ++i) {
        Enemy* diver = PlayFieldHooks::Enemy23Pool();
        // A null uses up its turn: with n at 5 and one null, four divers are launched.
        if (!diver) continue;
        diver->Init(trnCenter->position());
        // Attack follows Init, so the diver is already placed and reset when it turns on the ship.
        // An enemy of another type is placed but gets no order to attack.
        if (auto* kind1 = dynamic_cast<Enemy1*>(diver)) kind1->Attack();
    }
    After(kWaitSeconds, [this] { Idle(); });
}
