#pragma once

#include "enemies/EnemyKind.h"

// The nest: after each move it opens (its attack animation) and launches four or five kind-1
// divers from its centre, each turning on the ship at once, then waits 3 s before its next move.
// The divers count as live enemies, so the wave director waits for them. On a path it only idles.
class Enemy23 : public EnemyKind {
public:
    static constexpr int kMinDivers = 4, kMaxDivers = 5;
    static constexpr float kWaitSeconds = 3.0f;

    std::string STATE_ATTACK;

    using EnemyKind::Init;
    void Init(bool movePath) override;
    void Configure(EnemyTemplateReader& reader) override;

private:
    void Idle();
    void Attack();
};
