#include "core/GameManager.h"
#include "level/LevelAssets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The endless assets in the order the shell plays them.
std::vector<LevelAsset> PlayOrder() {
    std::vector<LevelAsset> endless = LevelAssets(FolderSource(WS_ASSETS_DIR)).LoadEndless();
    GameManager::OrderEndless(endless);
    return endless;
}

const DataInfoEnemy& Tuning(const DataMap& map, int kind) {
    return map.lsDataInfoEnemy.at(static_cast<size_t>(kind));
}

bool IsReward(TypeBonus b) {
    return b == TypeBonus::Pet1 || b == TypeBonus::Pet2 ||
           (ToInt(b) >= ToInt(TypeBonus::Bullet1) && ToInt(b) <= ToInt(TypeBonus::Bullet5));
}

// The shell's order is the intended one: asset k is named k and says so in its title, so ten
// and more assets never play 1, 10, 11, 2 ...
TEST(EndlessSetTest, TheShellPlaysTheAssetsInTheirNumberedOrder) {
    const std::vector<LevelAsset> order = PlayOrder();
    ASSERT_GE(order.size(), 10u);
    for (size_t i = 0; i < order.size(); ++i) {
        const std::string k = std::to_string(i + 1);
        EXPECT_EQ(order[i].name, k);
        EXPECT_EQ(order[i].map.Name.rfind("Endless " + k + ":", 0), 0u) << order[i].map.Name;
    }
}

// One pass of the set meets every enemy kind and every boss, each asset ends on its boss, and
// the tuning only climbs: no kind and no boss comes back weaker, slower or sparser.
TEST(EndlessSetTest, TheSetLoopsThroughEveryKindAndBossWithRisingTuning) {
    const std::vector<LevelAsset> order = PlayOrder();
    std::set<int> kinds, bosses;
    std::map<int, DataInfoEnemy> last;  // the kind's tuning where it was last met
    std::map<int, int> lastBossHealth;  // each boss's health where it was last met
    for (const LevelAsset& asset : order) {
        SCOPED_TRACE(asset.identifier);
        const DataMap& map = asset.map;
        ASSERT_FALSE(map.Waves.empty());
        EXPECT_TRUE(map.Waves.back().IsBoss);
        EXPECT_EQ(std::count_if(map.Waves.begin(), map.Waves.end(), [](const WaveData& w) { return w.IsBoss; }), 1);
        bosses.insert(ToInt(map.Boss.typeBoss));
        EXPECT_GT(map.Boss.Health, lastBossHealth[ToInt(map.Boss.typeBoss)]);
        lastBossHealth[ToInt(map.Boss.typeBoss)] = map.Boss.Health;
        for (const WaveData& w : map.Waves) {
            if (w.IsBoss) continue;
            kinds.insert(w.TypeEnemy);
            const DataInfoEnemy& now = Tuning(map, w.TypeEnemy);
            auto before = last.find(w.TypeEnemy);
            if (before != last.end()) {
                EXPECT_GE(now.Health, before->second.Health) << "kind " << w.TypeEnemy + 1;
                EXPECT_GE(now.Speed, before->second.Speed) << "kind " << w.TypeEnemy + 1;
                EXPECT_LE(now.Delay, before->second.Delay) << "kind " << w.TypeEnemy + 1;
            }
            last[w.TypeEnemy] = now;
        }
    }
    EXPECT_EQ(kinds.size(), static_cast<size_t>(kEnemyKinds));
    EXPECT_EQ(bosses.size(), static_cast<size_t>(kBossKinds));
    // The set climbs well past where it starts, not by a token step.
    EXPECT_GE(order.back().map.Boss.Health, 3 * order.front().map.Boss.Health);
}

// Upgrades come early, pets and bonus weapons pay for the hard waves (the asset's heavier
// kinds), and the wave before the boss carries a shield for the fight.
TEST(EndlessSetTest, PickupsComeEarlyAsRewardsAndAsAShieldBeforeTheBoss) {
    for (const LevelAsset& asset : PlayOrder()) {
        SCOPED_TRACE(asset.identifier);
        const DataMap& map = asset.map;
        std::vector<const WaveData*> waves;
        std::vector<int> health;
        for (const WaveData& w : map.Waves)
            if (!w.IsBoss) {
                waves.push_back(&w);
                health.push_back(Tuning(map, w.TypeEnemy).Health);
            }
        ASSERT_GE(waves.size(), 3u);
        std::vector<int> sorted = health;
        std::sort(sorted.begin(), sorted.end());
        const double median = (sorted[(sorted.size() - 1) / 2] + sorted[sorted.size() / 2]) / 2.0;

        const auto carries = [](const WaveData* w, TypeBonus b) { return !w->Items.empty() && w->Items[0] == b; };
        EXPECT_TRUE(carries(waves[0], TypeBonus::Upgrade) || carries(waves[1], TypeBonus::Upgrade));
        EXPECT_TRUE(carries(waves.back(), TypeBonus::Shield));
        int rewards = 0;
        for (size_t i = 0; i < waves.size(); ++i) {
            if (waves[i]->Items.empty() || !IsReward(waves[i]->Items[0])) continue;
            ++rewards;
            EXPECT_GE(health[i], median) << "wave " << i + 1 << " " << waves[i]->Name;
        }
        EXPECT_GE(rewards, 1);
    }
}

}  // namespace
