#include "bosses/Boss.h"
#include "core/Pool.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/TweenManager.h"
#include "player/Bullet.h"
#include "player/BulletPet.h"
#include "player/BulletPet2Effect.h"
#include "player/Character.h"
#include "player/Pet.h"
#include "player/PetTemplates.h"
#include "tests/player/PlayerControllerFixture.h"

namespace {

// An enemy that keeps to a schedule of its own: a shot every half second on a timer, and a move
// tween, as the kinds have them.
class SchedulingEnemy : public Enemy {
public:
    int shots = 0;

protected:
    void Start() override {
        Enemy::Start();
        engine().timers().Interval(0.5f, [this] { ++shots; });
        engine().tweens().MoveY(transform(), transform().position().y + 3.0f, 6.0f);
    }
};

// The real ship with its pets, the ice pool as the play screen gives it, and targets in the
// pets' lanes. The main gun is held so only the pets fire.
class PetTest : public PlayerControllerFixture {
protected:
    Pool<BulletPet2Effect>* ice = nullptr;

    void SetUp() override {
        PlayerControllerFixture::SetUp();
        PlayFieldHooks::bulletHit = &Bullet::HitBy;
        icePool = Pool<BulletPet2Effect>(PetTemplates::IceEffect());
        ice = &icePool;
        PlayFieldHooks::poolBulletPet2 = [this] { return icePool.Spawn(); };
        FlyIn(TypeCharacter::Character1);
        ship->GetCharacter()->Attack(false);
    }

    Pet& pet(TypePet kind) const { return *ship->pets[static_cast<size_t>(kind)]; }
    float Lane(TypePet kind) const { return pet(kind).transform().position().x; }

    template <class T = Enemy>
    T& Target(engine::Vector3 at, float health = 100.0f) {
        engine::GameObject& o = engine.scene().CreateObject("enemy");
        o.layer = engine::Physics::NameToLayer("Enemy");
        o.transform().SetPosition(at);
        o.AddComponent<engine::CircleCollider2D>(0.3f).isTrigger = true;
        auto& enemy = o.AddComponent<T>();
        enemy._settings.Health = static_cast<int>(health);
        enemy._health = health;
        enemy.trnCenter = &engine.scene().CreateObject("centre", &o.transform()).transform();
        enemy.trnCenter->SetLocalPosition({0.0f, 0.2f, 0.0f});
        return enemy;
    }
    // Cues played so far with this clip: without a shell nothing frees a cue source.
    static int Cues(const std::string& clip) {
        int n = 0;
        for (engine::AudioSource* source : SoundManager::instance()->lsSound)
            if (source->clip() && source->clip()->name() == clip) ++n;
        return n;
    }
    int LiveIce() const {
        int n = 0;
        for (BulletPet2Effect* e : icePool.list) n += e->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
    // Runs until the second pet's next shot has frozen something, at most 3 s.
    void UntilFrozen(const Enemy& enemy) {
        ASSERT_GT(RunUntil([&] { return enemy._isPause; }, Ticks(3.0f)), 0);
    }

private:
    Pool<BulletPet2Effect> icePool;
};

TEST_F(PetTest, ASecondPickupWhileOnStartsTheLifetimeAfresh) {
    const float life = pet(TypePet::Pet1).LifeTimeDefault;
    ship->ShowPet(0);
    EXPECT_TRUE(pet(TypePet::Pet1)._isEnable);
    EXPECT_FALSE(pet(TypePet::Pet2).gameObject().activeSelf());
    Run(Ticks(life - 2.0f));
    ship->ShowPet(0);
    EXPECT_NEAR(pet(TypePet::Pet1).timeLeft(), life, 1e-4f);
    Run(Ticks(life - 1.0f));
    EXPECT_TRUE(pet(TypePet::Pet1).gameObject().activeSelf());
    Run(Ticks(1.0f) + 2);
    EXPECT_FALSE(pet(TypePet::Pet1).gameObject().activeSelf());
    EXPECT_FALSE(pet(TypePet::Pet1)._isEnable);
    EXPECT_EQ(pet(TypePet::Pet1).timeLeft(), 0.0f);
}

TEST_F(PetTest, APetFiresEveryPeriodOfItsLifeThenSwitchesOff) {
    Pet& scout = pet(TypePet::Pet1);
    scout.LifeTimeDefault = 10.0f;
    scout.TimeAttack = 1.0f;
    const int64_t before = Bullet::shipShotsFired;
    ship->ShowPet(0);
    Run(Ticks(12.0f));
    const int64_t shots = Bullet::shipShotsFired - before;
    EXPECT_GE(shots, 9);
    EXPECT_LE(shots, 10);
    EXPECT_FALSE(scout.gameObject().activeSelf());
    // The clock goes on and fires nothing while the pet is off.
    Run(Ticks(3.0f));
    EXPECT_EQ(Bullet::shipShotsFired - before, shots);
}

TEST_F(PetTest, StartAndReviveHideBothPets) {
    ship->ShowPet(0);
    ship->ShowPet(1);
    ship->Init();
    EXPECT_FALSE(pet(TypePet::Pet1).gameObject().activeSelf());
    EXPECT_FALSE(pet(TypePet::Pet2).gameObject().activeSelf());
    ship->ShowPet(1);
    ship->InitRevive();
    EXPECT_FALSE(pet(TypePet::Pet2)._isEnable);
}

TEST_F(PetTest, TheFreezingShotFliesThroughABossHurtingItAndFreezesNothing) {
    engine::GameObject& o = engine.scene().CreateObject("boss");
    o.layer = engine::Physics::NameToLayer("Enemy");
    o.transform().SetPosition({Lane(TypePet::Pet2), 0.0f, 0.0f});
    o.AddComponent<engine::CircleCollider2D>(0.6f).isTrigger = true;
    auto& boss = o.AddComponent<Boss>();
    boss.trnCenter = &engine.scene().CreateObject("centre", &o.transform()).transform();
    boss._health = 100.0f;
    ship->ShowPet(1);
    ASSERT_GT(RunUntil([&] { return boss._health < 100.0f; }, Ticks(3.0f)), 0);
    const BulletPet* shot = nullptr;
    for (BulletPet* b : pet(TypePet::Pet2).poolBulletPet.list)
        if (b->gameObject().activeSelf() && std::abs(b->transform().position().y) < 1.5f) shot = b;
    ASSERT_NE(shot, nullptr);
    EXPECT_FLOAT_EQ(boss._health, 100.0f - shot->_damage);
    Run(Ticks(0.3f));
    EXPECT_TRUE(shot->gameObject().activeSelf());
    EXPECT_GT(shot->transform().position().y, 0.6f);
    EXPECT_EQ(LiveIce(), 0);
}

TEST_F(PetTest, TheFreezingShotHoldsAnEnemyForFourSecondsAndItsScheduleGoesOn) {
    auto& enemy = Target<SchedulingEnemy>({Lane(TypePet::Pet2), 1.0f, 0.0f}, 1000.0f);
    const float homeY = enemy.transform().position().y;
    ship->ShowPet(1);
    const int cuesBefore = Cues(SoundManager::instance()->clips.ice_block3);
    UntilFrozen(enemy);
    // The shot is spent on it, the ice sits at its centre and the cue plays.
    EXPECT_EQ(LiveIce(), 1);
    BulletPet2Effect& block = *ice->list.front();
    EXPECT_EQ(block.enemy, &enemy);
    EXPECT_NEAR(block.transform().position().y, enemy.trnCenter->position().y, 1e-5f);
    EXPECT_GT(Cues(SoundManager::instance()->clips.ice_block3), cuesBefore);
    pet(TypePet::Pet2).Hide();
    const float heldAt = enemy.transform().position().y;
    const int shotsAt = enemy.shots;
    Run(Ticks(3.9f));
    EXPECT_TRUE(enemy._isPause);
    EXPECT_FLOAT_EQ(enemy.transform().position().y, heldAt);
    EXPECT_GE(enemy.shots, shotsAt + 7);
    Run(Ticks(0.2f));
    EXPECT_FALSE(enemy._isPause);
    // A second shot that struck it while held added a second ice; the first thaw takes both.
    EXPECT_EQ(LiveIce(), 0);
    Run(Ticks(0.5f));
    EXPECT_GT(enemy.transform().position().y, heldAt);
    EXPECT_GT(heldAt, homeY);
}

TEST_F(PetTest, AFrozenEnemyShotDownTakesItsIceAtOnce) {
    Enemy& enemy = Target({Lane(TypePet::Pet2), 1.0f, 0.0f});
    ship->ShowPet(1);
    UntilFrozen(enemy);
    pet(TypePet::Pet2).Hide();
    enemy.OnHit(1000.0f);
    Run(1);
    EXPECT_EQ(LiveIce(), 0);
}

// An ice freed early and reused on another enemy keeps that enemy frozen its full 4 s: the
// older use's timer thaws only the enemy it froze.
TEST_F(PetTest, AReusedIceIsNeverThawedByAnOlderUse) {
    Enemy& first = Target({Lane(TypePet::Pet2), 1.0f, 0.0f});
    ship->ShowPet(1);
    UntilFrozen(first);
    pet(TypePet::Pet2).Hide();
    BulletPet2Effect& block = *ice->list.front();
    first.OnHit(1000.0f);
    Run(Ticks(1.0f));
    Enemy& second = Target({3.0f, 3.0f, 0.0f});
    block.Init(&second.transform());
    ASSERT_EQ(block.enemy, &second);
    // The first use's 4 s run out here.
    Run(Ticks(3.0f) + 2);
    EXPECT_TRUE(second._isPause);
    EXPECT_TRUE(block.gameObject().activeSelf());
    EXPECT_NEAR(block.timeLeft(), 1.0f, 0.05f);
    Run(Ticks(1.0f));
    EXPECT_FALSE(second._isPause);
    EXPECT_FALSE(block.gameObject().activeSelf());
}

// An enemy shot down while frozen and started again from its pool keeps a new freeze its full
// 4 s: the use that froze it in its last life has nothing left to thaw.
TEST_F(PetTest, AnEnemyStartedAgainIsNeverThawedByAUseOfItsLastLife) {
    Enemy& enemy = Target({Lane(TypePet::Pet2), 1.0f, 0.0f});
    ship->ShowPet(1);
    UntilFrozen(enemy);
    pet(TypePet::Pet2).Hide();
    enemy.OnHit(1000.0f);
    Run(Ticks(1.0f));
    enemy.Init(false);
    ASSERT_FALSE(enemy._isPause);
    BulletPet2Effect* block = PlayFieldHooks::poolBulletPet2();
    block->Init(&enemy.transform());
    ASSERT_EQ(block->enemy, &enemy);
    // The last life's 4 s run out here.
    Run(Ticks(3.0f) + 2);
    EXPECT_TRUE(enemy._isPause);
    EXPECT_TRUE(block->gameObject().activeSelf());
    Run(Ticks(1.0f));
    EXPECT_FALSE(enemy._isPause);
    EXPECT_FALSE(block->gameObject().activeSelf());
}

TEST_F(PetTest, ClearingTheFieldTakesEveryIceAndTheFreezeStillRunsOut) {
    Enemy& enemy = Target({Lane(TypePet::Pet2), 1.0f, 0.0f});
    ship->ShowPet(1);
    UntilFrozen(enemy);
    pet(TypePet::Pet2).Hide();
    GameManager::hideObject.Raise(0);
    EXPECT_EQ(LiveIce(), 0);
    EXPECT_TRUE(enemy._isPause);
    Run(Ticks(BulletPet2Effect::kFreezeSeconds) + 1);
    EXPECT_FALSE(enemy._isPause);
}

// An enemy taken off by the clear and started again within the 4 s keeps a new freeze whole.
TEST_F(PetTest, AClearedEnemyStartedAgainKeepsItsNewFreeze) {
    Enemy& enemy = Target({Lane(TypePet::Pet2), 1.0f, 0.0f});
    ship->ShowPet(1);
    UntilFrozen(enemy);
    pet(TypePet::Pet2).Hide();
    GameManager::hideObject.Raise(0);
    Run(Ticks(1.0f));
    enemy.Init(false);
    BulletPet2Effect* block = PlayFieldHooks::poolBulletPet2();
    block->Init(&enemy.transform());
    Run(Ticks(3.0f) + 2);
    EXPECT_TRUE(enemy._isPause);
    EXPECT_TRUE(block->gameObject().activeSelf());
    Run(Ticks(1.0f));
    EXPECT_FALSE(enemy._isPause);
}

TEST_F(PetTest, TheFirstPetsShotDamagesAndIsSpent) {
    Enemy& enemy = Target({Lane(TypePet::Pet1), 1.0f, 0.0f});
    ship->ShowPet(0);
    ASSERT_GT(RunUntil([&] { return enemy._health < 100.0f; }, Ticks(2.0f)), 0);
    EXPECT_FALSE(enemy._isPause);
    EXPECT_FLOAT_EQ(enemy._health,
                    100.0f - ship->pets[0]->poolBulletPet.list.front()->InfoBulletPets[0].Damage);
    EXPECT_EQ(LiveIce(), 0);
}

}  // namespace
