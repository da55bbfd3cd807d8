#include "ShipFixture.h"

#include "core/Extensions.h"
#include "engine/scene/Transform.h"
#include "player/Bullet3.h"
#include "player/Player1.h"
#include "player/Player3.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

class VolleyGunTest : public ShipFixture {
protected:
    static constexpr const char* kShot1 = "sounds/shot_player";
    static constexpr const char* kShot3 = "sounds/shot_player3";

    static InfoSpawBulletPlayer Shot(float x, float damage, float scale = 1.0f) {
        return {{x, 0.0f, 0.0f}, "bullet/player1_1", damage, scale};
    }
    static Player3::InfoSpawBulletPlayer3 Dart(float x, float damage, float start, float end) {
        Player3::InfoSpawBulletPlayer3 d;
        d.Sprite = "bullet/player3_small_1";
        d.Damage = damage;
        d.Pos = {x, 0.0f, 0.0f};
        d.Quaternions = {start, end};
        return d;
    }

    // The shipped tables with the first character's levels replaced.
    GunTables WithLevels1(std::vector<std::vector<InfoSpawBulletPlayer>> levels) {
        GunTables t = Shipped();
        t.character1._settings.clear();
        for (auto& shots : levels) t.character1._settings.push_back({std::move(shots)});
        return t;
    }
    GunTables WithLevels3(std::vector<std::vector<Player3::InfoSpawBulletPlayer3>> levels) {
        GunTables t = Shipped();
        t.character3._settings.clear();
        for (auto& shots : levels) t.character3._settings.push_back({std::move(shots)});
        return t;
    }

    template <class T>
    static std::vector<T*> Flying(const std::vector<T*>& pool) {
        std::vector<T*> out;
        for (T* b : pool)
            if (b->gameObject().activeSelf()) out.push_back(b);
        return out;
    }
};

// The gun level is the ship's strength less one, held to the table; the first character's
// projectiles gain 0.1 damage per level above 6.
TEST_F(VolleyGunTest, LevelFollowsTheShipStrengthWithinTheTable) {
    struct Case {
        int levels;
        int countBullet;
        int level;
        float damage;
    } cases[] = {
        {3, 7, 2, 1.0f},   // past the table: the last level
        {3, 1, 0, 1.0f},
        {3, 0, 0, 1.0f},   // below the table: the first
        {9, 7, 6, 1.0f},   // level 6 adds nothing
        {9, 8, 7, 1.1f},
        {9, 9, 8, 1.2f},
        {9, 20, 8, 1.2f},
    };
    Player1* previous = nullptr;
    PlayerController::_isAttack = true;
    for (const Case& c : cases) {
        SCOPED_TRACE("levels " + std::to_string(c.levels) + ", _countBullet " + std::to_string(c.countBullet));
        std::vector<std::vector<InfoSpawBulletPlayer>> levels(static_cast<size_t>(c.levels));
        for (auto& shots : levels) shots.push_back(Shot(0.0f, 1.0f));
        if (previous) previous->Init(false);
        auto& gun = Body<Player1>(TypeCharacter::Character1, WithLevels1(levels));
        previous = &gun;
        ship->_countBullet = c.countBullet;
        ASSERT_GT(RunUntil([&] { return !Flying(gun.poolBullet.list).empty(); }), 0);
        EXPECT_EQ(gun._levelBullet, c.level);
        EXPECT_FLOAT_EQ(Flying(gun.poolBullet.list).front()->_damage, c.damage);
    }
}

// The third character keeps to its own table the same way, without the damage bonus.
TEST_F(VolleyGunTest, SwingingGunLevelIsHeldToItsTable) {
    std::vector<std::vector<Player3::InfoSpawBulletPlayer3>> levels;
    for (int i = 0; i < 3; ++i) levels.push_back({Dart(0.0f, 1.0f + static_cast<float>(i), 0.0f, 0.0f)});
    auto& gun = Body<Player3>(TypeCharacter::Character3, WithLevels3(levels));
    PlayerController::_isAttack = true;
    ship->_countBullet = 7;
    ASSERT_GT(RunUntil([&] { return !Flying(gun.poolBullet3.list).empty(); }), 0);
    EXPECT_EQ(gun._levelBullet, 2);
    EXPECT_FLOAT_EQ(Flying(gun.poolBullet3.list).front()->_damage, 3.0f);
}

// One cue per volley, one projectile per entry of the level, each at the gun point plus its
// offset; an empty level still sounds.
TEST_F(VolleyGunTest, AVolleyFiresEveryEntryAndCuesOnce) {
    struct Case {
        const char* name;
        std::vector<InfoSpawBulletPlayer> shots;
    } cases[] = {
        {"two entries", {Shot(-0.3f, 1.0f), Shot(0.3f, 2.0f)}},
        {"one entry", {Shot(0.0f, 1.0f)}},
        {"empty level", {}},
    };
    Player1* previous = nullptr;
    PlayerController::_isAttack = true;
    int cues = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (previous) previous->Init(false);
        auto& gun = Body<Player1>(TypeCharacter::Character1, WithLevels1({c.shots}));
        previous = &gun;
        ASSERT_GT(RunUntil([&] { return Cues(kShot1) > cues; }), 0);
        cues += 1;
        EXPECT_EQ(Cues(kShot1), cues);
        std::vector<Bullet*> flying = Flying(gun.poolBullet.list);
        ASSERT_EQ(flying.size(), c.shots.size());
        // The volley starts where the gun is at that moment; one frame of flight is not yet run.
        const engine::Vector3 muzzle = gun.trnGun->position();
        for (size_t i = 0; i < flying.size(); ++i) {
            EXPECT_NEAR(flying[i]->transform().position().x, muzzle.x + c.shots[i].Pos.x, 1e-5f);
            EXPECT_NEAR(flying[i]->transform().position().y, muzzle.y, 1e-5f);
            EXPECT_FLOAT_EQ(flying[i]->_damage, c.shots[i].Damage);
        }
    }
}

// A gun makes its projectiles when its body is made, for its top level: firing that level
// from the bottom of the field, with every volley climbing the whole field, takes them all from
// its pool and never makes one.
TEST_F(VolleyGunTest, TheTopLevelFiresFromWhatTheBodyMadeAtTheStart) {
    GunTables t = Shipped();
    auto& one = Body<Player1>(TypeCharacter::Character1, t);
    auto& three = Body<Player3>(TypeCharacter::Character3, t);
    const size_t made1 = one.poolBullet.list.size(), made3 = three.poolBullet3.list.size();
    shipObject->transform().SetPosition({0.0f, -Extensions::kFieldHalfHeight, 0.0f});
    ship->_countBullet = 20;
    PlayerController::_isAttack = true;
    Run(300);
    EXPECT_GT(Flying(one.poolBullet.list).size(), t.character1._settings.back().LevelsBulletPlayer1.size());
    EXPECT_GT(Flying(three.poolBullet3.list).size(), t.character3._settings.back().LevelsBulletPlayer3.size());
    EXPECT_EQ(one.poolBullet.list.size(), made1);
    EXPECT_EQ(three.poolBullet3.list.size(), made3);
}

TEST_F(VolleyGunTest, SwingingVolleyCuesOnceForAllItsDarts) {
    auto& gun = Body<Player3>(TypeCharacter::Character3,
                              WithLevels3({{Dart(-0.2f, 1.0f, 20.0f, 3.0f), Dart(0.2f, 1.0f, -20.0f, -3.0f)}}));
    PlayerController::_isAttack = true;
    ASSERT_GT(RunUntil([&] { return Cues(kShot3) > 0; }), 0);
    EXPECT_EQ(Cues(kShot3), 1);
    EXPECT_EQ(Flying(gun.poolBullet3.list).size(), 2u);
    EXPECT_EQ(Cues(kShot1), 0);
}

// The volley timer keeps its own beat: ticks that may not fire are skipped, and firing comes
// back at the next tick, never at once.
TEST_F(VolleyGunTest, HeldFireResumesOnTheNextTimerTick) {
    auto& gun = Body<Player1>(TypeCharacter::Character1, WithLevels1({{Shot(0.0f, 1.0f)}}));
    const int period = static_cast<int>(std::lround(gun.TimeAttack * 60.0f));
    auto volleys = [] { return Cues(kShot1); };
    PlayerController::_isAttack = true;
    ASSERT_GT(RunUntil([&] { return volleys() == 1; }), 0);
    // The beat, once it runs.
    EXPECT_EQ(RunUntil([&] { return volleys() == 2; }), period);

    struct Hold {
        const char* name;
        std::function<void()> hold;
        std::function<void()> release;
    } holds[] = {
        {"paused", [this] { engine.time().SetTimeScale(0.0f); }, [this] { engine.time().SetTimeScale(1.0f); }},
        {"not attacking", [] { PlayerController::_isAttack = false; }, [] { PlayerController::_isAttack = true; }},
        {"body hidden", [&gun] { gun.Init(false); }, [&gun] { gun.Init(true); }},
        {"ship gone", [this] { shipObject->SetActive(false); }, [this] { shipObject->SetActive(true); }},
    };
    for (const Hold& h : holds) {
        SCOPED_TRACE(h.name);
        const int before = volleys();
        Run(2);
        h.hold();
        Run(period * 5);
        EXPECT_EQ(volleys(), before);
        h.release();
        // Game time stood still while paused, so the tick is the rest of that period away; in
        // the other cases time ran on and the next tick is within one period.
        int wait = RunUntil([&] { return volleys() > before; });
        if (std::string(h.name) == "paused")
            EXPECT_EQ(wait, period - 2);
        else
            EXPECT_TRUE(wait >= 1 && wait <= period) << wait;
        // Back on the beat.
        EXPECT_EQ(RunUntil([&] { return volleys() > before + 1; }), period);
    }
}

// A dart set to turn from 30 degrees to 0 leaves heading up and to the left, then straightens,
// each frame closing the same share of the angle left.
TEST_F(VolleyGunTest, DartTurnsFromItsStartAngleTowardsItsEndAngle) {
    auto& gun = Body<Player3>(TypeCharacter::Character3, WithLevels3({{Dart(0.0f, 1.0f, 30.0f, 0.0f)}}));
    PlayerController::_isAttack = true;
    ASSERT_GT(RunUntil([&] { return !Flying(gun.poolBullet3.list).empty(); }), 0);
    PlayerController::_isAttack = false;
    Bullet3& dart = *Flying(gun.poolBullet3.list).front();
    EXPECT_FLOAT_EQ(dart.transform().angle(), 30.0f);
    const float share = std::clamp(engine.time().deltaTime() * dart._speed, 0.0f, 1.0f);
    engine::Vector3 last = dart.transform().position();
    float angle = 30.0f;
    std::vector<float> dx;
    for (int i = 0; i < 40 && dart.gameObject().activeSelf(); ++i) {
        Run(1);
        engine::Vector3 now = dart.transform().position();
        const float turned = dart.transform().angle();
        EXPECT_LT(turned, angle);
        EXPECT_GE(turned, 0.0f);
        // Close to a fixed share of what is left: the turn is quick at first, then eases.
        EXPECT_NEAR(turned, angle * (1.0f - share), angle * 0.02f + 1e-3f);
        EXPECT_GT(now.y, last.y);
        dx.push_back(now.x - last.x);
        angle = turned;
        last = now;
    }
    ASSERT_GE(dx.size(), 20u);
    EXPECT_LT(dx.front(), 0.0f);  // to the left
    EXPECT_LT(std::fabs(dx.back()), std::fabs(dx.front()) * 0.05f);  // straight up by now
    EXPECT_LT(angle, 0.5f);
}

// Shortest way round, and the blend at its ends.
TEST(DartTurn, InterpolatesTheShorterWayRound) {
    struct Case {
        float from, to, t, expected;
    } cases[] = {
        {30.0f, 0.0f, 0.0f, 30.0f},
        {30.0f, 0.0f, 1.0f, 0.0f},
        {30.0f, -30.0f, 0.5f, 0.0f},
        {170.0f, -170.0f, 0.5f, 180.0f},  // across the back, not through 0
        {-10.0f, 10.0f, 0.25f, -5.0f},
    };
    for (const Case& c : cases) {
        float got = Bullet3::Nlerp(c.from, c.to, c.t);
        // 180 and -180 are the same heading.
        float diff = std::remainder(got - c.expected, 360.0f);
        EXPECT_NEAR(diff, 0.0f, 0.15f) << c.from << " -> " << c.to << " at " << c.t << ": " << got;
    }
}

}  // namespace
