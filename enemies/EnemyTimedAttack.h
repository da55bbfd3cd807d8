#pragma once

#include <string>

#include "enemies/EnemyKind.h"

// The cycle of the kinds whose shots come from their attack animation (4, 5, 6, 8, 12, 13): a
// move, a rest of 2 to 3.5 s at the new point, the attack animation looping for 2 s (each event
// it fires reaches the kind's event handler), then the next move.
class EnemyTimedAttack : public EnemyKind {
public:
    static constexpr float kMinRest = 2.0f;
    static constexpr float kMaxRest = 3.5f;
    static constexpr float kAttackSeconds = 2.0f;

    std::string STATE_ATTACK;

    void Configure(EnemyTemplateReader& reader) override;

protected:
    // Plays the idle animation, then the move, unless the kind stops here.
    void Idle();
    // Where Idle stops after its animation: in a path wave (kinds 4, 6, 8); kinds 12 and 13 also
    // in a falling row; kind 5 never, as it only idles in a free wave.
    virtual bool StaysIdle() const { return _movePath; }
    void Attack();
    // The spawner's bullet manager that kind 4, 5, 6 or 8 fires through; none on a field without
    // a spawner.
    static BulletManager* SharedManager(TypeEnemy kind);
    // Every event of the skeleton while the handler is armed.
    virtual void EventAttack(const std::string& name) = 0;
};
