/*
 * Puts the player's projectiles through flight, hits, the field-clear signal and a burst, and
 * reads the result from what is still active. A spent projectile is deactivated, not destroyed, so
 * its pool keeps listing it and the tests count active copies, not list entries. Most tests take a
 * projectile from the pool of a Player1 body, start it with InitBulletPlayer at a gun point and
 * then hit it or let the engine tick. The volley and field-clear tests let the guns fire by
 * themselves through the shared attack switch.
 */
#include "ShipFixture.h"

#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "player/Bullet3.h"
#include "player/BulletManager.h"
#include "player/Player1.h"
#include "player/Player3.h"

#include <string>
#include <vector>

namespace {

// Records each position-first start, as the enemy kinds that fan out a burst use it.
struct RecordingBullet : Bullet {
    // Shared by every copy, because the pool makes the copies and the test never holds them by
    // name. It outlives a test case, so it has to be cleared before each burst.
    static inline std::vector<int> ids;
    void Init(engine::Vector3 gun, int id) override {
        // The base start must still run: the burst test also checks the place and _isEnable, which
        // this override does not set itself.
        Bullet::Init(gun, id);
        ids.push_back(id);
    }
};

engine::Prefab PlainBullet(float speed) {
    // The speed is captured by value because the prefab runs this function at Instantiate, after
    // PlainBullet has returned.
    return engine::Prefab("plain bullet", [speed](engine::GameObject& root) {
        root.layer = engine::Physics::NameToLayer("PlayerBullet");
        root.AddComponent<engine::CircleCollider2D>(0.1f).isTrigger = true;
        root.AddComponent<Bullet>()._speed = speed;
    });
}

class BulletTest : public ShipFixture {
protected:
    Player1* gun = nullptr;
    void SetUp() override {
        ShipFixture::SetUp();
        // The body hangs under the ship, so the base SetUp has to make the ship first.
        gun = &Body<Player1>(TypeCharacter::Character1, Shipped());
    }
    static int Shown(const Pool<engine::ParticleBurst>& pool) {
        int n = 0;
        // The list holds idle copies too; each active one adds 1 and each idle one adds 0.
        for (engine::ParticleBurst* e : pool.list) n += e->gameObject().activeSelf();
        return n;
    }
};

// A projectile flying up leaves the field only above y = 10, moving or not.
TEST_F(BulletTest, LeavesOnlyAboveTheTop) {
    struct Case {
        const char* name;
        float y;
        bool enabled;
        bool stays;
    } cases[] = {
        {"at 10 exactly", 10.0f, true, true},
        {"just above", 10.01f, true, false},
        {"still, in the field", 5.0f, false, true},
        {"still, above the top", 10.01f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Speed 0 keeps an enabled projectile at the height the case gives it, so 10 and 10.01
        // test the limit itself and not a step across it.
        engine::GameObject& o = engine.scene().Instantiate(PlainBullet(0.0f));
        Bullet& b = *o.GetComponent<Bullet>();
        b.transform().SetPosition({0.5f, c.y, 0});
        // These projectiles are placed by hand without a start call, so the flag is set by hand as
        // well.
        b._isEnable = c.enabled;
        Run(2);
        EXPECT_EQ(o.activeSelf(), c.stays);
        if (!c.stays) {
            EXPECT_FALSE(b._isEnable);
        }
        EXPECT_FLOAT_EQ(b.transform().position().y, c.y);
    }
    // Moving, it climbs by its speed in field axes whatever its rotation.
    engine::GameObject& o = engine.scene().Instantiate(PlainBullet(6.0f));
    // At speed 6, 30 ticks of 1/60 s climb 3 units. The quarter turn would send a projectile that
    // flew along its own axis sideways, so x staying at 1 shows that the rotation is ignored.
    Bullet& b = *o.GetComponent<Bullet>();
    b.Init(engine::Vector3{1.0f, 0.0f, 0.0f}, 0);
    b.transform().SetAngle(90.0f);
    Run(30);
    EXPECT_NEAR(b.transform().position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.transform().position().y, 3.0f, 1e-3f);
}

// A second player start replaces the scale, the picture, the place and the damage of the first.
TEST_F(BulletTest, APlayerStartReplacesTheLastOne) {
    Bullet& b = *gun->poolBullet.Spawn();
    b.InitBulletPlayer({{0.1f, 0.0f, 0.0f}, "bullet/player1_4", 2.0f, 2.0f}, {0, -5, 0}, 0);
    // The place is the gun point plus the shot's offset: 1 - 0.2 = 0.8 and -4 + 0.5 = -3.5. Level
    // 8 adds 0.1 for each level above 6, so damage 1.0 becomes 1.2. Anything added to the first
    // start's values instead of replacing them would show here.
    b.InitBulletPlayer({{-0.2f, 0.5f, 0.0f}, "bullet/player1_2", 1.0f, 0.5f}, {1, -4, 0}, 8);
    EXPECT_EQ(b.transform().localScale(), (engine::Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(b.SpriteRender->spriteName(), "bullet/player1_2");
    EXPECT_NEAR(b.transform().position().x, 0.8f, 1e-6f);
    EXPECT_NEAR(b.transform().position().y, -3.5f, 1e-6f);
    EXPECT_FLOAT_EQ(b._damage, 1.2f);
    EXPECT_TRUE(b._isEnable);
}

// A hit takes the projectile back; only a hit on a target shows the flying character's spark,
// where the projectile was, for 1.5 s.
TEST_F(BulletTest, HitShowsTheSparkOnlyWithATarget) {
    Run(1);
    Bullet& a = *gun->poolBullet.Spawn();
    a.InitBulletPlayer({{}, "bullet/player1_1", 1.0f, 1.0f}, {0.5f, 1.0f, 0}, 0);
    // Without a target the projectile still goes back, and the spark count stays 0, so the count
    // of 1 further down can only come from the second hit.
    a.OnHit(nullptr);
    EXPECT_FALSE(a.gameObject().activeSelf());
    EXPECT_EQ(Shown(gun->poolEffBullet), 0);

    engine::GameObject& target = engine.scene().CreateObject("target");
    Bullet& b = *gun->poolBullet.Spawn();
    b.InitBulletPlayer({{}, "bullet/player1_1", 1.0f, 1.0f}, {-1.0f, 2.0f, 0}, 0);
    b.OnHit(&target.transform());
    EXPECT_FALSE(b.gameObject().activeSelf());
    ASSERT_EQ(Shown(gun->poolEffBullet), 1);
    // The assertion above found exactly one active spark, so the loop is sure to set this pointer.
    engine::ParticleBurst* spark = nullptr;
    for (engine::ParticleBurst* e : gun->poolEffBullet.list)
        if (e->gameObject().activeSelf()) spark = e;
    EXPECT_EQ(spark->transform().position(), (engine::Vector3{-1.0f, 2.0f, 0}));
    // No tick has run since the hit, so the particles have not spread yet and all sit at the
    // impact point.
    for (const auto& p : spark->particles()) EXPECT_EQ(p.position, (engine::Vector2{-1.0f, 2.0f}));
    // 1.4 s is 84 ticks and 0.2 s is 12 more, so the two checks at 84 and 96 ticks bracket the end
    // at 90.
    Run(Ticks(1.4f));
    EXPECT_EQ(Shown(gun->poolEffBullet), 1);
    Run(Ticks(0.2f));
    EXPECT_EQ(Shown(gun->poolEffBullet), 0);
}

// The ship's gun against an enemy: the enemy finds the projectile, takes its damage and the
// projectile is spent with a spark.
TEST_F(BulletTest, AVolleyDamagesTheEnemyItReaches) {
    Enemy& enemy = MakeEnemy({0, 0, 0}, 100.0f, 0.5f);
    shipObject->transform().SetPosition({0, -5, 0});
    PlayerController::_isAttack = true;
    ASSERT_GT(RunUntil([&] { return enemy._health < 100.0f; }), 0);
    // Exactly one projectile's damage is expected, so the first tick that hurts the enemy must
    // land only one. Level 0 is below the levels that add a bonus, so the table value counts as it
    // stands.
    EXPECT_FLOAT_EQ(enemy._health, 100.0f - gun->_settings[0].LevelsBulletPlayer1[0].Damage);
    EXPECT_EQ(Shown(gun->poolEffBullet), 1);
    for (Bullet* b : gun->poolBullet.list)
        if (b->gameObject().activeSelf()) {
            // The enemy's centre is at y = 0, so a projectile still flying at or above it would
            // have passed through.
            EXPECT_LT(b->transform().position().y, 0.0f);
        }
}

// The field-clear signal takes every projectile off, whatever the code.
TEST_F(BulletTest, ClearingTheFieldRemovesEveryProjectile) {
    auto& darts = Body<Player3>(TypeCharacter::Character3, Shipped());
    gun->Init(true);
    // A high gun level fills the field, so that more than 10 projectiles are up when the signal
    // comes.
    ship->_countBullet = 9;
    PlayerController::_isAttack = true;
    // The second pass also shows that the guns fire again after a clear, since it needs a full
    // field of its own.
    for (int code : {0, -1}) {
        SCOPED_TRACE("code " + std::to_string(code));
        Run(40);
        // Bullet3 projectiles live in a pool of their own, so both lists are counted.
        auto flying = [&] {
            int n = 0;
            for (Bullet* b : gun->poolBullet.list) n += b->gameObject().activeSelf();
            for (Bullet3* b : darts.poolBullet3.list) n += b->gameObject().activeSelf();
            return n;
        };
        ASSERT_GT(flying(), 10);
        GameManager::hideObject.Raise(code);
        // No tick runs between the signal and the count, so the projectiles must be gone by the
        // time Raise returns.
        EXPECT_EQ(flying(), 0);
    }
}

// A burst starts count projectiles with ids 0 .. count-1 at the one point, from idle copies.
TEST_F(BulletTest, BurstStartsEachIdAtThePoint) {
    engine::GameObject& o = engine.scene().Instantiate(engine::Prefab("manager", [](engine::GameObject& root) {
        root.AddComponent<BulletManager>()._bullet = engine::Prefab("recording", [](engine::GameObject& b) {
            b.AddComponent<RecordingBullet>();
        });
    }));
    BulletManager& manager = *o.GetComponent<BulletManager>();
    // The pool starts with five copies, more than the largest burst of 3, so no case has a reason
    // to grow it.
    ASSERT_EQ(manager.poolBullet.list.size(), 5u);
    struct Case {
        int count;
        std::vector<int> ids;
    } cases[] = {{3, {0, 1, 2}}, {0, {}}, {-2, {}}};
    const engine::Vector3 p{1.5f, 4.0f, 0.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count));
        // Puts the last case's projectiles back to idle, so that only those of this burst are
        // counted.
        for (Bullet* b : manager.poolBullet.list) b->gameObject().SetActive(false);
        RecordingBullet::ids.clear();
        manager.SpawBullet(p, c.count);
        EXPECT_EQ(RecordingBullet::ids, c.ids);
        EXPECT_EQ(manager.poolBullet.list.size(), 5u);
        int started = 0;
        for (Bullet* b : manager.poolBullet.list) {
            if (!b->gameObject().activeSelf()) continue;
            ++started;
            EXPECT_EQ(b->transform().position(), p);
            EXPECT_TRUE(b->_isEnable);
        }
        // A negative count starts nothing, just like 0.
        EXPECT_EQ(started, c.count > 0 ? c.count : 0);
    }
}

}  // namespace
