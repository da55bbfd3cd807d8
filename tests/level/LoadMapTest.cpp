/*
 * Plays small levels through the wave director tick by tick, 60 ticks to a second, and checks when
 * it moves to the next wave, ends a level or stops. A level must be in place before Init: Classic
 * ones in the classic map, which the fixture's loader reads, and those of other modes in the shell
 * that Endless builds. From then on tests only tick the engine, shoot enemies, and read the
 * director's wave and map numbers, the live enemies and the completion count. Expected times add
 * up from a wave's limit, a 2 s pause after it and 3 s before a level or asset ends.
 */
#include "tests/level/LoadMapFixture.h"

#include "enemies/EnemyFire.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// When the next wave starts, counted from the wave's own start.
struct WaveEnd {
    // Becomes the test's name suffix, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    WaveData wave;
    ModeGame mode;
    float shootAllAt;  // negative: the enemies stay alive
    float nextWaveAt;
};

class WaveEndTest : public LevelFixture, public testing::WithParamInterface<WaveEnd> {};

TEST_P(WaveEndTest, NextWaveStartsAtTheEarlierOfTimeLimitAndClearFieldPlusThePause) {
    const WaveEnd& row = GetParam();
    // The second wave's 100 s delay marks it in the check of waveData below and keeps it from
    // ending during the test.
    DataMap map = Level({row.wave, CellWave(1, 100.0f)});
    if (row.mode == ModeGame::Classic) {
        classic[1] = map;
    } else {
        Endless({map}, row.mode);
    }
    loadMap->Init(1);
    int shotAt = 0;
    if (row.shootAllAt >= 0.0f) {
        // The search for the next wave starts only after the shots, so shotAt is added back to
        // measure from the wave's start: shot at 2 s and found 2 s later makes 4 s.
        shotAt = Ticks(row.shootAllAt);
        Run(shotAt);
        EXPECT_EQ(loadMap->_idWave, 0);
        ShootAll();
    }
    int next = RunUntil([&] { return loadMap->_idWave == 1; });
    EXPECT_ABOUT_SECONDS(shotAt + next, row.nextWaveAt);
    EXPECT_EQ(loadMap->waveData.Delay, 100.0f);
    // The new wave adds at most one enemy of its own, so more than one alive proves that earlier
    // ones remained. The empty wave has none to leave behind.
    if (row.shootAllAt < 0.0f && row.wave.CountEnemy > 0) {
        EXPECT_GT(static_cast<int>(Live().size()), 1) << "the earlier wave's enemies stay";
    }
}

// A 1 s limit plus the 2 s pause gives 3 s. A field cleared at 2 s gives 4 s, well before the 5 +
// 2 = 7 s of the limit, and an empty wave leaves just the pause. Falling formations outside
// Classic skip the pause and hand over at the bare 1 s limit.
INSTANTIATE_TEST_SUITE_P(
    Waves, WaveEndTest,
    testing::Values(
        WaveEnd{"limit_passes_with_enemies_alive", LevelFixture::CellWave(2, 1.0f),
                ModeGame::Classic, -1.0f, 3.0f},
        WaveEnd{"field_cleared_before_the_limit", LevelFixture::CellWave(1, 5.0f),
                ModeGame::Classic, 2.0f, 4.0f},
        WaveEnd{"empty_wave_passes_at_once", LevelFixture::CellWave(0, 10.0f), ModeGame::Classic,
                -1.0f, 2.0f},
        WaveEnd{"formation_in_classic_pauses", LevelFixture::FallWave(5, 1.0f), ModeGame::Classic,
                -1.0f, 3.0f},
        WaveEnd{"formation_in_endless_does_not", LevelFixture::FallWave(5, 1.0f),
                ModeGame::Endless, -1.0f, 1.0f},
        WaveEnd{"formation_in_pvp_does_not", LevelFixture::FallWave(5, 1.0f), ModeGame::PvP,
                -1.0f, 1.0f},
        WaveEnd{"path_wave_cleared", LevelFixture::PathWave(1, 6.0f, -1), ModeGame::Classic, 1.0f,
                3.0f}),
    [](const testing::TestParamInfo<WaveEnd>& info) { return std::string(info.param.name); });

class LoadMapTest : public LevelFixture {};

TEST_F(LoadMapTest, LeftoverEnemiesHoldBackClearanceButNotTheTimeLimit) {
    classic[1] = Level({CellWave(1, 1.0f), CellWave(1, 4.0f), CellWave(1, 100.0f)});
    loadMap->Init(1);
    EXPECT_ABOUT_SECONDS(RunUntil([&] { return loadMap->_idWave == 1; }), 3.0f);
    // Shooting only the second wave's enemy leaves the first one's alive: the limit decides.
    Live().back()->OnHit(1000.0f);
    EXPECT_EQ(Enemy::countEnemies, 1);
    // Had clearance looked at the second wave's enemy alone, the next wave would come after the 2
    // s pause. With one leftover alive it takes the whole 4 + 2 s.
    EXPECT_ABOUT_SECONDS(RunUntil([&] { return loadMap->_idWave == 2; }), 6.0f);
}

TEST_F(LoadMapTest, LevelCompletesThreeSecondsAfterTheLastWavesFieldIsClear) {
    classic[1] = Level({CellWave(1, 1.0f)});
    loadMap->Init(1);
    // Far beyond the 1 s limit and its pause, so only the living enemy can be holding back the
    // end.
    RunSeconds(6.0f);
    EXPECT_EQ(completes, 0) << "an enemy is still alive";
    ShootAll();
    EXPECT_ABOUT_SECONDS(RunUntil([&] { return completes == 1; }), 3.0f);
    // Further ticks must neither complete the level a second time nor load it again.
    RunSeconds(10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(classicLoads[1], 1);
}

TEST_F(LoadMapTest, EachLevelSetsItsOwnEnemyFireAndALevelWithoutOnePlaysAtOne) {
    classic[1] = Level({CellWave(1, 1.0f)});
    classic[1].ShotSpeed = 1.5f;
    classic[1].ShotRate = 1.25f;
    classic[2] = Level({CellWave(1, 1.0f)});
    loadMap->Init(1);
    Run(2);
    EXPECT_EQ(EnemyFire::speed, 1.5f);
    EXPECT_EQ(EnemyFire::rate, 1.25f);
    // The next level must not inherit the shots of the one before.
    loadMap->Init(2);
    Run(2);
    EXPECT_EQ(EnemyFire::speed, 1.0f);
    EXPECT_EQ(EnemyFire::rate, 1.0f);
}

TEST_F(LoadMapTest, BossWaveWarnsForFourSecondsThenWaitsForTheBossToDie) {
    BossWarning& warning = MakeWarning();
    engine::GameObject& blast = engine.scene().CreateObject("boss blast");
    blast.SetActive(false);
    loadMap->bossWarning = &warning;
    loadMap->effBossDie = &blast;
    classic[1] = Level({CellWave(1, 1.0f), BossWave()});
    loadMap->Init(1);

    // The boss wave begins at 3 s, the first wave's 1 s limit plus the pause, so by now it is
    // current while the first enemy still lives.
    RunSeconds(4.0f);
    EXPECT_EQ(loadMap->_idWave, 1);
    EXPECT_FALSE(warning.gameObject().activeSelf()) << "the warning waits for an empty field";
    ShootAll();
    Run(2);
    EXPECT_TRUE(warning.gameObject().activeSelf());
    Boss* boss = nullptr;
    int entered = RunUntil([&] {
        // The slot may be null, or its boss inactive, until the warning is over. The capture by
        // reference leaves the found boss usable after the wait.
        boss = spawner->lsBoss.at(0);
        return boss && boss->gameObject().activeSelf();
    });
    // Adds the two ticks already run since the field was cleared.
    EXPECT_ABOUT_SECONDS(entered + 2, 4.0f);
    EXPECT_FALSE(warning.gameObject().activeSelf());
    EXPECT_EQ(boss->_health, 50.0f);

    RunSeconds(10.0f);
    EXPECT_EQ(completes, 0) << "the boss is alive";
    boss->OnHit(1000.0f);
    EXPECT_TRUE(blast.activeSelf());
    EXPECT_EQ(blast.transform().position(), boss->trnCenter->position());
    EXPECT_ABOUT_SECONDS(RunUntil([&] { return !blast.activeSelf(); }), 2.0f);
    // The 2 s pause, an empty field already, then the 3 s before the end: 5 s after the death.
    EXPECT_SECONDS_WITHIN(Ticks(2.0f) + RunUntil([&] { return completes == 1; }), 5.0f, 3);
}

TEST_F(LoadMapTest, EndlessAndPvpWalkEveryAssetThenComplete) {
    // Each pass builds a new shell with its own assets, so the completion count restarts from 0 as
    // well.
    for (ModeGame mode : {ModeGame::Endless, ModeGame::PvP}) {
        SCOPED_TRACE(ToString(mode));
        completes = 0;
        Endless({Level({CellWave(0, 1.0f)}, "a"), Level({CellWave(0, 1.0f)}, "b"),
                 Level({CellWave(0, 1.0f)}, "c")},
                mode);
        loadMap->Init(1);
        std::vector<std::string> played;
        // The condition is evaluated before each tick, so it also samples the asset's name and
        // records it when it changes. Neighbouring assets need different names to show up
        // separately.
        int done = RunUntil([&] {
            if (played.empty() || played.back() != loadMap->_dataMap.Name)
                played.push_back(loadMap->_dataMap.Name);
            return completes == 1;
        });
        // Each asset: an empty wave, its 2 s pause, then 3 s before the next asset.
        EXPECT_SECONDS_WITHIN(done, 15.0f, 6);
        EXPECT_EQ(played, (std::vector<std::string>{"a", "b", "c"}));
        // The map index has moved one past the last asset, index 2.
        EXPECT_EQ(loadMap->_idMap, 3);
    }
    EXPECT_TRUE(classicLoads.empty());
}

// A replay as the game makes one: the screen change clears the field and ends the old run's
// streams, and the director's Init(-1) follows. The live count is the field's at every step.
TEST_F(LoadMapTest, InitMinusOneReplaysTheClassicLevelFromItsFirstWaveAndDropsTheOldStreams) {
    // Wave 0 streams an enemy every 0.5 s for 10 s.
    classic[7] = Level({CellWave(20, 1.0f), CellWave(1, 100.0f)});
    loadMap->Init(7);
    RunSeconds(4.0f);
    // Wave 0 gave way at 3 s, yet its stream of 20 has enemies left to spawn until 9.5 s. That is
    // what the stop has to cut off.
    ASSERT_EQ(loadMap->_idWave, 1);
    ASSERT_GT(Live().size(), 1u);
    GameManager::hideObject.Raise(-1);
    loadMap->StopLoadMap();
    EXPECT_EQ(Enemy::countEnemies, 0);
    RunSeconds(2.0f);
    EXPECT_TRUE(Live().empty()) << "no old stream spawns into the pause before the replay";
    // The -1 stands for the level already chosen, so map 7 is loaded a second time.
    loadMap->Init(-1);
    EXPECT_EQ(classicLoads[7], 2);
    EXPECT_EQ(loadMap->_idMap, 7);
    EXPECT_EQ(loadMap->_idWave, 0);
    // A delay of 1 identifies wave 0, as wave 1 has 100.
    EXPECT_EQ(loadMap->waveData.Delay, 1.0f);
    // No tick has run since Init, so the first enemy appears within the call itself.
    EXPECT_EQ(Enemy::countEnemies, 1);
    EXPECT_EQ(Live().size(), 1u);
    RunSeconds(2.0f);
    EXPECT_EQ(Enemy::countEnemies, 5) << "only the new stream spawns: at 0, 0.5, 1, 1.5 and 2 s";
    EXPECT_EQ(Live().size(), 5u);
    EXPECT_ABOUT_SECONDS(Ticks(2.0f) + RunUntil([&] { return loadMap->_idWave == 1; }), 3.0f);
}

TEST_F(LoadMapTest, StopLoadMapEndsTheLevelAndEveryStream) {
    // Wave 0 streams for 10 s; wave 1, from 3 s, streams along a path.
    WaveData cells = CellWave(20, 1.0f);
    classic[1] = Level({cells, PathWave(20, 1.0f, -1), CellWave(1, 1.0f)});
    loadMap->Init(1);
    RunSeconds(4.0f);
    ASSERT_EQ(loadMap->_idWave, 1);
    loadMap->StopLoadMap();
    size_t live = Live().size();
    // Long enough for both streams to have run dry, at about 9.5 s and 12.5 s from the start, and
    // for wave 1's limit and pause to have passed. Any surviving part would change the live count
    // or the wave number.
    RunSeconds(20.0f);
    EXPECT_EQ(Live().size(), live);
    EXPECT_EQ(loadMap->_idWave, 1);
    EXPECT_EQ(completes, 0);
}

TEST_F(LoadMapTest, StartCellsFollowTheGridAndCellZeroIsNone) {
    struct Row {
        GridCell cell;
        bool found;
    };
    // Cells count from 1. The far corner {7, 4} exists, while one step beyond it in either
    // direction gives null, as does {0, 0}, which path and falling waves carry.
    for (Row row : {Row{{0, 0}, false}, Row{{1, 1}, true}, Row{{4, 2}, true}, Row{{7, 4}, true},
                    Row{{8, 1}, false}, Row{{3, 5}, false}}) {
        SCOPED_TRACE(std::to_string(row.cell.x) + "," + std::to_string(row.cell.y));
        engine::Transform* target = loadMap->GetPosStart(row.cell);
        ASSERT_EQ(target != nullptr, row.found);
        if (!target) continue;
        engine::Vector2 at = start_grid::Position(row.cell);
        EXPECT_EQ(target->position(), (engine::Vector3{at.x, at.y, 0.0f}));
    }
    EXPECT_EQ(loadMap->_listPos.size(), static_cast<size_t>(start_grid::kColumns * start_grid::kRows));
}

}  // namespace
