/*
 * Checks which object the event system holds as selected after taps, drags, deactivation and calls
 * from code. The fixture builds one scene and a table of named points, and Step turns a short
 * string into input at those points. SelectionRule plays a list of such steps per case and
 * compares the final name. The remaining tests drive Finger and Tick by hand, since they look at
 * single ticks.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace engine::test {
namespace {

// Two buttons, a plain picture, a dimmed button, and a scroll view holding a button and a dimmed
// button.
class SelectionTest : public UiFixture {
  public:
    Button& a = AddButton("a", {100, 100, 200, 100});
    Button& b = AddButton("b", {100, 300, 200, 100});
    GameObject& panel = Element("panel", {400, 100, 200, 100});
    Button& off = AddButton("off", {400, 300, 200, 100});
    // Members are initialised in the order they are declared, so list and content must stay above
    // the elements that take them as parent.
    GameObject& list = Element("list", {0, 600, 720, 300});
    ScrollRect& scroll = list.AddComponent<ScrollRect>();
    GameObject& content = Element("content", {0, 0, 1440, 300}, &list);
    Button& item = AddButton("item", {50, 50, 100, 100}, &content);
    Button& offInList = AddButton("offInList", {250, 50, 100, 100}, &content);

    // Canvas points inside each element. The item sits at (50, 50) in a list that starts at y 600,
    // so (100, 700) is its middle. The "list" point lies right of both inner buttons, and
    // "nothing" is outside every element.
    std::map<std::string, Vector2> places = {
        {"a", {150, 150}},    {"b", {150, 350}},         {"panel", {450, 150}},
        {"off", {450, 350}},  {"nothing", {650, 50}},    {"list", {600, 750}},
        {"item", {100, 700}}, {"offInList", {300, 700}},
    };

    SelectionTest() {
        // The image gives a press something to hit, which makes this case different from pressing
        // empty space.
        panel.AddComponent<Image>();
        off.SetInteractable(false);
        offInList.SetInteractable(false);
        scroll.SetContent(&content);
    }

    std::string Selected() {
        GameObject* s = events.currentSelected();
        return s ? s->name() : "none";
    }
    // A step is "hide:" or "drag:" plus a name, or a bare name for a tap. Both prefixes are five
    // characters long, hence substr(5), and rfind with position 0 matches only at the start. A
    // point missing from the table makes at() throw, which fails the test.
    void Step(const std::string& step) {
        if (step.rfind("hide:", 0) == 0) {
            std::string name = step.substr(5);
            GameObject* target = name == "a" ? &a.gameObject() : &list;
            target->SetActive(false);
            Tick();
        } else if (step.rfind("drag:", 0) == 0) {
            Vector2 from = places.at(step.substr(5));
            Finger(Input::EventType::Down, from);
            Tick();
            // Five moves of 20, one per tick, take the finger 100 to the left, where it is then
            // released.
            for (int i = 1; i <= 5; ++i) {
                Finger(Input::EventType::Move, from + Vector2{-20.0f * i, 0});
                Tick();
            }
            Finger(Input::EventType::Up, from + Vector2{-100, 0});
            Tick();
        } else {
            Tap(places.at(step));
        }
    }
};

// The name also becomes the test's name, so it must be unique and use only letters, digits and
// underscores.
struct SelectionCase {
    const char* name;
    std::vector<std::string> steps;
    const char* selected;
};

// Without this, googletest would print the parameter as raw bytes.
void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }

class SelectionRule : public SelectionTest, public testing::WithParamInterface<SelectionCase> {};

TEST_P(SelectionRule, AfterPresses) {
    for (const std::string& step : GetParam().steps) Step(step);
    EXPECT_EQ(Selected(), GetParam().selected);
}

// A press on something that cannot be selected goes to a selectable parent if there is one: the
// dimmed button in the list selects the list, while the one outside has no such parent and clears
// the selection.
INSTANTIATE_TEST_SUITE_P(
    Sequences, SelectionRule,
    testing::Values(SelectionCase{"NothingPressed", {}, "none"},
                    SelectionCase{"ButtonStaysSelectedAfterRelease", {"a"}, "a"},
                    SelectionCase{"EmptySpaceClears", {"a", "nothing"}, "none"},
                    SelectionCase{"PlainPictureClears", {"a", "panel"}, "none"},
                    SelectionCase{"AnotherButtonTakesIt", {"a", "b"}, "b"},
                    SelectionCase{"SameButtonAgain", {"a", "a"}, "a"},
                    SelectionCase{"DimmedButtonClears", {"a", "off"}, "none"},
                    SelectionCase{"ScrollViewIsSelectable", {"a", "list"}, "list"},
                    SelectionCase{"ButtonInsideScrollViewWins", {"list", "item"}, "item"},
                    SelectionCase{"DimmedButtonInsideGivesTheScrollView", {"offInList"}, "list"},
                    SelectionCase{"DragStartedOnAButtonKeepsIt", {"drag:item"}, "item"},
                    SelectionCase{"DeactivatedSelectionIsGone", {"a", "hide:a"}, "none"},
                    SelectionCase{"DeactivatedParentToo", {"item", "hide:list"}, "none"}),
    [](const testing::TestParamInfo<SelectionCase>& info) { return std::string(info.param.name); });

TEST_F(SelectionTest, SelectedFromThePressTickWhileHeld) {
    Finger(Input::EventType::Down, places["a"]);
    Tick();
    EXPECT_EQ(Selected(), "a");
    EXPECT_TRUE(events.IsPointerOverUi());
    Finger(Input::EventType::Up, places["a"]);
    Tick();
    // The first tick still handles the release; by this one no touch is left.
    Tick();
    EXPECT_FALSE(events.IsPointerOverUi());  // no finger down
    Finger(Input::EventType::Down, places["nothing"]);
    Tick();
    EXPECT_EQ(Selected(), "none");
    // A finger is down this time, but over empty space, so a touch alone is not enough.
    EXPECT_FALSE(events.IsPointerOverUi());
}

TEST_F(SelectionTest, SetSelectedByCode) {
    events.SetSelected(&b.gameObject());
    EXPECT_EQ(Selected(), "b");
    // An unselectable object clears the selection; b does not stay selected.
    events.SetSelected(&panel);  // nothing selectable there
    EXPECT_EQ(Selected(), "none");
}

// Reads the selection in its own per-frame step, which runs before the event system's.
class SelectionProbe : public Component {
  public:
    std::vector<std::string> seen;

  protected:
    void Update() override {
        GameObject* s = EventSystem::current()->currentSelected();
        seen.push_back(s ? s->name() : "none");
    }
};

TEST_F(SelectionTest, AComponentSteppedBeforeTheEventSystemSeesThisTicksPress) {
    // The fixture's event system was created before the probe and would step first. It is switched
    // off and replaced by one created after the probe, so the probe now runs first.
    events.SetEnabled(false);
    auto& probe = engine.scene().CreateObject("probe").AddComponent<SelectionProbe>();
    auto& later = engine.scene().CreateObject("events").AddComponent<EventSystem>();
    // The probe reads through current(), so the new system must be the one it finds.
    ASSERT_EQ(EventSystem::current(), &later);
    Tick();
    Finger(Input::EventType::Down, places["a"]);
    Tick();
    // One entry per tick. The "a" in the press tick means that asking for the selection has to
    // take in the new press before the event system's own step.
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"none", "a"}));
}

}  // namespace
}  // namespace engine::test
