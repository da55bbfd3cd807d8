#pragma once

#include "core/Pool.h"
#include "enemies/EnemyKind.h"
#include "engine/scene/Prefab.h"
#include "player/Bullet.h"

// The comet, drawn at twice the template's size: after each move its attack animation loops, and
// its first three events fire one trailing BulletEnemy21 each (turned 15 degrees one way, then the
// other, then straight at the ship) before it moves on, however long the animation runs.
class Enemy21 : public EnemyKind {
public:
    std::string STATE_ATTACK;
    engine::Prefab bullet;
    Pool<Bullet> poolBullet;
    int idAttack = -1;

    using EnemyKind::Init;
    void Init(bool movePath) override;
    void Configure(EnemyTemplateReader& reader) override;
    // Plays the attack animation looping, unless in a falling row. Nothing calls it.
    void Attack();

protected:
    // When it is created: the base's creation step, then its own pools.
    void Awake() override;

private:
    void Idle();
    void EventAttack();
};
