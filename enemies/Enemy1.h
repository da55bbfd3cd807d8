#pragma once

#include "enemies/EnemyKind.h"
#include "engine/math/Vector.h"

// The diver: in a free wave it makes one move, turns on the ship (its angry animation), dives at
// where the ship was at that moment, waits there 0.8 s and blows up into an Enemy1Attack 0.4
// above its body. Shot before that, it dies like any enemy. On a path it only idles.
class Enemy1 : public EnemyKind {
public:
    static constexpr float kMinDiveSeconds = 0.7f;
    static constexpr float kMaxDiveSeconds = 1.5f;
    static constexpr float kFuseSeconds = 0.8f;
    static constexpr float kBlastRise = 0.4f;

    std::string STATE_MOVE;
    std::string STATE_ANGRY;

    using EnemyKind::Init;
    void Init(bool movePath) override;
    void Configure(EnemyTemplateReader& reader) override;
    // Turns on the ship and dives at it; kind 23 calls it on the divers it launches.
    void Attack();

private:
    void Move();
    void Idle();
    void Dive();
    void Explode();

    engine::Vector3 target_;
};
