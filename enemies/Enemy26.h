#pragma once

#include "core/Pool.h"
#include "enemies/BulletEnemy25.h"
#include "enemies/EnemyKind.h"
#include "engine/scene/Prefab.h"
#include "player/Bullet.h"

// The wasp: after each move its attack animation loops and its events fire curving triples of
// BulletEnemy25 from the left gun, the right, the left and the right; it hovers 2 s, then its
// second attack animation fires three single shots from its centre 0.4 s apart, and 2 s after
// that it moves on.
class Enemy26 : public EnemyKind {
public:
    static constexpr int kTriple = 3;
    static constexpr int kEvents = 4;
    static constexpr float kHover = 2.0f;
    static constexpr float kSingleGap = 0.4f;
    static constexpr int kSingles = 3;
    static constexpr float kSecondPhase = 2.0f;

    std::string STATE_ATTACK;
    std::string STATE_ATTACK_2;
    engine::Prefab bullet;
    Pool<BulletEnemy25> poolBullet;
    engine::Prefab bullet2;
    Pool<Bullet> poolBullet2;
    engine::Transform* trnGunLeft = nullptr;
    engine::Transform* trnGunRight = nullptr;
    int count = 0;

    using EnemyKind::Init;
    void Init(bool movePath) override;
    void Configure(EnemyTemplateReader& reader) override;

protected:
    // When it is created: the base's creation step, then its own pools.
    void Awake() override;

private:
    void Idle();
    void Attack1();
    void Attack2();
    void CallbackEvent();
};
