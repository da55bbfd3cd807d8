/*
 * Drives a button with finger events and checks when it counts a click and how it looks meanwhile.
 * Events are given at canvas positions and take effect on later ticks, a press and its release on
 * separate ones. The first tests cover clicks, listeners and the pressed look; a table then lists
 * the situations in which a press and release must not click.
 */
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace engine::test {
namespace {

// The members are public because the table's free lambdas reach them through a ButtonTest
// reference. The button covers x 100 to 300 and y 100 to 200, so (150, 150) is on it and (400,
// 150) is not.
class ButtonTest : public UiFixture {
  public:
    int clicks = 0;
    Button& play = AddButton("play", {100, 100, 200, 100}, nullptr, &clicks);
};

// The release lands at another point than the press, but still on the button, which is enough for
// a click. The extra ticks show that it is not repeated.
TEST_F(ButtonTest, PressThenReleaseOnTheButtonClicksOnceOnTheReleaseTick) {
    Finger(Input::EventType::Down, {150, 150});
    Tick();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(play.pressed());
    Finger(Input::EventType::Up, {160, 140});
    Tick();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(play.pressed());
    Tick(3);
    EXPECT_EQ(clicks, 1);
}

// Each tick takes only one of the two events, so even a very quick tap leaves the button pressed
// for a tick before it clicks.
TEST_F(ButtonTest, DownAndUpQueuedTogetherStillTakeTwoTicks) {
    Finger(Input::EventType::Down, {150, 150});
    Finger(Input::EventType::Up, {150, 150});
    Tick();
    EXPECT_EQ(clicks, 0);
    Tick();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ThroughALetterboxedViewport) {
    // A wide window: the picture sits in the middle, bars left and right.
    engine.SetViewport(Viewport::Letterbox(1600, 900));
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    // Past the button's right edge at 300, so this tap must miss and the count stays at 1.
    Tap({350, 150});
    EXPECT_EQ(clicks, 1);
}

// A listener may empty and refill the list while it is being run. The one added during the first
// click waits for the next, which then runs it without "a" or "b": the order grows from "ab" to
// "abc".
TEST_F(ButtonTest, ListenersRunInTheOrderAddedAndMayChangeTheList) {
    std::string order;
    play.AddListener([&] { order += "a"; });
    play.AddListener([&] {
        order += "b";
        play.RemoveAllListeners();
        play.AddListener([&] { order += "c"; });
    });
    Tap({150, 150});
    EXPECT_EQ(order, "ab");
    EXPECT_EQ(clicks, 1);
    Tap({150, 150});
    EXPECT_EQ(order, "abc");
}

TEST_F(ButtonTest, PressedLookWhileHeldOverItDimmedWhenNotInteractable) {
    EXPECT_EQ(play.VisualScale(), 1.0f);
    Finger(Input::EventType::Down, {150, 150});
    Tick();
    EXPECT_EQ(play.VisualScale(), Button::kPressedScale);
    EXPECT_EQ(play.VisualTint(), Button::kPressedTint);
    // Sliding off drops only the look. The press itself is still held, so returning and releasing
    // over the button counts as a click.
    Finger(Input::EventType::Move, {500, 150});
    Tick();
    EXPECT_EQ(play.VisualScale(), 1.0f);  // slid off: not pressed while outside
    Finger(Input::EventType::Move, {150, 150});
    Tick();
    EXPECT_TRUE(play.pressed());
    Finger(Input::EventType::Up, {150, 150});
    Tick();
    EXPECT_EQ(clicks, 1);  // back over it at release: a click

    play.SetInteractable(false);
    // The tint follows the flag at once, with no tick in between.
    EXPECT_EQ(play.VisualTint(), Button::kDisabledTint);
    Finger(Input::EventType::Down, {150, 150});
    Tick();
    EXPECT_FALSE(play.pressed());
}

// One press and release that must not click. The first function runs before the finger goes down,
// the second after the tick that delivered the press; either may be empty.
struct NoClickCase {
    const char* name;
    std::function<void(ButtonTest&)> before;
    std::function<void(ButtonTest&)> whileHeld;
    Vector2 down;
    Vector2 up;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. It makes failures show the case name instead of raw bytes.
void PrintTo(const NoClickCase& c, std::ostream* os) { *os << c.name; }

class ButtonNoClick : public ButtonTest, public testing::WithParamInterface<NoClickCase> {};

TEST_P(ButtonNoClick, NoClick) {
    const NoClickCase& c = GetParam();
    if (c.before) c.before(*this);
    Finger(Input::EventType::Down, c.down);
    Tick();
    if (c.whileHeld) c.whileHeld(*this);
    Finger(Input::EventType::Up, c.up);
    // The second tick would expose a click that came late.
    Tick(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(play.pressed());
}

// Stands in for a setup step in cases that need none.
void Nothing(ButtonTest&) {}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonNoClick,
    testing::Values(NoClickCase{"ReleasedOutside", Nothing, nullptr, {150, 150}, {400, 150}},
                    NoClickCase{
                        "PressedOutsideReleasedInside", Nothing, nullptr, {400, 150}, {150, 150}},
                    NoClickCase{"NotInteractable",
                                [](ButtonTest& t) { t.play.SetInteractable(false); },
                                nullptr,
                                {150, 150},
                                {150, 150}},
                    NoClickCase{"GroupAboveNotInteractable",
                                [](ButtonTest& t) {
                                    // The group sits on the root and not on the button: its flag
                                    // must reach the elements below it.
                                    t.root.AddComponent<CanvasGroup>().SetInteractable(false);
                                },
                                nullptr,
                                {150, 150},
                                {150, 150}},
                    NoClickCase{"GroupAboveLetsPressesThrough",
                                [](ButtonTest& t) {
                                    // The button is moved under a new panel so that the panel's
                                    // group applies to it.
                                    GameObject& panel = t.Element("panel", {0, 0, 720, 1280});
                                    t.play.transform().SetParent(&panel.transform(), true);
                                    panel.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
                                },
                                nullptr,
                                {150, 150},
                                {150, 150}},
                    NoClickCase{"CoveredByALaterSibling",
                                [](ButtonTest& t) {
                                    // Created after the button, the cover is drawn and hit in
                                    // front of it. It needs the Image to take the press, as a bare
                                    // element takes none.
                                    t.Element("cover", {0, 0, 400, 400}).AddComponent<Image>();
                                },
                                nullptr,
                                {150, 150},
                                {150, 150}},
                    NoClickCase{"DeactivatedWhileHeld",
                                Nothing,
                                [](ButtonTest& t) { t.play.gameObject().SetActive(false); },
                                {150, 150},
                                {150, 150}},
                    NoClickCase{"MadeNonInteractableWhileHeld",
                                Nothing,
                                [](ButtonTest& t) { t.play.SetInteractable(false); },
                                {150, 150},
                                {150, 150}}),
    [](const testing::TestParamInfo<NoClickCase>& info) { return std::string(info.param.name); });

// The overlay's own group decides whether its Image stops a press. While it does, the first tap
// ends there; once it lets presses through, the same tap reaches the button below.
TEST_F(ButtonTest, AGroupThatLetsPressesThroughRevealsTheButtonBeneath) {
    GameObject& overlay = Element("overlay", {0, 0, 720, 1280});
    overlay.AddComponent<Image>();
    auto& group = overlay.AddComponent<CanvasGroup>();
    Tap({150, 150});
    EXPECT_EQ(clicks, 0);
    group.SetBlocksRaycasts(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::test
