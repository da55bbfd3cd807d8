/*
 * Plays each enemy kind in simulated time and checks when it moves, animates, fires, launches
 * others and dies. Enemies enter as free ones, on a spawner's path or in a falling row, and the
 * same kind has to behave differently in each. Shots are measured as the difference between two
 * readings of the running total BulletEnemy::shotsFired, so the first reading must come before the
 * time being measured. Enemies and bullets are pooled and the counters are static, so many tests
 * clear the field or reset a counter between rounds. Random waits are handled by running until an
 * event shows, or for longer than the longest wait.
 */
#include "enemies/Enemy1.h"
#include "enemies/Enemy12.h"
#include "enemies/Enemy1Attack.h"
#include "enemies/Enemy24.h"
#include "enemies/Enemy25.h"
#include "enemies/Enemy26.h"
#include "enemies/BulletEnemy12.h"
#include "enemies/BulletEnemy22_1.h"
#include "enemies/BulletEnemy24.h"
#include "enemies/BulletEnemy25.h"
#include "enemies/EnemyFire.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/enemies/KindFixture.h"

#include <functional>
#include <set>
#include <string>

namespace {

using engine::Vector2;
using engine::Vector3;

// RunUntil stops on the very frame an event shows, which lets a test measure the seconds that
// follow from that event rather than from a random start.
class EnemyKindsTest : public KindFixture {
protected:
    // Runs frame by frame until `done` holds; false when it never did within `seconds`.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        // The condition is tested before each frame, so nothing is run if it already holds. Six
        // seconds allow 360 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            engine.Tick();
        }
        // Covers the last frame run, which the loop has not tested yet.
        return done();
    }
    static std::string Animation(Enemy& e) { return e._settings.skeAni->state().currentAnimationName(); }
    template <class T>
    int Count() {
        return static_cast<int>(Live<T>().size());
    }
};

// Kind after kind goes through the same life: twenty seconds in a free wave, shot down, started
// again from the pool and cleared by the signal.
TEST_F(EnemyKindsTest, EveryKindCyclesThroughItsStatesForTwentySecondsAndCanBeShotDown) {
    struct Case {
        TypeEnemy kind;
        int fires;  // in a free wave of 20 s: 1 it does, 0 it does not, -1 it may (a coin toss)
        std::set<std::string> plays;  // animations it must show
    };
    using T = TypeEnemy;
    const std::set<std::string> idle{"idle"}, attacks{"idle", "attack"};
    const Case cases[] = {
        {T::enemy1, 0, {"idle", "move", "angry"}}, {T::enemy2, 0, idle}, {T::enemy3, -1, idle},
        {T::enemy4, 1, attacks}, {T::enemy5, 1, attacks}, {T::enemy6, 1, attacks},
        {T::enemy7, 0, {"idle", "lunge", "return"}}, {T::enemy8, 1, attacks}, {T::enemy9, 0, idle},
        {T::enemy10, 0, idle}, {T::enemy11, 0, idle}, {T::enemy12, 1, attacks},
        {T::enemy13, 1, attacks}, {T::enemy14, 0, idle}, {T::enemy15, 1, idle},
        {T::enemy16, 1, idle}, {T::enemy17, 1, idle}, {T::enemy18, 1, idle},
        {T::enemy19, 1, idle}, {T::enemy20, 1, idle}, {T::enemy21, 1, attacks},
        {T::enemy22, 1, attacks}, {T::enemy23, 0, attacks}, {T::enemy24, 1, attacks},
        {T::enemy25, 1, attacks}, {T::enemy26, 1, {"idle", "attack", "sting"}},
    };
    // A kind added to the enum without a row in this table stops the build.
    static_assert(std::size(cases) == kEnemyKinds);
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.kind));
        // The counter is static, so what the previous kind left behind is wiped first.
        Enemy::countEnemies = 0;
        Enemy& e = Free(c.kind, {0.0f, 2.0f, 0.0f});
        e.isAttack = false;
        std::set<std::string> played;
        std::set<std::pair<int, int>> places;
        const int64_t shots = BulletEnemy::shotsFired;
        bool exploded = false;
        // Ends early when the enemy goes inactive, as the diver does when it blows itself up.
        for (int i = 0; i < 20 * 60 && e.gameObject().activeSelf(); ++i) {
            engine.Tick();
            played.insert(Animation(e));
            const Vector3 p = e.transform().position();
            // Positions are kept as quarter-unit cells, so x = 1.3 falls in cell 5. Tiny jitter
            // adds few cells, and more than three means real movement.
            places.insert({static_cast<int>(p.x * 4.0f), static_cast<int>(p.y * 4.0f)});
        }
        // The loop above ended on the frame the diver vanished, so its explosion is still live
        // here.
        for (Enemy1Attack* blast : Live<Enemy1Attack>()) exploded = exploded || blast != nullptr;
        for (const std::string& name : c.plays) EXPECT_TRUE(played.count(name)) << "never played " << name;
        EXPECT_GT(places.size(), 3u) << "it moves about the field";
        // Kind three tosses a coin for its shot, so its -1 skips this check.
        if (c.fires >= 0) {
            EXPECT_EQ(BulletEnemy::shotsFired > shots, c.fires == 1);
        }
        if (c.kind == T::enemy1) {
            EXPECT_TRUE(exploded) << "a diver blows itself up";
            // The diver is already gone, so there is nothing left to shoot down.
            continue;
        }
        ASSERT_TRUE(e.gameObject().activeSelf());
        // Read just before the kill, because kinds that launch others have more than themselves in
        // the count.
        const int live = Enemy::countEnemies;
        e.OnHit(1000.0f);
        EXPECT_FALSE(e.gameObject().activeSelf());
        EXPECT_EQ(Enemy::countEnemies, live - 1);
        // Started again, the clear-field signal takes it off with everything it sent out.
        EXPECT_EQ(&Free(c.kind), &e);
        Run(0.5f);
        GameManager::hideObject.Raise(0);
        EXPECT_FALSE(e.gameObject().activeSelf());
        EXPECT_TRUE(LiveEnemies().empty());
        EXPECT_TRUE(Live().empty());
        Run(0.1f);
    }
}

TEST_F(EnemyKindsTest, InAFallingRowNoKindMovesOnItsOwnOrAttacks) {
    for (int k = 0; k < kEnemyKinds; ++k) {
        const auto kind = static_cast<TypeEnemy>(k);
        SCOPED_TRACE(ToString(kind));
        // Starting from zero makes the final count meaningful: the five add themselves and take
        // themselves off, and a launched extra would leave it above zero.
        Enemy::countEnemies = 0;
        Row(kind);
        EXPECT_EQ(ShotsDuring(7.5f), 0);
        EXPECT_EQ(Count<Enemy1Attack>(), 0);
        EXPECT_EQ(Enemy::countEnemies, 0) << "all five crossed the screen, and none launched anything";
    }
}

TEST_F(EnemyKindsTest, AReusedEnemyFallingInARowDoesNotCarryOnItsLastAttack) {
    Enemy& e = Free(TypeEnemy::enemy4);
    // Killed in the middle of its attack, so that it goes back to the pool with the attack
    // animation under way.
    ASSERT_TRUE(RunUntil([&] { return Animation(e) == "attack"; }, 10.0f));
    e.OnHit(1000.0f);
    Row(TypeEnemy::enemy4);
    EXPECT_EQ(ShotsDuring(7.5f), 0) << "its attack animation's events must not fire from the row";
}

TEST_F(EnemyKindsTest, KindTwelveFiresOnlyOnItsTwoNamedEventsAndNeverOnAPath) {
    auto& mantis = static_cast<Enemy12&>(Free(TypeEnemy::enemy12));
    Run(0.1f);
    const int64_t before = BulletEnemy::shotsFired;
    mantis._event("swing");
    mantis._event("shot");
    // Two events with other names were sent, and the count has to stand still for both.
    EXPECT_EQ(BulletEnemy::shotsFired, before) << "an event it does not name fires nothing";
    mantis._event(mantis.EVENT_ATTACK1);
    mantis._event(mantis.EVENT_ATTACK2);
    // An assertion, because the lines below index the two shots.
    ASSERT_EQ(BulletEnemy::shotsFired, before + 2);
    std::vector<BulletEnemy*> shots = Live();
    ASSERT_EQ(shots.size(), 2u);
    // Each event has its own gun: the first fires from trnGun1 and the second from trnGun2.
    EXPECT_NEAR(shots[0]->transform().position().x, mantis.trnGun1->position().x, 1e-4f);
    EXPECT_NEAR(shots[1]->transform().position().x, mantis.trnGun2->position().x, 1e-4f);

    // Its attack animation also fires an unnamed event: a 2 s attack gives four shots, not six.
    ASSERT_TRUE(RunUntil([&] { return Animation(mantis) == "attack"; }, 10.0f));
    // Read on the first attack frame, after the two shots sent by hand, so those are not part of
    // the four.
    const int64_t atStart = BulletEnemy::shotsFired;
    ASSERT_TRUE(RunUntil([&] { return Animation(mantis) == "idle"; }, 3.0f));
    EXPECT_EQ(BulletEnemy::shotsFired - atStart, 4);
    // Out of the way before the next part, where its shots would be counted too.
    mantis.OnHit(1000.0f);

    // On a path it only idles, while a kind-9 chosen to attack beside it snipes.
    Enemy& onPath = OnPath(TypeEnemy::enemy12, true);
    Enemy& sniper = OnPath(TypeEnemy::enemy9, true, "HoldArcRight");
    const int64_t start = BulletEnemy::shotsFired;
    std::set<std::string> played;
    for (int i = 0; i < 15 * 60; ++i) {
        engine.Tick();
        played.insert(Animation(onPath));
    }
    // Equality, not just a lookup: one frame of another animation would fail it.
    EXPECT_EQ(played, std::set<std::string>{"idle"});
    // The first shot comes by 4 s and the second at most 10 s later, so two fit into the 15 s even
    // with the longest waits.
    EXPECT_GE(BulletEnemy::shotsFired - start, 2) << "one shot every 3 to 10 s, the first within 4 s";
    for (BulletEnemy* b : Live()) EXPECT_EQ(dynamic_cast<BulletEnemy12*>(b), nullptr) << "only the sniper fired";
    EXPECT_TRUE(sniper.gameObject().activeSelf());
}

// Kind three is left to the next test because chance decides its shot. A chosen kind nine is
// covered by the test above.
TEST_F(EnemyKindsTest, OnAPathOnlyTheChosenShootersOfKindsTwoThreeNineAndTenFire) {
    struct Case {
        TypeEnemy kind;
        bool attacker;
        bool fires;
    };
    using T = TypeEnemy;
    for (const Case& c : {Case{T::enemy2, true, true}, Case{T::enemy2, false, false}, Case{T::enemy9, false, false},
                          Case{T::enemy10, true, true}, Case{T::enemy10, false, false}, Case{T::enemy4, true, false},
                          Case{T::enemy15, true, false}, Case{T::enemy25, true, false}}) {
        SCOPED_TRACE(std::string(ToString(c.kind)) + (c.attacker ? " chosen" : " not chosen"));
        Enemy& e = OnPath(c.kind, c.attacker);
        // Twelve seconds are well past the first shot, which comes within 4 s.
        EXPECT_EQ(ShotsDuring(12.0f) > 0, c.fires);
        for (BulletEnemy* b : Live()) {
            // Their shots fly at the second pet's place.
            EXPECT_NEAR(b->velocity().Normalized().x, (pets[1] - Vector2{b->transform().position().x, b->transform().position().y}).Normalized().x, 0.05f);
            // Cleared so that the next case does not check this one's shots.
            b->gameObject().SetActive(false);
        }
        e.SetDie();
    }
}

TEST_F(EnemyKindsTest, KindThreeArmsItsShotOnAboutHalfOfItsStartsInPathAndFreeWavesAlike) {
    int armed = 0;
    constexpr int kStarts = 80;
    for (int i = 0; i < kStarts; ++i) {
        // Odd rounds start on a path and even ones in a free wave, 40 of each.
        Enemy& e = i % 2 ? OnPath(TypeEnemy::enemy3, false) : Free(TypeEnemy::enemy3);
        // Read straight after the start, before any time passes, so an armed shot is still
        // waiting. Each one adds 1.
        armed += e.IsInvoking("Attack");
        e.SetDie();
    }
    // The count has to lie between 20 and 60. A fair coin gives 40 with a spread of about 4.5, so
    // a chance failure is very rare.
    EXPECT_GT(armed, kStarts / 4);
    EXPECT_LT(armed, kStarts * 3 / 4);
}

TEST_F(EnemyKindsTest, AScheduledShotOfADeadSniperNeverComes) {
    Enemy& e = OnPath(TypeEnemy::enemy2, true);
    // Without a waiting shot the silence after the kill would prove nothing.
    ASSERT_TRUE(e.IsInvoking("Attack"));
    e.OnHit(1000.0f);
    // Longer than the longest wait of 10 s, so a shot that survived the kill would show.
    EXPECT_EQ(ShotsDuring(12.0f), 0);
    // Started again as a free enemy that the path spawner did not choose, it stays silent too.
    e.isAttack = false;
    // The same address shows that the pool handed back the enemy that once had a shot armed, and
    // not a fresh one.
    EXPECT_EQ(&Free(TypeEnemy::enemy2), &e);
    EXPECT_EQ(ShotsDuring(12.0f), 0);
}

TEST_F(EnemyKindsTest, AFrozenEnemyStandsStillButItsScheduledShotsStillCome) {
    Enemy& sniper = OnPath(TypeEnemy::enemy2, true);
    Run(3.0f);
    ASSERT_FALSE(Extensions::CheckOut(sniper.transform()));
    sniper.SetPause(true);
    const Vector3 at = sniper.transform().position();
    // One second more than the longest wait between shots, so at least one has to come. The frozen
    // enemy must not have moved by then.
    EXPECT_GE(ShotsDuring(11.0f), 1);
    EXPECT_EQ(sniper.transform().position(), at);

    // A gunship that fires when its move ends fires nothing while frozen, then carries on.
    Enemy& fang = Free(TypeEnemy::enemy15, {0.0f, 5.0f, 0.0f});
    Run(0.2f);
    // Taken off first, since its shots still come while frozen and would spoil the gunship's zero.
    sniper.SetDie();
    fang.SetPause(true);
    const Vector3 held = fang.transform().position();
    // The gunship's cycle takes 4 to 5 s, so 8 s would contain a volley if freezing did not hold
    // the move.
    EXPECT_EQ(ShotsDuring(8.0f), 0);
    EXPECT_EQ(fang.transform().position(), held);
    fang.SetPause(false);
    EXPECT_GT(ShotsDuring(5.0f), 0);
}

TEST_F(EnemyKindsTest, AtTheLevelsShotRateTheKindsRestLessBetweenAttacks) {
    // Puts the shared rate back to 1 even when a check ends the test early.
    struct Restore {
        ~Restore() { EnemyFire::rate = 1.0f; }
    } restore;
    // A timed attacker, which rests less and fires longer, and a gunship, whose wait between
    // two volleys is halved.
    for (TypeEnemy kind : {TypeEnemy::enemy4, TypeEnemy::enemy15}) {
        SCOPED_TRACE(ToString(kind));
        int64_t shots[2] = {};
        for (int i = 0; i < 2; ++i) {
            // Set before the enemy starts, so its first rest already follows the rate being
            // measured.
            EnemyFire::rate = i == 0 ? 1.0f : 2.0f;
            Enemy& e = Free(kind, {0.0f, 2.0f, 0.0f});
            // Forty seconds cover several cycles and even out the random waits.
            shots[i] = ShotsDuring(40.0f);
            e.SetDie();
            for (BulletEnemy* b : Live()) b->gameObject().SetActive(false);
        }
        EXPECT_GT(shots[0], 0);
        // Doubling the rate need not double the shots, because only part of a cycle gets shorter.
        // After 20 shots at the normal rate, the fast run needs more than 25.
        EXPECT_GT(shots[1], shots[0] * 5 / 4) << "twice the rate";
    }
}

TEST_F(EnemyKindsTest, AHydraKilledBetweenVolleysFiresNoMore) {
    Enemy& hydra = Free(TypeEnemy::enemy19);
    const int64_t before = BulletEnemy::shotsFired;
    ASSERT_TRUE(RunUntil([&] { return BulletEnemy::shotsFired > before; }, 6.0f));
    EXPECT_EQ(BulletEnemy::shotsFired - before, 3) << "its first volley is three";
    // Falls inside the two seconds between the first and second volleys, so two volleys are still
    // to come when it dies.
    Run(1.0f);
    hydra.OnHit(1000.0f);
    // Long enough for the volleys of five and seven that would have followed.
    EXPECT_EQ(ShotsDuring(6.0f), 0);
}

TEST_F(EnemyKindsTest, AHydraFiresThreeFiveAndSevenTwoSecondsApart) {
    Free(TypeEnemy::enemy19);
    const int64_t before = BulletEnemy::shotsFired;
    ASSERT_TRUE(RunUntil([&] { return BulletEnemy::shotsFired > before; }, 6.0f));
    // Just short of the second volley: the count still shows the first three.
    Run(1.9f);
    EXPECT_EQ(BulletEnemy::shotsFired - before, 3);
    Run(0.2f);
    // At 2.1 s after the first volley five more have come, 3 + 5 = 8. At 4.1 s the seven bring it
    // to 15.
    EXPECT_EQ(BulletEnemy::shotsFired - before, 8);
    Run(2.0f);
    EXPECT_EQ(BulletEnemy::shotsFired - before, 15);
}

TEST_F(EnemyKindsTest, TheCometFiresExactlyThreeShotsPerAttackThenMovesOn) {
    Enemy& comet = Free(TypeEnemy::enemy21);
    for (int attack = 0; attack < 3; ++attack) {
        ASSERT_TRUE(RunUntil([&] { return Animation(comet) == "attack"; }, 6.0f));
        // The count runs from the first attack frame to the first idle frame, so each attack is
        // judged by itself.
        const int64_t before = BulletEnemy::shotsFired;
        ASSERT_TRUE(RunUntil([&] { return Animation(comet) == "idle"; }, 6.0f));
        EXPECT_EQ(BulletEnemy::shotsFired - before, 3);
    }
}

TEST_F(EnemyKindsTest, AVolleyBeyondTheEdgesIsSkippedButTheCycleGoesOn) {
    for (TypeEnemy kind : {TypeEnemy::enemy15, TypeEnemy::enemy16, TypeEnemy::enemy17}) {
        SCOPED_TRACE(ToString(kind));
        // Parked beyond the right edge: its moves keep it there.
        auto& e = static_cast<EnemyKind&>(Free(kind, {5.0f, 0.0f, 0.0f}));
        // The first start serves to get hold of the pooled object. Its box is changed while it is
        // off and it is then started again, so its first move already uses the new box.
        e.SetDie();
        e.box = {4.8f, 5.2f, 0.0f, 1.0f, 0.5f, 0.6f};
        // If the pool gave another object, the changed box would not be the one in use.
        ASSERT_EQ(&Free(kind, {5.0f, 0.0f, 0.0f}), &e);
        std::set<int> places;
        const int64_t before = BulletEnemy::shotsFired;
        // With a move every 4 to 5 s, 16 s hold at least three of them.
        for (int i = 0; i < 16 * 60; ++i) {
            engine.Tick();
            // Heights are kept in steps of a twentieth of a unit, so 0.5 becomes 10.
            places.insert(static_cast<int>(e.transform().position().y * 20.0f));
        }
        EXPECT_EQ(BulletEnemy::shotsFired, before);
        EXPECT_GT(places.size(), 6u) << "it keeps moving every 4 to 5 s";
        e.SetDie();
    }
}

TEST_F(EnemyKindsTest, TheDiverBlowsUpWhereItDivedAndOnlyItsFirstFourTenthsKill) {
    Enemy& diver = Free(TypeEnemy::enemy1);
    ASSERT_TRUE(RunUntil([&] { return Count<Enemy1Attack>() > 0; }, 12.0f));
    EXPECT_FALSE(diver.gameObject().activeSelf());
    Enemy1Attack& blast = *Live<Enemy1Attack>().front();
    const Vector3 at = blast.transform().position();
    // The diver is switched off by now, but its transform still holds the place where it blew up.
    // The explosion sits 0.4 above that.
    EXPECT_NEAR(at.x, diver.transform().position().x, 1e-4f);
    EXPECT_NEAR(at.y, diver.transform().position().y + 0.4f, 1e-4f);
    EXPECT_NEAR(Vector2(at.x, at.y - 0.4f).x, 0.0f, 0.5f) << "it dived at the ship";
    // The ship is at y = -5, so an explosion on it would be at -4.6. The limit leaves about one
    // unit for a dive that ends above it.
    EXPECT_LT(at.y, -3.5f);
    EXPECT_TRUE(blast.circleCollider2D->enabled());
    // The collider is read at 0.35 s and again at 0.45 s, one on each side of the 0.4 s limit.
    Run(0.35f);
    EXPECT_TRUE(blast.circleCollider2D->enabled());
    Run(0.1f);
    EXPECT_FALSE(blast.circleCollider2D->enabled()) << "after 0.4 s it is only fire and smoke";
    EXPECT_TRUE(blast.gameObject().activeSelf());
    // About 2 s after the blast the object itself has to be gone, ready for reuse.
    Run(1.6f);
    EXPECT_FALSE(blast.gameObject().activeSelf());
}

TEST_F(EnemyKindsTest, ADiverShotBeforeItBlowsUpLeavesNoExplosion) {
    // One time soon after the start and one much later, when it may be on its way to the ship.
    for (float shotAfter : {1.0f, 4.5f}) {
        Enemy& diver = Free(TypeEnemy::enemy1);
        Run(shotAfter);
        // By the later time it may have blown up on its own, and then there is nothing to shoot.
        if (!diver.gameObject().activeSelf()) continue;
        diver.OnHit(1000.0f);
        // Long enough for a blast that had been planned before the kill to show up.
        Run(3.0f);
        EXPECT_EQ(Count<Enemy1Attack>(), 0) << "shot after " << shotAfter << " s";
    }
}

TEST_F(EnemyKindsTest, TheCarrierLaunchesFourKindTwosTwoFromEachBay) {
    Enemy& carrier = Free(TypeEnemy::enemy14, {0.0f, 3.0f, 0.0f});
    EXPECT_FLOAT_EQ(carrier.transform().localScale().x, 2.0f);
    ASSERT_TRUE(RunUntil([&] { return Enemy::countEnemies > 1; }, 6.0f));
    // The carrier counts as one, so 5 means that all four were launched within the frame the loop
    // above stopped on.
    EXPECT_EQ(Enemy::countEnemies, 5);
    int left = 0, right = 0;
    for (Enemy* e : LiveEnemies()) {
        if (e == &carrier) continue;
        EXPECT_EQ(e->_settings.Type, TypeEnemy::enemy2);
        EXPECT_EQ(e->_idItem, -1);
        EXPECT_FLOAT_EQ(e->_health, static_cast<float>(kHealth)) << "the level's health";
        (e->transform().position().x < carrier.transform().position().x ? left : right) += 1;
        // A kind two started in a wave can arm a shot, so this checks that the launch takes
        // another way in.
        EXPECT_FALSE(e->IsInvoking("Attack")) << "launched, it never arms its shot";
    }
    EXPECT_EQ(left, 2);
    EXPECT_EQ(right, 2);
}

TEST_F(EnemyKindsTest, TheNestLaunchesFourOrFiveDiversThatTurnOnTheShipAtOnce) {
    std::set<int> counts;
    for (int trial = 0; trial < 6; ++trial) {
        // The launch is recognised by the count passing 1, so each trial has to begin from zero.
        Enemy::countEnemies = 0;
        Enemy& nest = Free(TypeEnemy::enemy23);
        ASSERT_TRUE(RunUntil([&] { return Enemy::countEnemies > 1; }, 6.0f));
        // Less one for the nest itself.
        counts.insert(Enemy::countEnemies - 1);
        // A moment for the divers to turn. A diver started by itself would still be idling.
        Run(0.3f);
        for (Enemy* e : LiveEnemies()) {
            if (e == &nest) continue;
            EXPECT_EQ(e->_settings.Type, TypeEnemy::enemy1);
            EXPECT_EQ(Animation(*e), "angry");
        }
        GameManager::hideObject.Raise(0);
        Run(0.1f);
    }
    // The number is drawn at random, so the six trials need not show both 4 and 5, but nothing
    // else may appear.
    for (int n : counts) EXPECT_TRUE(n == 4 || n == 5) << n;
}

TEST_F(EnemyKindsTest, TheWhirlFiresTwoFansASecondApartThenThreeFastShotsScaledLikeItself) {
    auto& whirl = static_cast<Enemy24&>(Free(TypeEnemy::enemy24));
    ASSERT_TRUE(RunUntil([&] { return Count<BulletEnemy24>() > 0; }, 6.0f));
    std::vector<BulletEnemy24*> fan = Live<BulletEnemy24>();
    ASSERT_EQ(fan.size(), 5u);
    // A deltaRotate of -1 stands for the anticlockwise curve.
    for (BulletEnemy24* b : fan) EXPECT_EQ(b->deltaRotate, -1) << "the first fan curves anticlockwise";
    // At 0.95 s the second fan is not out yet, and at 1.05 s it is.
    Run(0.95f);
    EXPECT_EQ(Count<BulletEnemy24>(), 5);
    Run(0.1f);
    EXPECT_EQ(Count<BulletEnemy24>(), 10);
    // Read after the ten fan bullets, so that the fast shots alone are counted.
    const int64_t afterFans = BulletEnemy::shotsFired;
    ASSERT_TRUE(RunUntil([&] { return Animation(whirl) == "attack"; }, 2.0f));
    ASSERT_TRUE(RunUntil([&] { return Animation(whirl) == "idle"; }, 4.0f));
    EXPECT_EQ(BulletEnemy::shotsFired - afterFans, 3);
    // The pool's list also holds bullets that have left the field. The speed has to be right on
    // all of them, the scale on those still flying.
    for (Bullet* b : whirl.poolBullet2.list) {
        EXPECT_FLOAT_EQ(b->_speed, 12.0f);
        if (b->gameObject().activeSelf()) {
            EXPECT_EQ(b->transform().localScale(), whirl.transform().localScale());
        }
    }
}

TEST_F(EnemyKindsTest, TheDragonflyMovesOnAfterEightEventsHoweverTheyFallBetweenItsGuns) {
    auto& fly = static_cast<Enemy25&>(Free(TypeEnemy::enemy25));
    // Zeroed by hand so that the eight events are counted from here.
    fly.count = 0;
    ASSERT_TRUE(RunUntil([&] { return Animation(fly) == "attack"; }, 8.0f));
    fly._event(fly.EVENT_GUN1);  // an extra left shot: the split no longer matters
    // The event sent by hand has already fired its three bullets, so they are taken off the
    // reading to be included. One event by hand and seven from the animation make 8, or 24 shots.
    const int64_t before = BulletEnemy::shotsFired - 3;
    ASSERT_TRUE(RunUntil([&] { return Animation(fly) == "idle"; }, 6.0f));
    EXPECT_EQ(BulletEnemy::shotsFired - before, 8 * 3);
    // The count has to be back at zero, or the next attack would end too early.
    EXPECT_EQ(fly.count, 0);
}

TEST_F(EnemyKindsTest, TheWaspsTriplesAlternateBetweenItsGunsStartingOnTheLeft) {
    auto& wasp = static_cast<Enemy26&>(Free(TypeEnemy::enemy26));
    wasp.count = 0;
    ASSERT_TRUE(RunUntil([&] { return Animation(wasp) == "attack"; }, 8.0f));
    std::vector<bool> sides;
    std::set<BulletEnemy25*> seen;
    // A new triple shows as more live bullets than have been recorded. The loop ends after four
    // triples or when none comes within 3 s.
    while (sides.size() < 4 && RunUntil([&] { return Count<BulletEnemy25>() > static_cast<int>(seen.size()); }, 3.0f)) {
        std::vector<BulletEnemy25*> now = Live<BulletEnemy25>();
        int left = 0, fresh = 0;
        for (BulletEnemy25* b : now)
            if (seen.insert(b).second) {
                ++fresh;
                // The insert above succeeds for a bullet not met before, so old ones are passed
                // over. A deltaRotate of -1 marks the left gun here.
                left += b->deltaRotate == -1;
            }
        ASSERT_EQ(fresh, 3);
        // True for a triple that came entirely from the left gun.
        sides.push_back(left == 3);
    }
    EXPECT_EQ(sides, (std::vector<bool>{true, false, true, false}));
    // Then it hovers and stings three times, 0.4 s apart.
    ASSERT_TRUE(RunUntil([&] { return Animation(wasp) == "sting"; }, 3.0f));
    // Stings at about 0, 0.4 and 0.8 s all fall within the second.
    EXPECT_EQ(ShotsDuring(1.0f), 3);
}

TEST_F(EnemyKindsTest, TheWaspOnAPathKeepsFollowingItsPath) {
    Enemy& wasp = OnPath(TypeEnemy::enemy26, false);
    const Vector3 start = wasp.transform().position();
    Run(2.0f);
    // Distance in a straight line, so a wasp that stopped at its start would fail whatever shape
    // the path has.
    EXPECT_GT(Vector3::Distance(wasp.transform().position(), start), 1.0f)
        << "its start must not stop the spawner's path tween";
}

TEST_F(EnemyKindsTest, TheLancerLungesAtTheShipAndReturnsToWhereItStarted) {
    Enemy& lancer = Free(TypeEnemy::enemy7, {0.0f, 3.0f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return Animation(lancer) == "lunge"; }, 10.0f));
    const Vector3 from = lancer.transform().position();
    // Enough time for the lunge to reach its end, so the place read next is where it struck.
    Run(1.1f);
    const Vector3 struck = lancer.transform().position();
    // The side is not fixed, so the absolute value is compared. The ship stands at x = 0.
    EXPECT_NEAR(std::abs(struck.x), 0.3f, 0.01f) << "0.3 to one side of the ship";
    // Together with the next line this puts the strike between 0 and 0.4 above the ship at y = -5.
    EXPECT_GE(struck.y, -5.0f - 1e-3f);
    EXPECT_LE(struck.y, -4.6f + 1e-3f);
    ASSERT_TRUE(RunUntil([&] { return Animation(lancer) == "return"; }, 6.0f));
    // One second into the return it has to be more than a unit higher than where it struck.
    Run(1.0f);
    EXPECT_GT(lancer.transform().position().y, struck.y + 1.0f) << "it flies back up and on";
    EXPECT_LT(from.y, 4.5f);
}

}  // namespace
