#include "tests/app/MainSceneFixture.h"

#include "app/autoplay/Autopilot.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "player/PlayerController.h"

namespace {

// Where the bot's finger goes down on the play screen, and that the ship then follows it.
class AutopilotPressTest : public MainSceneTest {
protected:
    void Fly(app::Autopilot& bot, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            bot.BeforeTick();
            engine_->Tick();
        }
    }
    PlayerController& Ship() { return *PlayerController::instance(); }
    // A finger down at one field point, dragged to another over half a second, and lifted.
    void Drag(engine::Vector2 from, engine::Vector2 to) {
        auto screen = [&](engine::Vector2 p) {
            const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(
                {p.x, p.y, 0.0f}, engine_->viewport());
            return engine::Vector2{s.x, s.y};
        };
        engine_->input().Queue({engine::Input::EventType::Down, 0, screen(from)});
        engine_->Tick();
        for (int i = 1; i <= 30; ++i) {
            engine_->input().Queue(
                {engine::Input::EventType::Move, 0, screen(from + (to - from) * (i / 30.0f))});
            engine_->Tick();
        }
        engine_->input().Queue({engine::Input::EventType::Up, 0, screen(to)});
        engine_->Tick();
    }
};

TEST_F(AutopilotPressTest, ARevivedShipAnswersANewTouch) {
    app::StartLevel(ModeGame::Classic, 47, TypeCharacter::Character1);
    Run(2.5f);
    Ship().transform().SetPosition({3.375f, -4.55f, 0.0f});
    Ship().SetDie();
    Run(1.5f);
    Click("continue/card/video");
    Run(0.5f);
    ASSERT_TRUE(Ship().gameObject().activeSelf());
    // A drag that starts on the open field moves it by the finger's way.
    Drag({0.0f, -2.0f}, {-2.0f, -1.0f});
    const engine::Vector3 at = Ship().transform().position();
    EXPECT_NEAR(at.x, 1.375f, 1e-3f);
    EXPECT_NEAR(at.y, -3.55f, 1e-3f);
}

TEST_F(AutopilotPressTest, TheFingerGoesDownOffTheButtons) {
    app::StartLevel(ModeGame::Classic, 47, TypeCharacter::Character1);
    Run(2.5f);
    const engine::Viewport& viewport = engine_->viewport();
    // In the open field the thumb rests below the ship.
    EXPECT_EQ(app::Autopilot::PressOffset({0.0f, -5.0f}, viewport), app::Autopilot::kFingerOffset);
    // Low on the right the thumb's point is on the special-shot button, which would take the
    // press and keep the drag from steering.
    for (engine::Vector2 ship : {engine::Vector2{3.375f, -4.55f}, engine::Vector2{3.0f, -5.0f}}) {
        const engine::Vector2 offset = app::Autopilot::PressOffset(ship, viewport);
        EXPECT_NE(offset, app::Autopilot::kFingerOffset) << ship.x << ", " << ship.y;
    }
}

TEST_F(AutopilotPressTest, ARevivedShipOverTheSpecialButtonFollowsTheBot) {
    app::AutoplayPlan plan;
    plan.levels = {47};
    app::StartLevel(ModeGame::Classic, 47, TypeCharacter::Character1);
    app::Autopilot bot(*engine_, plan);
    Fly(bot, 2.5f);
    ASSERT_TRUE(Ship()._init);
    // Destroyed low on the right, where the continue offer brings it back; the bot takes it.
    Ship().transform().SetPosition({3.375f, -4.55f, 0.0f});
    Ship().SetDie();
    for (int tick = 0; tick < 300 && !Ship().gameObject().activeSelf(); ++tick) Fly(bot, 1.0f / 60.0f);
    ASSERT_TRUE(Ship().gameObject().activeSelf());
    ASSERT_EQ(Ship().transform().position(), (engine::Vector3{3.375f, -4.55f, 0.0f}));
    Fly(bot, 3.0f);
    const engine::Vector3 at = Ship().transform().position();
    EXPECT_GT(std::abs(at.x - 3.375f) + std::abs(at.y + 4.55f), 0.5f);
}

}  // namespace
