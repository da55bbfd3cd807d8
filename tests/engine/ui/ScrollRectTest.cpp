#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

#include <vector>

namespace engine::test {
namespace {

// A full-width strip whose content is three screens wide, resting at its left edge.
class ScrollRectTest : public UiFixture {
  public:
    GameObject& strip = Element("strip", {0, 400, 720, 300});
    ScrollRect& scroll = strip.AddComponent<ScrollRect>();
    GameObject& content = Element("content", {0, 0, 2160, 300}, &strip);
    int clicks = 0;
    Button& level = AddButton("level", {100, 100, 100, 100}, &content, &clicks);

    ScrollRectTest() {
        strip.AddComponent<RectMask>();
        scroll.SetContent(&content);
    }
    // The content's left edge from the strip's (both have their pivots at the bottom left).
    float Left() const { return content.transform().localPosition().x; }

    // Presses at from, moves by step per tick for the given ticks, releases where it ended.
    void Drag(Vector2 from, Vector2 step, int ticks) {
        Finger(Input::EventType::Down, from);
        Tick();
        Vector2 p = from;
        for (int i = 0; i < ticks; ++i) {
            p += step;
            Finger(Input::EventType::Move, p);
            Tick();
        }
        Finger(Input::EventType::Up, p);
        Tick();
    }
};

TEST_F(ScrollRectTest, FollowsTheFingerThenGlidesAndComesToRest) {
    ASSERT_FLOAT_EQ(Left(), 0.0f);
    Finger(Input::EventType::Down, {600, 550});
    Tick();
    for (int i = 1; i <= 6; ++i) {
        Finger(Input::EventType::Move, {600.0f - 50 * i, 550});
        Tick();
    }
    // The drag begins past the threshold, at the first move; the content follows from there.
    EXPECT_NEAR(Left(), -250.0f, 0.01f);
    EXPECT_TRUE(scroll.dragging());
    Finger(Input::EventType::Up, {300, 550});
    Tick();
    EXPECT_FALSE(scroll.dragging());
    EXPECT_LT(scroll.velocity().x, -1000.0f);

    std::vector<float> steps;
    float last = Left();
    for (int i = 0; i < 600 && scroll.velocity().x != 0.0f; ++i) {
        Tick();
        steps.push_back(Left() - last);
        last = Left();
    }
    ASSERT_GT(steps.size(), 30u);
    EXPECT_EQ(scroll.velocity().x, 0.0f);
    for (size_t i = 1; i < steps.size(); ++i) {
        EXPECT_LE(steps[i], 0.0f);
        EXPECT_GE(steps[i], steps[i - 1]) << "slows down every tick, at tick " << i;
    }
    EXPECT_LT(Left(), -600.0f);  // it glided well past where the finger let go
    float rest = Left();
    Tick(30);
    EXPECT_EQ(Left(), rest);
    EXPECT_GT(scroll.horizontalNormalizedPosition(), 0.0f);
    EXPECT_LT(scroll.horizontalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollRectTest, HoldingStillBeforeReleaseLeavesNoGlide) {
    Finger(Input::EventType::Down, {600, 550});
    Tick();
    for (int i = 1; i <= 4; ++i) {
        Finger(Input::EventType::Move, {600.0f - 50 * i, 550});
        Tick();
    }
    Tick(120);  // the finger stays down, not moving
    Finger(Input::EventType::Up, {400, 550});
    Tick();
    float atRelease = Left();
    Tick(60);
    EXPECT_NEAR(Left(), atRelease, 0.5f);
}

TEST_F(ScrollRectTest, ElasticEdgeStretchesUnderTheFingerAndSpringsBack) {
    Finger(Input::EventType::Down, {100, 550});
    Tick();
    for (int i = 1; i <= 6; ++i) {
        Finger(Input::EventType::Move, {100.0f + 50 * i, 550});
        Tick();
    }
    // Pulled 250 past the left edge, it shows only part of it.
    EXPECT_GT(Left(), 20.0f);
    EXPECT_LT(Left(), 200.0f);
    Finger(Input::EventType::Up, {400, 550});
    Tick(60);
    EXPECT_NEAR(Left(), 0.0f, 0.01f);
    EXPECT_EQ(scroll.velocity().x, 0.0f);
}

TEST_F(ScrollRectTest, ClampedEdgeNeverPassesTheEnds) {
    scroll.SetMovementType(MovementType::Clamped);
    Drag({100, 550}, {50, 0}, 6);
    EXPECT_EQ(Left(), 0.0f);
    // A hard fling towards the far end stops exactly there.
    scroll.SetDecelerationRate(0.9f);
    Drag({700, 550}, {-100, 0}, 6);
    Tick(600);
    EXPECT_NEAR(Left(), -1440.0f, 0.01f);
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 1.0f, 1e-5f);
}

TEST_F(ScrollRectTest, NormalizedPositionSetByCode) {
    std::vector<float> seen;
    scroll.AddValueChangedListener([&](Vector2 p) { seen.push_back(p.x); });
    Tick();
    scroll.SetHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(Left(), -720.0f, 0.01f);
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.5f, 1e-5f);
    Tick();
    scroll.SetHorizontalNormalizedPosition(1.0f);
    EXPECT_NEAR(Left(), -1440.0f, 0.01f);
    Tick();
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen.back(), 1.0f, 1e-5f);
}

TEST_F(ScrollRectTest, TapOnAnItemClicksButADragFromItScrollsInstead) {
    Tap({150, 550});
    EXPECT_EQ(clicks, 1);
    Drag({150, 550}, {-30, 0}, 5);
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(Left(), -100.0f);
    EXPECT_FALSE(level.pressed());
}

TEST_F(ScrollRectTest, ScrollsWhileTheGameIsPaused) {
    engine.time().SetTimeScale(0.0f);
    Drag({600, 550}, {-50, 0}, 6);
    float atRelease = Left();
    Tick(10);
    EXPECT_LT(Left(), atRelease);
}

TEST_F(ScrollRectTest, TheMaskKeepsPressesOutsideTheStripFromTheContent) {
    // The second screen of the content lies right of the strip's mask until scrolled in.
    int farClicks = 0;
    AddButton("far", {800, 100, 100, 100}, &content, &farClicks);
    GameObject* outside = EventSystem::Raycast({850, 550});
    EXPECT_EQ(outside, nullptr);
    scroll.SetHorizontalNormalizedPosition(0.5f);  // content moves 720 left
    Tap({130, 550});
    EXPECT_EQ(farClicks, 1);
}

}  // namespace
}  // namespace engine::test
