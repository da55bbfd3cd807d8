#pragma once

#include "core/Pool.h"
#include "enemies/EnemyKind.h"
#include "engine/scene/Prefab.h"
#include "player/Bullet.h"

// The bomber, drawn at twice the template's size: after each short move its attack animation
// opens the bay, and the first event drops a BulletEnemy22 bomb that bursts into six shots; then it
// moves on.
class Enemy22 : public EnemyKind {
public:
    std::string STATE_ATTACK;
    engine::Prefab bullet;
    Pool<Bullet> poolBullet;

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
