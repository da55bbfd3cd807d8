#include "bosses/Boss1.h"
#include "bosses/Boss2.h"
#include "bosses/Boss3.h"
#include "bosses/Boss4.h"
#include "bosses/Boss5.h"
#include "bosses/Boss6.h"
#include "bosses/Boss7.h"
#include "core/RunScope.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/platform/WorkerThreads.h"
#include "engine/platform/DataFolder.h"
#include "tests/bosses/BossFixture.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/AllocationCounter.h"

#include <functional>

namespace {

// A boss kept on its heaviest attack, started again whenever the boss leaves it: volleys come
// back to back, faster than any order the boss picks itself.
struct Heavy {
    TypeBoss kind;
    std::function<void(Boss&)> keep;
};

template <class T>
std::function<void(Boss&)> Looping(std::string T::*animation) {
    return [animation](Boss& b) {
        T& boss = static_cast<T&>(b);
        if (b._settings.skeAni->state().currentAnimationName() != boss.*animation)
            boss.ChangeStage(boss.*animation, true, {});
    };
}

const std::vector<Heavy>& Fights() {
    static const std::vector<Heavy> fights = {
        {TypeBoss::boss1, Looping<Boss1>(&Boss1::STATE_ATTACK1)},
        {TypeBoss::boss2, Looping<Boss2>(&Boss2::STATE_ATTACK1)},
        {TypeBoss::boss3, Looping<Boss3>(&Boss3::STATE_ATTACK1)},
        {TypeBoss::boss4, Looping<Boss4>(&Boss4::STATE_ATTACK1)},
        {TypeBoss::boss5,
         [](Boss& b) {
             auto& boss = static_cast<Boss5&>(b);
             if (std::string(boss.currentAttack) != "paired launch") boss.SetAttack2();
         }},
        {TypeBoss::boss6, Looping<Boss6>(&Boss6::STATE_ATTACK1)},
        {TypeBoss::boss7,
         [](Boss& b) {
             auto& boss = static_cast<Boss7&>(b);
             if (std::string(boss.currentAttack) != "sweep") boss.StateAttack2();
         }},
    };
    return fights;
}

// With the shell, which frees each cue's source once its clip has played, as in a run.
class BossShotsReadyTest : public BossFixture {
protected:
    void SetUp() override {
        BossFixture::SetUp();
        engine::DataFolder::Init(data.path());
        engine.scene().CreateObject("shell").AddComponent<GameManager>().isLoadDefault = false;
        RunScope::Begin();
        // The play screen's sound manager, with its cue sources.
        SoundManager::instance();
    }
    void TearDown() override {
        GameManager::Instance = nullptr;
        BossFixture::TearDown();
    }

    ws_test::TempFolder data;
};

}  // namespace

// What a boss's attacks can have in flight at once is made with the boss: once it has entered
// (and the spawner has made its minions, which a level does before its first wave), its attacks
// at their fastest make no object and allocate nothing.
TEST_F(BossShotsReadyTest, AFightMakesNothingOnceTheBossHasEntered) {
    for (const Heavy& fight : Fights()) {
        SCOPED_TRACE(std::string(ToString(fight.kind)));
        Boss& boss = *spawner->SpawnBoss({fight.kind, 1000000000});
        Run(Ticks(Boss::kEntrySeconds) + 1);
        while (spawner->preparing()) engine.Tick();
        engine.audioLibrary().WaitUntilReady();
        engine.painters().WaitIdle();

        const int objects = engine.scene().objectCount();
        long long allocations = 0;
        int most = 0;
        for (int i = 0; i < Ticks(20.0f); ++i) {
            const long long before = testsupport::AllocationCount();
            fight.keep(boss);
            engine.Tick();
            allocations += testsupport::AllocationCount() - before;
            if (i % 30 == 0) most = std::max(most, LiveBossProjectiles() + LiveEnemies());
        }
        // Sanitizer builds keep their own allocator and count nothing: the objects still tell.
        if (testsupport::AllocationsCounted()) {
            EXPECT_EQ(allocations, 0);
        }
        EXPECT_EQ(engine.scene().objectCount(), objects);
        EXPECT_GT(most, 0) << "the attack put something on the field";
        GameManager::hideObject.Raise(0);
        Run(2);
    }
}
