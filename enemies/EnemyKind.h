#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "enemies/Enemy.h"
#include "enemies/EnemyTemplateReader.h"
#include "engine/tween/Tween.h"

class AttackTell;

// What the 26 kinds share beyond the enemy base: the idle animation, the move step with the
// kind's box and time, the current move tween, the steps scheduled on game time, and the tell.
// A kind builds its cycle from these and reads its own fields from its template in Configure.
class EnemyKind : public Enemy {
public:
    // Seconds of warning the tell gives before a shot that no animation announces.
    static constexpr float kTellSeconds = 0.6f;

    std::string STATE_IDLE;
    engine::Tween tweener;
    MoveBox box;
    // The muzzle glow; none on a template without one.
    AttackTell* tell = nullptr;

    using Enemy::Init;
    // Stores the flag and plays the idle animation looping with no step armed. A falling row and
    // a launched minion call this before they are shown: the idle animation is then set on the
    // skeleton directly, so an enemy never falls or wanders in the animation of its last life
    // (whose events would fire its old attack).
    void Default(bool moveDown) override;
    // The fields every kind has: STATE_IDLE and the move box. Kinds read their own after this.
    virtual void Configure(EnemyTemplateReader& reader);

protected:
    // The move step: to a point drawn in the box over a time drawn from the box's, default easing,
    // kept in tweener; `next` runs when it arrives. With `tellFirst` the tell swells over the
    // move's last kTellSeconds, for kinds that fire the moment they arrive.
    void MoveStep(std::function<void()> next, bool tellFirst = false);
    // The enemy object still exists (it always does within a scene: enemies are pooled).
    bool Exists() const;
    // The enemy is on the field.
    bool Active() const;
    // A step of the cycle after `seconds` of game time, under `name` for CancelInvoke. Frozen
    // enemies keep their schedule; a life's end cancels every pending step.
    void After(float seconds, std::function<void()> step, std::string_view name = "Step");
    // The tell over `seconds`, when the template has one.
    void Tell(float seconds);

    void OnLifeEnd() override;
    // Every frame: the tell of a move that ends in a shot.
    void Update() override;

private:
    std::function<void()> afterMove_;
    bool tellAtArrival_ = false;
};
