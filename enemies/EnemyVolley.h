#pragma once

#include "core/Pool.h"
#include "enemies/EnemyKind.h"
#include "engine/scene/Prefab.h"
#include "player/Bullet.h"

// The cycle of the big gunships (kinds 15 to 20), drawn at twice the template's size: a move, and
// the kind's volley the moment it arrives (its tell swells over the move's last moments); what
// follows the volley is the kind's own. On a path they only idle.
class EnemyVolley : public EnemyKind {
public:
    static constexpr float kMinWait = 4.0f, kMaxWait = 5.0f;

    engine::Prefab bullet;
    Pool<Bullet> poolBullet;

    using EnemyKind::Init;
    void Init(bool movePath) override;
    void Configure(EnemyTemplateReader& reader) override;

protected:
    // When it is created: the base's creation step, then its own pools.
    void Awake() override;
    void Idle();
    // The move is over.
    virtual void Arrived() = 0;
    // Kinds 15, 16, 17 and 20: if still on the field, the volley, then the next move after
    // 4 to 5 s.
    void VolleyThenWait();
    virtual void Volley() {}
    // count bullets at `at`, ids first, first + 1, ...
    void Fire(engine::Vector3 at, int count, int first);
};
