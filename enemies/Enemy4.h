#pragma once

#include "enemies/EnemyTimedAttack.h"

// The triple gunner: after each move and rest, every event of its attack fires three BulletEnemy4
// through the spawner's shared manager, one at the ship and one at each pet's place. On a path it only idles.
class Enemy4 : public EnemyTimedAttack {
public:
    engine::Transform* trnGun = nullptr;

    using EnemyKind::Init;
    void Init(bool movePath) override;
    void Configure(EnemyTemplateReader& reader) override;

protected:
    void EventAttack(const std::string& name) override;
};
