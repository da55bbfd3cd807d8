#pragma once

#include "bosses/Boss.h"
#include "bosses/BossRegistry.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

class BossTell;
class Enemy;

// The boss of kind boss5. It fires nothing of its own: it rams where the ship is, drifts about,
// and launches ordinary enemies from its two side bays, either pairs that fly their normal way or
// single divers that dive at the ship again and again.
class Boss5 : public Boss {
public:
    static constexpr int kMinionHealth = 30;
    // Minions of one kind from its bays on the field at once: a launch and what is left of the
    // last.
    static constexpr int kMostLaunchedOnField = 12;
    static constexpr float kChargeSeconds = 1.0f;

    std::string STATE_IDLE, STATE_MOVE, STATE_ATTACK1, STATE_ATTACK2, STATE_ATTACK3, STATE_ATTACK4;
    std::string EVENT_START_ATTACK;
    std::vector<int> arrEnemies;
    std::vector<int> arrEnemies1;
    engine::Transform* trnGunLeft = nullptr;
    engine::Transform* trnGunRight = nullptr;
    int idEnemy = 0;
    engine::Tween tweener;
    // The template's look: the line flashed along the charge while it is under way.
    BossTell* chargeTell = nullptr;
    float chargeTellWidth = 1.2f;

    static BossKindSetup Prepare(BossFile& file);

    void Init(DataInfoBoss info, std::function<void()> action) override;
    void EventAttackCallback(const std::string& name);

    void SetIdle();
    void SetMove();
    void SetAttack();
    void SetRandomState();
    void SetAttack1();
    void SetAttack2();
    void SetAttack3();
    void SetAttack4();
    void Attack2();
    void Attack3();
    void Attack4();

    // What a minion does once out of its bay: start its route (a paired launch) or dive at the
    // ship (a single one).
    enum class Arrival { Fly, Dive };
    // Brings a minion out of a bay: no pickup, 30 health, growing in as it slides to endX.
    void SetInitEnemy(Enemy& enemy, engine::Vector3 start, float endX, Arrival arrival);
    // Dives the minion at the ship and back, then again, until it is killed or the field clears.
    void SetEnemyAttack(Enemy& enemy);

protected:
    void Awake() override;

private:
    Enemy* Launch(engine::Transform& bay, float dx, Arrival arrived);
};
