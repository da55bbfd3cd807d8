#pragma once

#include "enemies/EnemyTimedAttack.h"

// The hunter: every event of its attack fires one shot of the spawner's BulletEnemy5Manager, aimed
// at the ship. It runs its move-and-attack cycle only in a free wave; on a path it keeps whatever
// animation it has and never fires.
class Enemy5 : public EnemyTimedAttack {
public:
    engine::Transform* trnGun = nullptr;

    using EnemyKind::Init;
    void Init(bool movePath) override;
    void Configure(EnemyTemplateReader& reader) override;

protected:
    bool StaysIdle() const override { return false; }
    void EventAttack(const std::string& name) override;
};
