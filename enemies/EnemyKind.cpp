/*
 * Chains an enemy's behaviour out of callbacks: a tween carries the body to a random point, its
 * completion runs the stored step, and delayed steps run as named invokes. While a move that ends
 * in a shot is under way, Update watches the tween's remaining time to start the tell before
 * arrival.
 */
#include "enemies/EnemyKind.h"

#include "enemies/AttackTell.h"
#include "engine/scene/Transform.h"
#include "engine/Engine.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TweenManager.h"

void EnemyKind::Configure(EnemyTemplateReader& reader) {
    STATE_IDLE = reader.Animation("STATE_IDLE");
    box = reader.Move();
}

void EnemyKind::Default(bool moveDown) {
    isMoveDown = moveDown;
    if (Active()) {
        ChangeStage(STATE_IDLE, true, {});
    } else if (_settings.skeAni) {
        // Without ChangeStage, the step armed for the last animation and its loop count have to be
        // cleared by hand.
        _callback = {};
        _countLoop = 0;
        _settings.skeAni->state().SetAnimation(0, STATE_IDLE, true);
    }
}

bool EnemyKind::Exists() const { return !destroyed() && !gameObject().destroyed(); }
bool EnemyKind::Active() const { return gameObject().activeInHierarchy(); }

void EnemyKind::MoveStep(std::function<void()> next, bool tellFirst) {
    engine::Random& r = engine().random();
    // Draw order is fixed (x, y, time) so a seed replays the same moves.
    const float x = r.Range(box.x0, box.x1);
    const float y = r.Range(box.y0, box.y1);
    const float seconds = r.Range(box.t0, box.t1);
    afterMove_ = std::move(next);
    tellAtArrival_ = tellFirst && tell;
    tweener = engine().tweens().Move(transform(), {x, y, 0.0f}, seconds).OnComplete([this] {
        tellAtArrival_ = false;
        // A copy: the step usually starts the next move, which replaces afterMove_.
        std::function<void()> step = afterMove_;
        if (step) step();
    });
}

void EnemyKind::Update() {
    if (!tellAtArrival_ || !tweener.IsActive()) return;
    const float left = tweener.Duration() - tweener.Elapsed();
    // A 2 s move starts its tell about 1.4 s in; a 0.5 s move starts it on the first update,
    // charged only for the time left. Clearing the flag next keeps it to once per move.
    if (left > kTellSeconds) return;
    tellAtArrival_ = false;
    Tell(left);
}

void EnemyKind::After(float seconds, std::function<void()> step, std::string_view name) {
    Invoke(name, seconds, std::move(step));
}

void EnemyKind::Tell(float seconds) {
    if (tell) tell->Charge(seconds);
}

void EnemyKind::OnLifeEnd() {
    CancelInvoke();
    tellAtArrival_ = false;
    if (tell) tell->Stop();
}
