#include "tests/app/MainSceneFixture.h"

#include "app/autoplay/Autopilot.h"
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
};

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
