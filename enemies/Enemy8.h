#pragma once

#include "enemies/EnemyTimedAttack.h"

// The dropper: after each move and rest, every event of its attack drops one BulletEnemy8
// through the spawner's shared manager. On a path it only idles.
class Enemy8 : public EnemyTimedAttack {
public:
    engine::Transform* trnGun = nullptr;

    using EnemyKind::Init;
    void Init(bool movePath) override;
    void Configure(EnemyTemplateReader& reader) override;

protected:
    void EventAttack(const std::string& name) override;
};
