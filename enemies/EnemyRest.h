#pragma once

#include "enemies/EnemyKind.h"

// The cycle of the kinds that never fire in a free wave (9, 10, 11): a move, then a rest of 4 to
// 5.5 s at the new point (a wait of 2 to 3.5 s, then one of 2 s), then the next move.
class EnemyRest : public EnemyKind {
public:
    static constexpr float kMinRest = 2.0f;
    static constexpr float kMaxRest = 3.5f;
    static constexpr float kSecondRest = 2.0f;

    using EnemyKind::Init;
    void Init(bool movePath) override;

protected:
    // The idle animation; then the move in a free wave, or OnPath in a path wave.
    void Idle();
    // What the kind does on a path after its idle animation starts.
    virtual void OnPath() {}
    // Kind 10's Idle also stops in a falling row.
    virtual bool IdleStopsInFallingRow() const { return false; }
    // Kinds 9 and 11 rest no more in a falling row.
    virtual bool RestStopsInFallingRow() const { return true; }

private:
    void Rest();
};
