#pragma once

#include "enemies/EnemyKind.h"

// The lancer: it fires nothing. After each move it waits 2 to 3.5 s, lunges at the ship (0.3 to one
// side, a little above), holds 2 to 3.5 s, waits 1 to 1.5 s more and flies back to where it
// started the lunge while its next move begins. On a path it only idles.
class Enemy7 : public EnemyKind {
public:
    static constexpr float kMinWait = 2.0f, kMaxWait = 3.5f;
    static constexpr float kMinLunge = 0.5f, kMaxLunge = 1.0f;
    static constexpr float kMinReturnWait = 1.0f, kMaxReturnWait = 1.5f;
    static constexpr float kReturnSeconds = 1.0f;
    // The lunge point's offset from the ship: this far to a side drawn per lunge, and up to
    // kMaxRise above.
    static constexpr float kSideOffset = 0.3f;
    static constexpr float kMaxRise = 0.4f;

    std::string STATE_ATTACK1;
    std::string STATE_ATTACK2;
    engine::Vector3 oldPos;

    using EnemyKind::Init;
    void Init(bool movePath) override;
    void Configure(EnemyTemplateReader& reader) override;

private:
    void Idle();
    void Attack1();
    void Lunge();
    void Attack2();
};
