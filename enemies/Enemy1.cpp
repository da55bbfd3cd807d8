/*
 * Runs one chain in which the end of each step starts the next: a move, an idle animation, an
 * angry animation, a tween to the stored target, a fuse, then death and a blast. Attack can also
 * be entered directly, which skips the move and the idle.
 */
#include "enemies/Enemy1.h"

#include "enemies/BulletEnemy.h"
#include "enemies/Enemy1Attack.h"
#include "engine/Engine.h"
#include "engine/random/Random.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

void Enemy1::Configure(EnemyTemplateReader& reader) {
    EnemyKind::Configure(reader);
    STATE_MOVE = reader.Animation("STATE_MOVE");
    STATE_ANGRY = reader.Animation("STATE_ANGRY");
}

void Enemy1::Init(bool movePath) {
    Enemy::Init(movePath);
    ChangeStage(STATE_IDLE, true, {});
    tweener.Kill();
    if (!_movePath) Move();
}

void Enemy1::Move() {
    MoveStep([this] { Idle(); });
    ChangeStage(STATE_MOVE, true, {});
}

// The attack follows the end of the move animation.
void Enemy1::Idle() { ChangeStage(STATE_IDLE, true, [this] { Attack(); }); }

void Enemy1::Attack() {
    if (isMoveDown || !Exists()) return;
    const engine::Vector2 ship = BulletEnemy::ShipPosition();
    // The target is fixed here, before the angry animation and the dive, so a ship that moves
    // afterwards is not followed.
    target_ = {ship.x, ship.y, 0.0f};
    ChangeStage(STATE_ANGRY, false, [this] { Dive(); });
}

void Enemy1::Dive() {
    const float seconds = engine().random().Range(kMinDiveSeconds, kMaxDiveSeconds);
    tweener = engine().tweens().Move(transform(), target_, seconds).OnComplete([this] {
        Tell(kFuseSeconds);
        After(kFuseSeconds, [this] { Explode(); });
    });
}

void Enemy1::Explode() {
    // A diver that is no longer active when the fuse ends leaves no blast.
    if (!Active()) return;
    const engine::Vector3 at = transform().position();
    SetDie();
    if (PlayFieldHooks::poolEnemy1Attack)
        if (Enemy1Attack* blast = PlayFieldHooks::poolEnemy1Attack()) blast->Init({at.x, at.y + kBlastRise});
}
