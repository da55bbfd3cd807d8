/*
 * Checks how interface elements are addressed by path and clicked from a script. A path is the
 * slash-joined chain of names below the canvas, and looking it up leads back to the object. Click
 * resolves a path and either queues a touch, which later ticks deliver like a finger's, or throws
 * an error naming the path and the reason. The tests share one small tree, with one button under
 * "select" and another under "play".
 */
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

#include <ostream>
#include <stdexcept>
#include <string>

namespace engine::test {
namespace {

// Declaration order matters: parents must be initialised before the children that take their
// address. It also puts "play" after "select", so "play" lies in front of the buy button, yet
// blocks nothing because it has no Image. Members are public for the error table's lambdas.
class ElementPathTest : public UiFixture {
  public:
    GameObject& select = Element("select", {0, 0, 720, 1280});
    GameObject& ships = Element("ships", {0, 0, 720, 600}, &select);
    int buys = 0;
    Button& buy = AddButton("buy", {260, 100, 200, 100}, &ships, &buys);
    GameObject& play = Element("play", {0, 0, 720, 1280});
    Button& pause = AddButton("pause", {600, 1180, 100, 80}, &play);

    // The message of the error Click throws, or "" when it does not.
    std::string ClickError(const std::string& path) {
        try {
            events.Click(path);
        } catch (const std::runtime_error& e) {
            // The text is copied into the returned string, so it outlives the exception.
            return e.what();
        }
        return "";
    }
};

TEST_F(ElementPathTest, PathsJoinTheNamesBelowTheCanvas) {
    EXPECT_EQ(ElementPath(buy.gameObject()), "select/ships/buy");
    EXPECT_EQ(ElementPath(pause.gameObject()), "play/pause");
    EXPECT_EQ(ElementPath(root), "");
    EXPECT_EQ(EventSystem::FindElement("select/ships/buy"), &buy.gameObject());
    EXPECT_EQ(EventSystem::FindElement("play"), &play);
    // Every level has to be named; leaving out "ships" finds nothing, and neither does a trailing
    // slash.
    EXPECT_EQ(EventSystem::FindElement("select/buy"), nullptr);
    EXPECT_EQ(EventSystem::FindElement("select/ships/buy/"), nullptr);
    EXPECT_EQ(EventSystem::FindElement(""), nullptr);
}

// The first active sibling wins. When none is active the first one is returned rather than null,
// so an inactive element can still be found and reported as such.
TEST_F(ElementPathTest, AmongSameNamedSiblingsTheActiveOneIsFound) {
    GameObject& first = Element("row", {0, 0, 10, 10}, &ships);
    GameObject& second = Element("row", {0, 0, 10, 10}, &ships);
    EXPECT_EQ(EventSystem::FindElement("select/ships/row"), &first);
    first.SetActive(false);
    EXPECT_EQ(EventSystem::FindElement("select/ships/row"), &second);
    second.SetActive(false);
    EXPECT_EQ(EventSystem::FindElement("select/ships/row"), &first);
}

// Click returns before the button reacts. The first tick delivers the press, which selects the
// button, and the second the release, which runs its listener.
TEST_F(ElementPathTest, ScriptedClickGoesThroughInputLikeAFinger) {
    events.Click("select/ships/buy");
    EXPECT_EQ(buys, 0);
    Tick();
    EXPECT_EQ(buys, 0);
    EXPECT_EQ(events.currentSelected(), &buy.gameObject());
    Tick();
    EXPECT_EQ(buys, 1);
    // The touch went through the viewport: a letterboxed window lands on the same button.
    engine.SetViewport(Viewport::Letterbox(2000, 1000));
    events.Click("select/ships/buy");
    Tick(2);
    EXPECT_EQ(buys, 2);
}

// One way for Click to fail. The setup is a plain function pointer, so its lambda cannot capture
// anything, and null leaves the tree as it is. The message is only the part after the common
// prefix.
struct ErrorCase {
    const char* name;
    const char* path;
    void (*arrange)(ElementPathTest&);
    const char* message;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class ClickErrors : public ElementPathTest, public testing::WithParamInterface<ErrorCase> {};

TEST_P(ClickErrors, NameThePathAndTheFault) {
    const ErrorCase& c = GetParam();
    if (c.arrange) c.arrange(*this);
    EXPECT_EQ(ClickError(c.path),
              std::string("user-interface click on '") + c.path + "': " + c.message);
    // Two ticks would be enough for a complete click, so an unchanged count shows that the failed
    // call did not buy anything.
    Tick(2);
    EXPECT_EQ(buys, 0);
}

// An inactive canvas reads as a missing element, while an inactive parent below it is reported as
// inactive. The centre of "ships" is (360, 300), above the buy button's top edge at 200, so
// nothing there takes a press.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClickErrors,
    testing::Values(
        ErrorCase{"Missing", "select/ships/sell", nullptr, "no such element on an active canvas"},
        ErrorCase{"Inactive", "select/ships/buy",
                  [](ElementPathTest& t) { t.ships.SetActive(false); }, "the element is inactive"},
        ErrorCase{"NotInteractable", "select/ships/buy",
                  [](ElementPathTest& t) { t.buy.SetInteractable(false); },
                  "the element is not interactable"},
        ErrorCase{
            "GroupNotInteractable", "select/ships/buy",
            [](ElementPathTest& t) { t.select.AddComponent<CanvasGroup>().SetInteractable(false); },
            "the element is not interactable"},
        ErrorCase{"GroupLetsPressesThrough", "select/ships/buy",
                  [](ElementPathTest& t) {
                      t.ships.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
                  },
                  "a canvas group lets presses through it"},
        ErrorCase{"Covered", "select/ships/buy",
                  [](ElementPathTest& t) {
                      // A child of "play", hence in front of everything under "select"; the error
                      // names it by its own path.
                      t.Element("dim", {0, 0, 720, 1280}, &t.play).AddComponent<Image>();
                  },
                  "covered at its centre by 'play/dim'"},
        ErrorCase{"NothingTakesPresses", "select/ships", nullptr,
                  "nothing at its centre takes a press"},
        ErrorCase{"CanvasInactive", "play/pause",
                  [](ElementPathTest& t) { t.root.SetActive(false); },
                  "no such element on an active canvas"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
