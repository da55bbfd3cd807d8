#include "tests/app/MainSceneFixture.h"

#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "level/DataMap.h"
#include "player/PlayerController.h"

#include <string>

namespace {

// A level that keeps its first wave streaming: an enemy every 0.5 s for 10 s at a start cell,
// then a quiet second wave. The ship holds fire so the enemies stay; they are mines, which never
// fire back, so no shot of theirs ends the attempt.
DataMap StreamingLevel() {
    DataMap map;
    map.Name = "stream";
    map.lsDataInfoEnemy.assign(kEnemyKinds, DataInfoEnemy{1.0f, 0.5f, 50});
    WaveData stream;
    stream.TypeEnemy = static_cast<int>(TypeEnemy::enemy11);
    stream.CountEnemy = 20;
    stream.Delay = 30.0f;
    stream.posStart = {4, 2};
    WaveData quiet = stream;
    quiet.CountEnemy = 1;
    map.Waves = {stream, quiet};
    return map;
}

class RunLifetimeTest : public MainSceneTest {
protected:
    void StartStreamingLevel() {
        Play().loadMap->LoadClassicMap = [](int) { return StreamingLevel(); };
        app::StartLevel(ModeGame::Classic, 1, TypeCharacter::Character1);
    }
    // What the run shows and counts, as a fresh start of the level would have it.
    void ExpectFreshField(const std::string& when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(LiveEnemies(), 0);
        EXPECT_EQ(Enemy::countEnemies, 0);
        EXPECT_EQ(Play().score, 0);
        EXPECT_EQ(Play().coin, 0);
    }
};

// REPLAY from the defeat panel while the old attempt's wave was still streaming and its coins
// still counting: nothing of that attempt reaches the new one, and the live count stays true to
// the field for the whole replay.
TEST_F(RunLifetimeTest, ReplayStartsFromTheStateOfAFreshStart) {
    StartStreamingLevel();
    Run(2.5f);
    PlayerController::_isAttack = false;
    Run(3.0f);
    ASSERT_GT(LiveEnemies(), 3);
    Play().AddCoin(40);
    Run(0.5f);
    PlayerController::instance()->SetDie();
    Run(1.1f);
    Click("continue/card/skip");
    Click("defeat/card/restart");
    for (float t = 0.0f; t < 1.8f; t += 0.3f) {
        ExpectFreshField("during the fly-in, " + std::to_string(t) + " s");
        Run(0.3f);
    }
    // The level starts again 2 s after the press; from then on the count is the field's.
    Run(0.4f);
    PlayerController::_isAttack = false;
    EXPECT_EQ(Play().loadMap->_idWave, 0);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(Enemy::countEnemies, LiveEnemies()) << "at " << i << " s of the replay";
        Run(1.0f);
    }
    EXPECT_EQ(LiveEnemies(), 20) << "one stream of 20, not the old one's rest on top";
    EXPECT_EQ(Play().coin, 0);
}

// The ship's 0.7 s defeat request, and a panel's delayed opening, belong to the run: a player
// who pauses at once and goes home finds the home screen running, and the next level starts
// without a continue offer over it.
TEST_F(RunLifetimeTest, ADefeatLeftBehindDoesNotFollowThePlayerHome) {
    StartStreamingLevel();
    Run(3.0f);
    PlayerController::instance()->SetDie();
    Run(0.2f);
    Click("play/pause");
    Click("paused/card/home");
    Run(2.0f);
    EXPECT_EQ(GameManager::_sceneActivate, StateScene::HOME);
    EXPECT_EQ(engine_->time().timeScale(), 1.0f);
    EXPECT_FALSE(Shown("continue"));
    app::StartLevel(ModeGame::Classic, 1, TypeCharacter::Character1);
    Run(3.0f);
    EXPECT_FALSE(Shown("continue"));
    EXPECT_FALSE(Shown("defeat"));
    EXPECT_EQ(engine_->time().timeScale(), 1.0f);
    EXPECT_TRUE(PlayerController::instance()->gameObject().activeInHierarchy());
}

// The engine loop plays through the fly-in and stops when the ship lands; a player who leaves
// before that takes no engine noise to the menus.
TEST_F(RunLifetimeTest, TheEngineLoopStopsWhenThePlayerLeavesDuringTheFlyIn) {
    StartStreamingLevel();
    Run(0.5f);
    engine::AudioSource* loop = SoundManager::instance()->SoundPlayer;
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->isPlaying());
    Click("play/pause");
    Click("paused/card/home");
    EXPECT_FALSE(loop->isPlaying());
    Run(3.0f);
    EXPECT_FALSE(loop->isPlaying());
}

}  // namespace
