/*
 * Checks that a wave lasts until the enemies sent out by its launcher are gone, even when the
 * launcher itself dies first. The test plays a two-wave level once for each launcher kind, kills
 * the launcher, and watches the wave index and the live enemy count.
 */
#include "tests/level/LoadMapFixture.h"

#include "player/PlayerController.h"

#include <gtest/gtest.h>

namespace {

// The enemies that kinds 14 and 23 launch count as live enemies: a wave is not over while they fly.
class LaunchedEnemiesTest : public LevelFixture {
protected:
    void SetUp() override {
        // Must come first, as the spawner used below is set up by the base fixture.
        LevelFixture::SetUp();
        for (TypeEnemy kind : {TypeEnemy::enemy1, TypeEnemy::enemy2, TypeEnemy::enemy14, TypeEnemy::enemy23})
            spawner->enemyTemplates.at(static_cast<size_t>(kind)) = EnemyTemplates::ForEnemy(kind);
        PlayerController::instance()->transform().SetPosition({0.0f, -5.0f, 0.0f});
        PlayFieldHooks::GetHealthEnemy = [](TypeEnemy) { return 3; };
    }
};

TEST_F(LaunchedEnemiesTest, TheDirectorWaitsForTheEnemiesALauncherSentOut) {
    for (TypeEnemy launcher : {TypeEnemy::enemy14, TypeEnemy::enemy23}) {
        SCOPED_TRACE(ToString(launcher));
        WaveData nest = CellWave(1, 60.0f);
        nest.TypeEnemy = static_cast<int>(launcher);
        classic[1] = Level({nest, CellWave(1, 100.0f)});
        loadMap->Init(1);
        // RunUntil gives a negative result when the time runs out, so 0 or more means the
        // condition was met.
        ASSERT_GE(RunUntil([&] { return Enemy::countEnemies > 1; }, 8.0f), 0) << "it launched";
        Enemy* mother = nullptr;
        for (Enemy* e : Live())
            if (e->_settings.Type == launcher) mother = e;
        ASSERT_NE(mother, nullptr);
        // With the mother dead, only what she launched can hold the wave open.
        mother->OnHit(1000.0f);
        RunSeconds(1.0f);
        EXPECT_GE(Enemy::countEnemies, 4);
        EXPECT_EQ(loadMap->_idWave, 0) << "the wave waits for what its launcher sent out";
        ShootAll();
        EXPECT_GE(RunUntil([&] { return loadMap->_idWave == 1; }, 2.5f), 0);
        // Clears the field so the next launcher does not inherit live enemies.
        loadMap->StopLoadMap();
        GameManager::hideObject.Raise(0);
        RunSeconds(0.1f);
    }
}

}  // namespace
