#include <gtest/gtest.h>

#include "app/autoplay/Pilot.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using app::FieldView;
using app::PilotDecision;
using Goal = app::PilotDecision::Goal;
using engine::Vector2;

// A ship that can act, on a field with nothing else; each test adds the targets, coins, pickups or
// threats it needs.
FieldView ShipAt(Vector2 at) {
    FieldView v;
    v.shipPresent = v.shipAlive = v.shipSteerable = true;
    v.ship = at;
    return v;
}

app::Target Enemy(Vector2 at, bool boss = false) {
    app::Target t;
    t.centre = at;
    t.boss = boss;
    return t;
}

TEST(PilotTest, GoalsComeInThePriorityOfAPlayer) {
    struct Case {
        const char* what;
        FieldView view;
        Goal goal;
        Vector2 point;
    };
    std::vector<Case> cases;
    cases.push_back({"an empty field: back to the ship's usual place", ShipAt({1, -3}), Goal::Home,
                     {0, -4.5f}});
    {
        FieldView v = ShipAt({0, -4});
        v.targets = {Enemy({2, 3})};
        cases.push_back({"under an enemy, at the gap kept below it", v, Goal::Target, {2, -1.5f}});
    }
    {
        FieldView v = ShipAt({0, -4});
        v.targets = {Enemy({2, 7.0f})};
        cases.push_back({"never higher than the ship likes to fly", v, Goal::Target, {2, 2}});
    }
    {
        FieldView v = ShipAt({0, 0});
        v.targets = {Enemy({2, -1})};
        cases.push_back({"an enemy below the ship cannot be shot", v, Goal::Home, {0, -4.5f}});
    }
    {
        FieldView v = ShipAt({0, -4});
        v.targets = {Enemy({-2, 1}), Enemy({3, 5}, true)};
        cases.push_back({"the boss before a lower enemy", v, Goal::Target, {3, 0.5f}});
    }
    {
        FieldView v = ShipAt({0, -4});
        v.targets = {Enemy({-2, 4}), Enemy({2, 1})};
        cases.push_back({"the lowest enemy first", v, Goal::Target, {2, -3.5f}});
    }
    {
        FieldView v = ShipAt({0, -4});
        v.targets = {Enemy({2, 3})};
        v.pickups = {{-3, 2}};
        v.coins = {{0.5f, -3.5f}};
        cases.push_back({"a pickup before anything", v, Goal::Pickup, {-3, 2}});
    }
    {
        FieldView v = ShipAt({0, -4});
        v.pickups = {{-3, 6}};
        cases.push_back({"a pickup high up is met on its way down", v, Goal::Pickup, {-3, 2}});
    }
    {
        FieldView v = ShipAt({0, -4});
        v.targets = {Enemy({2, 3})};
        v.coins = {{3, 4}, {1, -3}};
        cases.push_back({"the coin within reach, not the far one", v, Goal::Coin, {1, -3}});
    }
    {
        FieldView v = ShipAt({0, -4});
        v.targets = {Enemy({2, 3})};
        v.coins = {{3, 4}};
        cases.push_back({"a coin out of reach is left", v, Goal::Target, {2, -1.5f}});
    }
    {
        FieldView v = ShipAt({0, -4});
        v.pickups = {{0, 9}};
        cases.push_back({"a pickup not yet on screen is not chased", v, Goal::Home, {0, -4.5f}});
    }
    for (const Case& c : cases) {
        const PilotDecision d = app::ChooseGoal(c.view);
        EXPECT_EQ(d.goal, c.goal) << c.what;
        EXPECT_NEAR(d.goalPoint.x, c.point.x, 1e-4f) << c.what;
        EXPECT_NEAR(d.goalPoint.y, c.point.y, 1e-4f) << c.what;
    }
}

// A shot falling on the ship, from straight above or slanting in, is stepped out of; staying
// put would have been a hit.
TEST(PilotTest, StepsOutOfTheWayOfAShot) {
    // Each threat would meet a ship that stays. The slanting one has 2 to go both across and down
    // at speed 4, so it arrives after 0.5 s; the first falls 2.5 at speed 8 and takes about 0.3 s.
    struct Case {
        Vector2 ship, shot, velocity;
    } cases[] = {
        {{0, -4}, {0, -1.5f}, {0, -8}},
        {{1, -4}, {-1, -2}, {4, -4}},
        // At the right edge the way out is to the left.
        {{3.5f, -4}, {3.5f, -1.5f}, {0, -8}},
        // An enemy body coming down is as deadly.
        {{0, -4}, {0.2f, -2.5f}, {0, -5}},
    };
    for (const Case& c : cases) {
        FieldView v = ShipAt(c.ship);
        app::Threat threat;
        threat.position = c.shot;
        threat.velocity = c.velocity;
        threat.radius = 0.2f;
        threat.projectile = true;
        v.threats = {threat};
        SCOPED_TRACE(testing::Message() << "shot at " << c.shot.x << "," << c.shot.y);
        // Proves first that the case is dangerous; otherwise the low danger of the chosen move
        // would say nothing about dodging.
        EXPECT_GE(app::DangerOfMove(v, v.ship), 500.0f) << "staying would not be hit";
        const PilotDecision d = app::Decide(v);
        EXPECT_LT(app::DangerOfMove(v, d.steer), 100.0f);
        // A dodge may not leave the field. The third ship already stands on this limit, so only a
        // step to the left can pass.
        EXPECT_LE(d.steer.x, 3.5f);
        EXPECT_GE(d.steer.x, -3.5f);
    }
}

// Hits that fall between the steps of the look ahead are hits all the same.
TEST(PilotTest, AHitBetweenTheStepsOfTheLookAheadCounts) {
    struct Case {
        const char* what;
        Vector2 ship, to, threat, velocity;
        float radius;
    } cases[] = {
        // The ship gets there within a tick, beside a body that has not gone yet (an enemy
        // leaving down the side of a coin was rammed so).
        {"arriving beside a body leaving", {1.257f, 2}, {1.009f, 2}, {0.623f, 1.504f}, {-1.16f, -3.42f}, 0.5f},
        // A fast shot crossing the ship goes from one side to the other between two steps.
        {"a fast shot passing through", {0, 0}, {0, 0}, {-0.6f, 0.1f}, {24, 0}, 0.12f},
    };
    for (const Case& c : cases) {
        FieldView v = ShipAt(c.ship);
        v.shipHitOffset = {0, 0.1f};
        app::Threat threat;
        threat.position = c.threat;
        threat.velocity = c.velocity;
        threat.radius = c.radius;
        v.threats = {threat};
        EXPECT_GE(app::DangerOfMove(v, c.to), 500.0f) << c.what;
    }
}

// Lined up under the boss as its warning line flashes down through the ship: the ship leaves the
// line, though every move starts inside it, and the move out is sideways, the shortest way.
TEST(PilotTest, LeavesAWarningLineItSitsIn) {
    FieldView v = ShipAt({0, -2});
    v.targets = {Enemy({0, 2.5f}, true)};
    for (float y = 2.0f; y >= -10.0f; y -= 0.5f) {
        app::Threat line;
        line.position = {0, y};
        line.radius = 0.8f;
        line.projectile = line.warning = true;
        v.threats.push_back(line);
    }
    const PilotDecision d = app::Decide(v);
    EXPECT_GT(std::abs(d.steer.x), 0.8f + v.shipRadius) << "out of the line";
    EXPECT_LT(app::DangerOfMove(v, d.steer), app::DangerOfMove(v, v.ship));
}

// With nothing on the way, the ship heads for its goal; a shot far off changes nothing.
TEST(PilotTest, GoesStraightForTheGoalWhenNothingThreatens) {
    FieldView v = ShipAt({0, -4});
    v.targets = {Enemy({1, 3})};
    app::Threat far;
    // Falls straight down at x = -3.5 while the ship moves between x = 0 and 1, so the two never
    // come close and the danger has to be exactly 0.
    far.position = {-3.5f, 6};
    far.velocity = {0, -2};
    v.threats = {far};
    const PilotDecision d = app::Decide(v);
    EXPECT_EQ(d.goal, Goal::Target);
    EXPECT_FLOAT_EQ(d.danger, 0.0f);
    // The steering point is the goal itself: the enemy's x, and 3 - 4.5 = -1.5 for the height.
    EXPECT_NEAR(d.steer.x, 1.0f, 1e-4f);
    EXPECT_NEAR(d.steer.y, -1.5f, 1e-4f);
}

}  // namespace
