#pragma once

#include "enemies/EnemyTimedAttack.h"

// The twin cannon: after each move and rest, every event of its attack drops one BulletEnemy6
// from each of its two guns through the spawner's shared manager. On a path it only idles.
class Enemy6 : public EnemyTimedAttack {
public:
    engine::Transform* trnGun1 = nullptr;
    engine::Transform* trnGun2 = nullptr;

    using EnemyKind::Init;
    void Init(bool movePath) override;
    void Configure(EnemyTemplateReader& reader) override;

protected:
    void EventAttack(const std::string& name) override;
};
