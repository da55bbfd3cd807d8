/*
 * Steers a landed ship by finger, keys and stick and checks where it ends up. Finger events and
 * the move axis are fed into the engine's input, take effect when ticks run, and the result is
 * read from the ship's position. Both ways of steering share the field edges and are ignored
 * during a pause or a fly-in. A finger must be lifted before the next drag, so the tests that drag
 * repeatedly end each one with an Up event and a tick.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/player/PlayerControllerFixture.h"

namespace {

using engine::Input;
using engine::Vector2;
using engine::Vector3;

// Each test starts after the fly-in, because the ship takes no steering before it has landed. The
// base SetUp must come first, as FlyIn needs the ship it builds.
class PlayerMoveTest : public PlayerControllerFixture {
protected:
    void SetUp() override {
        PlayerControllerFixture::SetUp();
        FlyIn();
    }
    Vector2 Ship2() const { return {ShipAt().x, ShipAt().y}; }
};

TEST_F(PlayerMoveTest, DragKeepsTheOffsetFromTheFinger) {
    const Vector2 start = Ship2();
    // The finger goes down 2 units left of the ship and moves 1 to the right. The ship must move
    // by 1 as well and not jump to the finger.
    Drag({start.x - 2.0f, start.y}, {start.x - 1.0f, start.y});
    EXPECT_NEAR(ShipAt().x, start.x + 1.0f, 1e-3f);
    EXPECT_NEAR(ShipAt().y, start.y, 1e-3f);
    EXPECT_EQ(ShipAt().z, 0.0f);
    EXPECT_TRUE(move->isMoved);

    // Lifting the finger ends the drag; the next one starts from where the ship is.
    Finger(Input::EventType::Up, {start.x - 1.0f, start.y});
    Run(1);
    EXPECT_FALSE(move->isMoved);
    Drag({0.0f, 0.0f}, {0.0f, 1.0f});
    EXPECT_NEAR(ShipAt().x, start.x + 1.0f, 1e-3f);
    EXPECT_NEAR(ShipAt().y, start.y + 1.0f, 1e-3f);
}

TEST_F(PlayerMoveTest, DragStopsAtTheFieldEdges) {
    struct Case {
        const char* name;
        Vector2 by;
        Vector2 expected;
    };
    const Case cases[] = {
        {"right", {10.0f, 0.0f}, {PlayerMove::kMaxX, -5.0f}},
        {"left", {-10.0f, 0.0f}, {PlayerMove::kMinX, -5.0f}},
        {"top", {0.0f, 20.0f}, {0.0f, PlayerMove::kMaxY}},
        {"bottom", {0.0f, -5.0f}, {0.0f, PlayerMove::kMinY}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Placed before the finger goes down, since the drag takes its offset from where the ship
        // is then. The bottom case asks for -5 - 5 = -10 and is held at kMinY, and the other axis
        // must keep its value.
        ship->transform().SetPosition({0.0f, -5.0f, 0.0f});
        Drag({0.0f, 0.0f}, c.by);
        EXPECT_NEAR(ShipAt().x, c.expected.x, 1e-3f);
        EXPECT_NEAR(ShipAt().y, c.expected.y, 1e-3f);
        Finger(Input::EventType::Up, c.by);
        Run(1);
    }
}

TEST_F(PlayerMoveTest, NothingMovesWhileTheGameIsPausedOrTheShipIsFlyingIn) {
    const Vector3 start = ShipAt();
    engine.time().SetTimeScale(0.0f);
    Drag({0.0f, 0.0f}, {2.0f, 2.0f});
    EXPECT_EQ(ShipAt(), start);
    EXPECT_FALSE(move->isMoved) << "a touch that began while paused must not start a drag";
    // Lifted while still paused, so the old touch cannot turn into a drag once time runs again.
    Finger(Input::EventType::Up, {2.0f, 2.0f});
    Run(1);
    engine.time().SetTimeScale(1.0f);

    ship->Init();
    Run(30);
    const Vector3 flying = ShipAt();
    Drag({0.0f, 0.0f}, {2.0f, 2.0f});
    // The drag pulls right as well as up, and the fly-in itself moves only upwards, so x is what
    // would give away any steering.
    EXPECT_EQ(ShipAt().x, flying.x);
    EXPECT_GT(ShipAt().y, flying.y) << "the fly-in goes on as before";
}

TEST_F(PlayerMoveTest, OnlyTheFirstFingerSteers) {
    Finger(Input::EventType::Down, {0.0f, 0.0f}, 0);
    Run(1);
    const Vector3 start = ShipAt();
    // The first finger stays down and still, so any movement of the ship could only come from the
    // second.
    Finger(Input::EventType::Down, {1.0f, 0.0f}, 1);
    Run(1);
    Finger(Input::EventType::Move, {3.0f, 0.0f}, 1);
    Run(1);
    EXPECT_EQ(ShipAt(), start);
}

TEST_F(PlayerMoveTest, ADragFromASelectedButtonDoesNotSteer) {
    engine::GameObject& hud = engine.scene().CreateObject("hud");
    hud.AddComponent<engine::Canvas>();
    hud.AddComponent<engine::EventSystem>();
    engine::GameObject& pause = engine.scene().CreateObject("pause", &hud.transform());
    auto& rect = pause.AddComponent<engine::RectTransform>();
    // With anchors and pivot in the lower left corner, the position is the button's own corner: it
    // covers x 0 to 720 and y 1080 to 1280.
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    rect.SetSizeDelta({720.0f, 200.0f});
    rect.SetAnchoredPosition({0.0f, 1080.0f});
    pause.AddComponent<engine::Image>();
    pause.AddComponent<engine::Button>();

    // The top of the field is under the button; the middle is not.
    struct Case {
        const char* name;
        Vector2 from;
        bool steers;
    };
    // The button goes first, so the second case also shows that an earlier press on it does not
    // keep blocking drags from the field.
    const Case cases[] = {{"from the button", {0.0f, 7.0f}, false}, {"from the field", {0.0f, 0.0f}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ship->transform().SetPosition({0.0f, -5.0f, 0.0f});
        Drag(c.from, {c.from.x + 1.0f, c.from.y});
        EXPECT_NEAR(ShipAt().x, c.steers ? 1.0f : 0.0f, 1e-3f);
        Finger(Input::EventType::Up, {c.from.x + 1.0f, c.from.y});
        Run(1);
    }
}

TEST_F(PlayerMoveTest, ATouchAsksForTheDelayedFireStartWhenTheShipIsNotFiring) {
    // The fly-in in SetUp left firing on, and the touch asks for a start only when it is off.
    PlayerController::_isAttack = false;
    Finger(Input::EventType::Down, {0.0f, 0.0f});
    Run(1);
    EXPECT_FALSE(PlayerController::_isAttack);
    Run(Ticks(PlayerController::kAttackDelaySeconds));
    EXPECT_TRUE(PlayerController::_isAttack);
    EXPECT_TRUE(ship->_setAttack);
}

TEST_F(PlayerMoveTest, KeysAndStickSteerAtDragPaceWithinTheSameEdges) {
    const Vector3 start = ShipAt();
    engine.input().SetMoveAxis({1.0f, 0.0f});
    Run(Ticks(0.25f));
    // Full deflection moves the ship at keyboardSpeed units per second: a speed of 9 would give
    // 2.25 units in 0.25 s.
    EXPECT_NEAR(ShipAt().x, start.x + move->keyboardSpeed * 0.25f, 1e-3f);
    Run(Ticks(2.0f));
    EXPECT_FLOAT_EQ(ShipAt().x, PlayerMove::kMaxX);

    engine.input().SetMoveAxis({0.0f, -1.0f});
    Run(Ticks(1.0f));
    EXPECT_FLOAT_EQ(ShipAt().y, PlayerMove::kMinY);

    const Vector3 held = ShipAt();
    // The ship sits in the lower right corner, so this direction leads into the field. Pushing
    // against an edge would hold it still even without the pause.
    engine.input().SetMoveAxis({-1.0f, 1.0f});
    engine.time().SetTimeScale(0.0f);
    Run(10);
    EXPECT_EQ(ShipAt(), held);
    engine.time().SetTimeScale(1.0f);

    // The axis is released for the restart and pushed again afterwards, so the 30 ticks, a quarter
    // of the fly-in, run with a key held.
    engine.input().SetMoveAxis({});
    ship->Init();
    engine.input().SetMoveAxis({1.0f, 0.0f});
    Run(30);
    EXPECT_EQ(ShipAt().x, 0.0f) << "keys steered the ship during its fly-in";
}

}  // namespace
