/*
 * Loops a move and two chained waits through callbacks, each step scheduling the next; a falling
 * row or a path wave can end the chain.
 */
#include "enemies/EnemyRest.h"

#include "engine/scene/Transform.h"
#include "engine/Engine.h"
#include "engine/random/Random.h"

void EnemyRest::Init(bool movePath) {
    Enemy::Init(movePath);
    // A move still running would reach Rest and start a second cycle.
    tweener.Kill();
    Idle();
}

void EnemyRest::Idle() {
    ChangeStage(STATE_IDLE, true, {});
    if (IdleStopsInFallingRow() && isMoveDown) return;
    if (_movePath) {
        OnPath();
        return;
    }
    MoveStep([this] { Rest(); });
}

void EnemyRest::Rest() {
    if ((RestStopsInFallingRow() && isMoveDown) || !Exists()) return;
    After(engine().random().Range(kMinRest, kMaxRest), [this] { After(kSecondRest, [this] { Idle(); }); });
}
