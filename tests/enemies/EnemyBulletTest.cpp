/*
 * Checks enemy bullets from the moment they are fired until they leave the field. A typical test
 * takes a bullet from the shipped templates through Make, starts it with Init at a gun position
 * and a numeric id, advances game time with Run, then compares its direction, speed, scale or
 * active state with a number worked out from the rule. Make hands a bullet over switched off, and
 * Init puts it in play. The shot speed in EnemyFire is shared by all bullets, so the test that
 * changes it also puts it back. The last test leaves the field alone and feeds broken bullet data
 * to the parser.
 */
#include "enemies/BulletEnemy16.h"
#include "enemies/BulletEnemy17.h"
#include "enemies/BulletEnemy21.h"
#include "enemies/BulletEnemy22.h"
#include "enemies/BulletEnemy22_1.h"
#include "enemies/BulletEnemy24.h"
#include "enemies/BulletEnemy25.h"
#include "enemies/EnemyBullets.h"
#include "enemies/EnemyFire.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/resource/DataError.h"
#include "engine/resource/Resources.h"
#include "tests/enemies/KindFixture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <string>

namespace {

using engine::Vector2;
using engine::Vector3;

// Turns in these tests are degrees measured from the line between gun and target: 0 is dead on,
// positive leans clockwise and negative anticlockwise.
class EnemyBulletTest : public KindFixture {
protected:
    // The object is switched off at once so that nothing flies before the test calls Init. Ask for
    // the derived class when a test needs its own members, as with delta on BulletEnemy17; the
    // default is enough for what BulletEnemy itself offers.
    template <class T = BulletEnemy>
    T& Make(const char* name) {
        engine::GameObject& o = engine.scene().Instantiate(EnemyBullets::Shipped().Template(name));
        o.SetActive(false);
        T* bullet = o.GetComponent<T>();
        EXPECT_NE(bullet, nullptr) << name;
        return *bullet;
    }
    static Vector2 Flat(Vector3 v) { return {v.x, v.y}; }
    // The direction the bullet flies in, from its own motion over one frame.
    Vector2 Heading(BulletEnemy& b) {
        // This moves the whole game on by one frame, so the bullet is no longer where it was when
        // the call returns. The result is a step, not a unit vector: at 6 units a second its
        // length is 0.1.
        const Vector3 before = b.transform().position();
        Run(1.0f / 60.0f);
        return (Flat(b.transform().position()) - Flat(before));
    }
};

// Ids 1 and 2 pick the first and second pet, while 0 and 5 both fall back to the ship.
TEST_F(EnemyBulletTest, AimedShotsFlyAtTheShipOrAtThePetTheirIdNames) {
    struct Case {
        const char* bullet;
        int id;
        Vector2 target;
    };
    const Vector2 shipAt{0.0f, -5.0f};
    for (const Case& c : {Case{"BulletEnemy2", 0, shipAt}, Case{"BulletEnemy2", 1, pets[0]},
                          Case{"BulletEnemy2", 2, pets[1]}, Case{"BulletEnemy2", 5, shipAt},
                          Case{"BulletEnemy4", 1, pets[0]}, Case{"BulletEnemy4", 2, pets[1]}}) {
        SCOPED_TRACE(std::string(c.bullet) + " id " + std::to_string(c.id));
        BulletEnemy& b = Make(c.bullet);
        const Vector3 gun{2.0f, 3.0f, 0.0f};
        b.Init(gun, c.id);
        EXPECT_NEAR(ClockwiseFrom(Flat(gun), c.target, Heading(b)), 0.0f, 0.05f);
        // With a _speed of 5 the bullet has to fly at 4.
        EXPECT_NEAR(b.velocity().Magnitude(), b._speed * 0.8f, 1e-3f) << "0.8 of its speed";
    }
}

TEST_F(EnemyBulletTest, FallingShotsGoStraightDownWhateverTheirRotation) {
    for (const char* name : {"BulletEnemy6", "BulletEnemy8", "BulletEnemy12", "BulletEnemy13"}) {
        SCOPED_TRACE(name);
        BulletEnemy& b = Make(name);
        // Turned before Init, so that a bullet flying along its own rotation would show a sideways
        // step.
        b.transform().SetAngle(70.0f);
        b.Init({1.0f, 2.0f, 0.0f}, 1);
        const Vector2 step = Heading(b);
        EXPECT_NEAR(step.x, 0.0f, 1e-5f);
        // Falling shots use 0.7 of _speed where aimed ones use 0.8. A _speed of 6 gives 4.2 a
        // second, or 0.07 down in one frame.
        EXPECT_NEAR(step.y, -b._speed * 0.7f / 60.0f, 1e-4f);
    }
}

TEST_F(EnemyBulletTest, TheLevelsShotSpeedScalesEveryClassOnTopOfItsOwn) {
    // The destructor puts the shared speed back however the test ends; otherwise later tests in
    // the same process would run at 1.5.
    struct Restore {
        ~Restore() { EnemyFire::speed = 1.0f; }
    } restore;
    EnemyFire::speed = 1.5f;
    BulletEnemy& aimed = Make("BulletEnemy4");
    aimed.Init({2.0f, 3.0f, 0.0f}, 0);
    // The factors multiply: 0.8 times 1.5 makes 1.2 of _speed here, and 0.7 times 1.5 makes 1.05
    // for the falling shot below.
    EXPECT_NEAR(aimed.velocity().Magnitude(), aimed._speed * 0.8f * 1.5f, 1e-3f);
    // The distance really covered is checked as well as the reported velocity, so the two cannot
    // drift apart.
    EXPECT_NEAR(Heading(aimed).Magnitude(), aimed._speed * 0.8f * 1.5f / 60.0f, 1e-4f);
    BulletEnemy& falls = Make("BulletEnemy8");
    falls.Init({1.0f, 2.0f, 0.0f}, 1);
    EXPECT_NEAR(Heading(falls).y, -falls._speed * 0.7f * 1.5f / 60.0f, 1e-4f);
}

TEST_F(EnemyBulletTest, TheFangVolleyLeansFortyDegreesOneWayAndTwentyTheOther) {
    const Vector3 gun{-1.0f, 2.0f, 0.0f};
    std::vector<float> turns;
    for (int id = 0; id < 4; ++id) {
        BulletEnemy& b = Make("BulletEnemy15");
        b.Init(gun, id);
        // The arrow is the bullet's local flight direction, turned into world space here. No frame
        // is run, so this is the aim at the moment of firing.
        turns.push_back(ClockwiseFrom(Flat(gun), {0.0f, -5.0f}, Flat(b.transform().TransformDirection(b.arrow))));
    }
    // The turn is 20 degrees times the id, less 20: id 0 gives -20 and id 3 gives 40.
    EXPECT_NEAR(turns[0], -20.0f, 0.05f);
    EXPECT_NEAR(turns[1], 0.0f, 0.05f);
    EXPECT_NEAR(turns[2], 20.0f, 0.05f);
    EXPECT_NEAR(turns[3], 40.0f, 0.05f) << "the widest bullet is 40 degrees clockwise of the ship line";
}

// The ids mean different things by class. BulletEnemy19 turns 20 degrees per id, so -3 gives -60;
// BulletEnemy20 does the same less 20, so 0 gives -20. BulletEnemy21 follows no straight line: -1,
// 0 and 1 give 15, -15 and 0. BulletEnemy18 stays on the ship line even with id 3.
TEST_F(EnemyBulletTest, TheTurnOfEachFannedClassFollowsItsId) {
    struct Case {
        const char* bullet;
        int id;
        float turn;
    };
    for (const Case& c : {Case{"BulletEnemy19", -3, -60.0f}, Case{"BulletEnemy19", 2, 40.0f},
                          Case{"BulletEnemy20", 0, -20.0f}, Case{"BulletEnemy20", 2, 20.0f},
                          Case{"BulletEnemy21", -1, 15.0f}, Case{"BulletEnemy21", 0, -15.0f},
                          Case{"BulletEnemy21", 1, 0.0f}, Case{"BulletEnemy18", 3, 0.0f}}) {
        SCOPED_TRACE(std::string(c.bullet) + " id " + std::to_string(c.id));
        const Vector3 gun{1.0f, 3.0f, 0.0f};
        BulletEnemy& b = Make(c.bullet);
        b.Init(gun, c.id);
        EXPECT_NEAR(ClockwiseFrom(Flat(gun), {0.0f, -5.0f}, Flat(b.transform().TransformDirection(b.arrow))), c.turn,
                    0.05f);
    }
}

TEST_F(EnemyBulletTest, GrowingShotsStartAtThreeTenthsAndReachFullSizeInHalfASecond) {
    for (const char* name : {"BulletEnemy18", "BulletEnemy19"}) {
        SCOPED_TRACE(name);
        BulletEnemy& b = Make(name);
        // A scale left over from earlier use must not survive: Init has to replace this 2 with
        // 0.3.
        b.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
        b.Init({0.0f, 3.0f, 0.0f}, 0);
        EXPECT_FLOAT_EQ(b.transform().localScale().x, 0.3f);
        const float y0 = b.transform().position().y;
        Run(0.25f);
        // Halfway through the half second it has gained half of the missing 0.7: 0.3 + 0.35 =
        // 0.65.
        EXPECT_NEAR(b.transform().localScale().x, 0.65f, 0.03f);
        EXPECT_LT(b.transform().position().y, y0) << "it flies while it grows";
        // This makes 0.55 s in all, past the end of the growth, so the scale can be compared with
        // exactly 1.
        Run(0.3f);
        EXPECT_FLOAT_EQ(b.transform().localScale().x, 1.0f);
    }
}

TEST_F(EnemyBulletTest, SprayShotsDrawTheirTurnAndSpeedPerShot) {
    std::set<float> speeds;
    for (int i = 0; i < 40; ++i) {
        auto& b = Make<BulletEnemy17>("BulletEnemy17");
        const Vector3 gun{0.0f, 3.0f, 0.0f};
        // Every shot gets the same id, so differences between them come from the draw and not from
        // the id.
        b.Init(gun, 7);
        const float turn = ClockwiseFrom(Flat(gun), {0.0f, -5.0f}, Flat(b.transform().TransformDirection(b.arrow)));
        EXPECT_LE(std::abs(turn), 20.0f + 1e-3f);
        EXPECT_GE(b.delta, 0.8f);
        EXPECT_LE(b.delta, 1.3f);
        // With delta between 0.8 and 1.3 the speed lies between 0.64 and 1.04 of _speed.
        EXPECT_NEAR(b.velocity().Magnitude(), b._speed * 0.8f * b.delta, 1e-3f);
        speeds.insert(b.delta);
    }
    // Thirty distinct values out of forty are enough, which leaves room for chance repeats.
    EXPECT_GT(speeds.size(), 30u) << "each shot draws its own speed";
}

TEST_F(EnemyBulletTest, SlidingShotsSpreadIntoARowThenFlyTheWayTheyWereAimed) {
    const Vector3 gun{0.5f, 3.0f, 0.0f};
    std::vector<BulletEnemy16*> row;
    for (int id = 0; id < 4; ++id) {
        row.push_back(&Make<BulletEnemy16>("BulletEnemy16"));
        row.back()->Init(gun, id);
    }
    Run(0.3f);
    for (BulletEnemy16* b : row) EXPECT_FALSE(b->_isEnable) << "still while it slides";
    // At 0.6 s in all the slide is over and the bullets have just begun to fly.
    Run(0.3f);
    for (int id = 0; id < 4; ++id) {
        // Heading runs a frame on each pass, so the last bullet has flown three frames longer than
        // the first when its place is checked. The 0.2 tolerance has to cover that.
        BulletEnemy16& b = *row[static_cast<size_t>(id)];
        EXPECT_TRUE(b._isEnable);
        // Within a frame or two of flight of its place in the row.
        EXPECT_NEAR(b.transform().position().x, gun.x + BulletEnemy16::arrPosX[static_cast<size_t>(id)], 0.2f);
        EXPECT_NEAR(b.transform().position().y, gun.y, 0.2f);
        // The line is drawn from the gun, not from the bullet's place in the row. Aiming again
        // after the slide would give other angles than -20, 0, 20 and 40.
        EXPECT_NEAR(ClockwiseFrom(Flat(gun), {0.0f, -5.0f}, Heading(b)), id * 20.0f - 20.0f, 0.1f)
            << "it keeps the direction it was given at the gun";
    }
}

// A sliding shot taken off mid-slide (it hit the ship) and fired again from another gun slides
// from there only: its old slide neither drags it back nor lets it fly early.
TEST_F(EnemyBulletTest, ASlidingShotFiredAgainMidSlideForgetsItsOldSlide) {
    auto& b = Make<BulletEnemy16>("BulletEnemy16");
    b.Init({-2.0f, 3.0f, 0.0f}, 0);
    Run(0.3f);
    // Off and on again without a new Init between them, as when a used bullet is taken up for
    // another shot.
    b.gameObject().SetActive(false);
    b.gameObject().SetActive(true);
    const Vector3 gun{2.0f, 1.0f, 0.0f};
    b.Init(gun, 3);
    // Now 0.7 s have passed since the first Init but 0.4 s since the second, so the old slide
    // would have ended and the new one has not.
    Run(0.4f);
    EXPECT_FALSE(b._isEnable) << "the old slide's end must not set it flying";
    Run(0.25f);
    EXPECT_TRUE(b._isEnable);
    EXPECT_NEAR(b.transform().position().x, gun.x + BulletEnemy16::arrPosX[3], 0.2f);
}

TEST_F(EnemyBulletTest, ABombDropsForHalfASecondThenBurstsIntoSixFragmentsSixtyDegreesApart) {
    // The height of the burst is tested as a range, so several bombs are dropped to sample it.
    for (int trial = 0; trial < 8; ++trial) {
        auto& bomb = Make<BulletEnemy22>("BulletEnemy22");
        bomb.Init({1.0f, 3.0f, 0.0f}, 0);
        // Fragments already live are counted first, and the new ones are then read from this index
        // on.
        const size_t before = Live<BulletEnemy22_1>().size();
        Run(0.45f);
        EXPECT_TRUE(bomb.gameObject().activeSelf());
        EXPECT_FALSE(bomb._isEnable);
        Run(0.1f);
        ASSERT_FALSE(bomb.gameObject().activeSelf()) << "it bursts 0.5 s after it is dropped";
        const float y = bomb.transform().position().y;
        // Dropped from y = 3, the bomb falls between 1.5 and 2.5 units. Its transform can still be
        // read after it is switched off.
        EXPECT_GE(y, 0.5f - 1e-4f);
        EXPECT_LE(y, 1.5f + 1e-4f);
        std::vector<BulletEnemy22_1*> fragments = Live<BulletEnemy22_1>();
        ASSERT_EQ(fragments.size() - before, 6u);
        std::vector<float> angles;
        for (size_t i = before; i < fragments.size(); ++i) {
            const Vector3 d = fragments[i]->transform().TransformDirection(fragments[i]->arrow);
            angles.push_back(std::atan2(d.y, d.x) * 180.0f / engine::kPi);
        }
        std::sort(angles.begin(), angles.end());
        // Sorting makes neighbours comparable whatever the first angle is, for example -170, -110,
        // -50, 10, 70, 130. Five gaps of 60 leave 60 for the sixth, across the wrap at 180.
        for (size_t i = 1; i < angles.size(); ++i) EXPECT_NEAR(angles[i] - angles[i - 1], 60.0f, 0.05f);
        // Switched off so that the next trial starts without these fragments on the field.
        for (BulletEnemy22_1* f : fragments) f->gameObject().SetActive(false);
    }
}

TEST_F(EnemyBulletTest, ABombClearedBeforeItBurstsNeverBursts) {
    auto& bomb = Make<BulletEnemy22>("BulletEnemy22");
    bomb.Init({1.0f, 3.0f, 0.0f}, 0);
    Run(0.2f);
    GameManager::hideObject.Raise(0);
    // That is 1.2 s after the drop, well past the 0.5 s at which it would have burst.
    Run(1.0f);
    EXPECT_TRUE(Live<BulletEnemy22_1>().empty()) << "a bomb a boss's death cleared must not rain fragments";
}

TEST_F(EnemyBulletTest, CurvingShotsTurnAThirdOfADegreeEveryFrameTheyFly) {
    auto& left = Make<BulletEnemy24>("BulletEnemy24");
    auto& right = Make<BulletEnemy25>("BulletEnemy25");
    left.Init1({0.0f, 3.0f, 0.0f}, 2, true);
    right.Init1({0.0f, 3.0f, 0.0f}, 2, false);
    const float a0 = left.transform().angle(), b0 = right.transform().angle();
    Run(1.0f);
    // Sixty frames at 0.3 degrees make 18. DeltaAngle gives the shortest signed difference, so a
    // turn across 360 still reads as 18.
    EXPECT_NEAR(engine::DeltaAngle(a0, left.transform().angle()), 18.0f, 0.01f) << "anticlockwise, 18 degrees a second";
    EXPECT_NEAR(engine::DeltaAngle(b0, right.transform().angle()), -18.0f, 0.01f);
    // A panel stops game time: a frozen field turns nothing, so it resumes as it stopped.
    engine.time().SetTimeScale(0.0f);
    const float paused = left.transform().angle();
    Run(1.0f);
    EXPECT_FLOAT_EQ(left.transform().angle(), paused);
    engine.time().SetTimeScale(1.0f);
}

// The places are chosen to tell the rules apart: x = 5 keeps BulletEnemy2 although 4.5 already
// removes BulletEnemy15, and y = -9 keeps BulletEnemy6 although -7.8 removes BulletEnemy22_1.
TEST_F(EnemyBulletTest, EachClassLeavesByItsOwnRule) {
    struct Case {
        const char* bullet;
        Vector3 at;  // where it is put once flying
        bool gone;
    };
    // Falling and pet-aimed shots only leave below -10; the rest as soon as they are off the field.
    for (const Case& c : {Case{"BulletEnemy2", {5.0f, 0.0f, 0.0f}, false}, Case{"BulletEnemy6", {0.0f, -9.0f, 0.0f}, false},
                          Case{"BulletEnemy8", {0.0f, -10.2f, 0.0f}, true}, Case{"BulletEnemy15", {4.5f, 0.0f, 0.0f}, true},
                          Case{"BulletEnemy20", {0.0f, 7.0f, 0.0f}, false}, Case{"BulletEnemy22_1", {0.0f, -7.8f, 0.0f}, true},
                          Case{"BulletEnemy25", {-4.4f, 2.0f, 0.0f}, true}}) {
        SCOPED_TRACE(c.bullet);
        BulletEnemy& b = Make(c.bullet);
        b.Init({0.0f, 2.0f, 0.0f}, 0);
        // The order matters: Init places the bullet at the gun and starts it, so it is stopped and
        // moved after that, and the next frame then judges it at exactly this place.
        b._isEnable = false;  // held still where it is put
        b.transform().SetPosition(c.at);
        Run(1.0f / 60.0f);
        EXPECT_EQ(!b.gameObject().activeSelf(), c.gone);
    }
}

TEST_F(EnemyBulletTest, EveryTemplateIsAnEnemyBulletOnTheEnemyLayerAndTheClearFieldSignalTakesItOff) {
    // The names come from the shipped file itself, so a template added there is tested without a
    // change here.
    const nlohmann::json file = engine.resources().LoadJson(EnemyBullets::kAsset);
    std::vector<BulletEnemy*> all;
    for (auto it = file["bullets"].begin(); it != file["bullets"].end(); ++it) {
        SCOPED_TRACE(it.key());
        BulletEnemy& b = Make(it.key().c_str());
        EXPECT_EQ(b.gameObject().layer, engine::Physics::NameToLayer("Enemy"));
        auto* collider = b.gameObject().GetComponent<engine::Collider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_TRUE(collider->isTrigger);
        // Switched on by hand without Init, because the signal has to reach a bullet however it
        // came to be active.
        b.gameObject().SetActive(true);
        all.push_back(&b);
    }
    Run(1.0f / 60.0f);
    GameManager::hideObject.Raise(0);
    for (BulletEnemy* b : all) EXPECT_FALSE(b->gameObject().activeSelf()) << b->gameObject().name();
}

// Each text is broken in one place, and the error has to carry the file name and the JSON pointer
// to that place. The misspelt "sped" is reported at the missing "speed" key, and a fragment naming
// an existing bullet of class BulletEnemy2 is still refused.
TEST_F(EnemyBulletTest, TheBulletFileIsRefusedNamingThePlaceAndTheFault) {
    struct Case {
        std::string text;
        const char* fault;
    };
    // A filled-in managers block and a well-formed bullet, so that the fragment is the one fault
    // in the case that uses both.
    const std::string managers =
        R"("managers": {"BulletEnemy4Manager": "a", "BulletEnemy5Manager": "a", "BulletEnemy6Manager": "a", "BulletEnemy8Manager": "a"})";
    const std::string good = R"("a": {"class": "BulletEnemy2", "speed": 5, "radius": 0.1, "look": "orb_red"})";
    for (const Case& c : {
             Case{"{\"version\": 2}", "/version"},
             Case{R"({"version": 1, "bullets": {"a": {"class": "BulletEnemy99", "speed": 5, "radius": 0.1, "look": "orb_red"}}})",
                  "/bullets/a/class"},
             Case{R"({"version": 1, "bullets": {"a": {"class": "BulletEnemy2", "speed": 5, "radius": 0.1, "look": "plaid"}}})",
                  "/bullets/a/look"},
             Case{R"({"version": 1, "bullets": {"a": {"class": "BulletEnemy2", "sped": 5, "radius": 0.1, "look": "orb_red"}}})",
                  "/bullets/a/speed"},
             Case{(R"({"version": 1, "bullets": {)" + good + R"(, "b": {"class": "BulletEnemy22", "speed": 0, "radius": 0.2, "look": "bomb", "fragment": "a", "burst": "#ffffff"}}, )" + managers + "}"),
                  "/bullets/b/fragment"},
             Case{(R"({"version": 1, "bullets": {)" + good + R"(}, "managers": {"BulletEnemy4Manager": "zz"}})"),
                  "/managers/BulletEnemy4Manager"},
         }) {
        SCOPED_TRACE(c.text);
        try {
            EnemyBullets::Parse(nlohmann::json::parse(c.text), "enemies/bullets.json");
            // Reached when Parse returns normally, which means the broken text was taken.
            ADD_FAILURE() << "accepted";
        } catch (const engine::DataError& e) {
            EXPECT_EQ(e.file(), "enemies/bullets.json");
            EXPECT_EQ(e.pointer(), c.fault) << e.what();
        }
    }
}

}  // namespace
