#include "bosses/Boss.h"
#include "bosses/BossProjectile.h"
#include "player/Super.h"
#include "tests/bosses/BossFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Every boss as the play screen brings it in: it enters, runs every attack of its own cycle
// within a minute, keeps the live-enemy count true all the while, and dies with every projectile
// of its going at once.
class BossCycleTest : public BossFixture, public testing::WithParamInterface<int> {};

// Each attack of a cycle, by the names the boss shows for it: an attack whose event picks one of
// two ways (Boss 1's rain or drop, Boss 6's shot or laser) counts with either.
struct Kind {
    TypeBoss kind;
    std::vector<std::set<std::string>> attacks;
    bool fires = true;  // Boss 5 only launches enemies
};

const Kind kKinds[] = {
    {TypeBoss::boss1, {{"rain", "enemy drop"}, {"shield"}}},
    {TypeBoss::boss2, {{"hand fans"}, {"bomb"}}},
    {TypeBoss::boss3, {{"orbs"}, {"ray"}}},
    {TypeBoss::boss4, {{"triple fans"}, {"shells"}}},
    {TypeBoss::boss5, {{"charge"}, {"paired launch"}, {"divers"}}, false},
    {TypeBoss::boss6, {{"aimed shot", "laser"}, {"shielded drop"}}},
    {TypeBoss::boss7, {{"charge"}, {"sweep"}, {"spray"}}},
};

TEST_P(BossCycleTest, EntersRunsEveryAttackWithinAMinuteAndDiesClearingTheField) {
    const Kind& k = kKinds[GetParam()];
    SCOPED_TRACE(ToString(k.kind));
    Boss* boss = spawner->SpawnBoss({k.kind, 5000});
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->_settings.Type, k.kind);
    EXPECT_FLOAT_EQ(boss->transform().position().x, 7.2f);
    std::set<std::string> seen;
    int peak = 0;
    for (int tick = 0; tick < Ticks(60.0f); ++tick) {
        Run(1);
        seen.insert(boss->currentAttack);
        peak = std::max(peak, LiveBossProjectiles());
        if (tick % 30 == 0) {
            ASSERT_EQ(Enemy::countEnemies, LiveEnemies()) << "at tick " << tick;
        }
    }
    for (const std::set<std::string>& ways : k.attacks) {
        bool any = false;
        for (const std::string& way : ways) any = any || seen.count(way) > 0;
        EXPECT_TRUE(any) << "never saw " << *ways.begin();
    }
    EXPECT_TRUE(boss->gameObject().activeSelf());
    if (k.fires) {
        EXPECT_GT(peak, 0);
    }

    // A super's blast takes 50 once, however many shapes make the body (unless a shield is up).
    Super& super = engine.scene().CreateObject("super").AddComponent<Super>();
    super.mask = engine::LayerMask::GetMask({"Enemy"});
    boss->ChangeStage(boss->_settings.skeAni->state().currentAnimationName(), true, {});
    Run(Ticks(3.5f));  // lets a shield phase run out
    const float before = boss->_health;
    if (!boss->Shielded()) {
        super.Explosion();
        EXPECT_FLOAT_EQ(boss->_health, before - Super::kBossDamage);
    }

    boss->OnHit(1e6f);
    EXPECT_EQ(boss->_health, 0.0f);
    EXPECT_FALSE(boss->gameObject().activeSelf());
    EXPECT_EQ(LiveBossProjectiles(), 0) << "every boss projectile goes at once";
    EXPECT_EQ(LiveEnemies(), 0);
    EXPECT_EQ(Enemy::countEnemies, 0);
    Run(Ticks(3.0f));
    EXPECT_EQ(LiveBossProjectiles(), 0) << "and nothing of the fight comes back";
    EXPECT_GE(bossCoins.size(), 15u);

    // The next boss wave of the kind brings the same body in again, whole.
    Boss* again = spawner->SpawnBoss({k.kind, 300});
    EXPECT_EQ(again, boss);
    EXPECT_EQ(again->_health, 300.0f);
    EXPECT_FALSE(again->Shielded());
    Run(Ticks(8.0f));
    EXPECT_TRUE(again->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(SevenBosses, BossCycleTest, testing::Range(0, 7),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(ToString(kKinds[info.param].kind));
                         });

}  // namespace
