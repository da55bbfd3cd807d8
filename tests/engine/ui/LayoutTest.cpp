/*
 * Places elements on a 720 x 1280 canvas and checks where they land, which one a raycast returns
 * and how screen pixels convert to canvas units. Placement tests compare the result of CanvasRect,
 * while hit tests call EventSystem::Raycast. No tick runs between a change to the scene and its
 * check, so layout, drawing order and active state have to be current as soon as they are asked
 * for.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

class LayoutTest : public UiFixture {
  public:
    RectTransform& Rt(GameObject& o) { return *o.GetComponent<RectTransform>(); }
    // Maps two opposite corners of the local rect to the canvas and sorts them, so mirrored
    // elements still get a positive size. Two corners suffice for unturned elements and quarter
    // turns; at other angles the box would need all four.
    Rect CanvasRect(const GameObject& o) {
        ElementLayout l = LayoutInCanvas(o);
        Vector2 a = l.toCanvas.Apply(l.rect.min());
        Vector2 b = l.toCanvas.Apply({l.rect.xMax(), l.rect.yMax()});
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x),
                std::fabs(b.y - a.y)};
    }
};

void ExpectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST_F(LayoutTest, AnchorsPivotAndAnchoredPosition) {
    GameObject& panel = engine.scene().CreateObject("panel", &root.transform());
    auto& p = panel.AddComponent<RectTransform>();
    p.SetAnchors({0, 0}, {1, 1});
    // The size delta is added to the span between the anchors: 720 - 40 = 680 wide and 1280 - 80 =
    // 1200 high.
    p.SetSizeDelta({-40, -80});  // 20 and 40 in from every edge
    ExpectRectNear(CanvasRect(panel), {20, 40, 680, 1200});

    GameObject& corner = engine.scene().CreateObject("corner", &panel.transform());
    auto& c = corner.AddComponent<RectTransform>();
    c.SetAnchors({1, 1}, {1, 1});
    c.SetPivot({1, 1});
    c.SetSizeDelta({100, 50});
    // The panel's top right corner is at (700, 1240). The offset puts the pivot at (690, 1230),
    // and as that is the element's own top right corner, its rect starts at (590, 1180).
    c.SetAnchoredPosition({-10, -10});
    ExpectRectNear(CanvasRect(corner), {590, 1180, 100, 50});
    EXPECT_NEAR(c.anchoredPosition().x, -10.0f, 1e-4f);
    EXPECT_NEAR(c.anchoredPosition().y, -10.0f, 1e-4f);

    // The local position is the pivot relative to the parent's pivot (its centre here).
    EXPECT_NEAR(corner.transform().localPosition().x, 340.0f - 10.0f, 1e-4f);
    EXPECT_NEAR(corner.transform().localPosition().y, 600.0f - 10.0f, 1e-4f);
    // And the world position reads as reference units from the screen's centre.
    EXPECT_NEAR(corner.transform().position().x, 330.0f, 1e-4f);

    // A stretched element given a size keeps its anchors.
    GameObject& bar = engine.scene().CreateObject("bar", &panel.transform());
    auto& b = bar.AddComponent<RectTransform>();
    b.SetAnchors({0, 0.5f}, {1, 0.5f});
    // The anchors span the panel's 680, so a width of 600 is stored as a delta of 600 - 680 = -80.
    // Centred on (360, 640), the bar starts at (60, 625).
    b.SetSize({600, 30});
    EXPECT_NEAR(b.sizeDelta().x, -80.0f, 1e-4f);
    ExpectRectNear(CanvasRect(bar), {60, 625, 600, 30});
}

TEST_F(LayoutTest, AnObjectWithoutARectTransformFillsItsParent) {
    GameObject& box = Element("box", {100, 200, 300, 400});
    GameObject& plain = engine.scene().CreateObject("plain", &box.transform());
    ExpectRectNear(CanvasRect(plain), {100, 200, 300, 400});
}

TEST_F(LayoutTest, HitTestsFollowTurnedAndScaledParents) {
    // A holder of no size at the canvas centre serves purely as a pivot to turn and scale about.
    GameObject& holder = Element("holder", {360, 640, 0, 0});
    holder.transform().SetLocalAngle(90.0f);  // anticlockwise: local +x points up the screen
    holder.transform().SetLocalScale({2, 2, 1});
    // Doubled to 100 x 20 and turned, the tab covers x 340..360 and y 640..740. The misses below
    // are just right of it and just above it.
    GameObject& tab = Element("tab", {0, 0, 50, 10}, &holder);
    tab.AddComponent<Image>();
    // The tab spans 100 up and 20 left of the holder's pivot.
    EXPECT_EQ(EventSystem::Raycast({350, 700}), &tab);
    EXPECT_EQ(EventSystem::Raycast({370, 700}), nullptr);
    EXPECT_EQ(EventSystem::Raycast({350, 750}), nullptr);
    // A zero scale has no inverse to take a point back into the tab, and the expected answer is no
    // hit.
    holder.transform().SetLocalScale({0, 0, 1});
    EXPECT_EQ(EventSystem::Raycast({350, 700}), nullptr);
}

TEST_F(LayoutTest, RaycastFindsTheTopmostTarget) {
    GameObject& back = Element("back", {0, 0, 400, 400});
    back.AddComponent<Image>();
    GameObject& front = Element("front", {100, 100, 100, 100});
    front.AddComponent<Image>();
    GameObject& child = Element("child", {0, 0, 50, 50}, &back);
    child.AddComponent<Image>();
    GameObject& label = Element("label", {0, 0, 400, 400}, &back);
    label.AddComponent<Text>("not a target");

    EXPECT_EQ(EventSystem::Raycast({120, 120}), &front);  // later sibling over earlier subtree
    EXPECT_EQ(EventSystem::Raycast({20, 20}), &child);    // child over parent
    EXPECT_EQ(EventSystem::Raycast({300, 300}), &back);   // the label lets it through
    front.SetActive(false);
    // The child covers only 50 x 50, so with the front hidden this point falls through to the
    // back.
    EXPECT_EQ(EventSystem::Raycast({120, 120}), &back);
    back.GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(EventSystem::Raycast({300, 300}), nullptr);
    // Made a target again first, so that the disabled component alone explains the next miss.
    back.GetComponent<Image>()->SetRaycastTarget(true);
    back.GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(EventSystem::Raycast({300, 300}), nullptr);
    EXPECT_EQ(EventSystem::Raycast({720, 0}), nullptr);  // far edges are outside
}

TEST_F(LayoutTest, CanvasesOverlapByOrderAndPresses) {
    GameObject& lower = Element("lower", {0, 0, 720, 1280});
    lower.AddComponent<Image>();
    GameObject& popupRoot = engine.scene().CreateObject("popup");
    Canvas& popup = popupRoot.AddComponent<Canvas>();
    GameObject& dialog = Element("dialog", {100, 100, 100, 100}, &popupRoot);
    dialog.AddComponent<Image>();
    EXPECT_EQ(EventSystem::Raycast({150, 150}), &dialog);
    EXPECT_EQ(EventSystem::Raycast({400, 400}), &lower);  // no target there on the popup
    // The popup was on top without an order being set; -1 moves it beneath the fixture's canvas
    // for hits and drawing alike.
    popup.SetSortingOrder(-1);
    EXPECT_EQ(EventSystem::Raycast({150, 150}), &lower);
    ASSERT_EQ(engine.renderPasses().size(), 2u);
    // Passes are listed in drawing order, lowest first, the reverse of the order in which hits are
    // decided.
    EXPECT_EQ(engine.renderPasses()[0], &popup);
    popupRoot.SetActive(false);
    EXPECT_EQ(engine.renderPasses().size(), 1u);
}

TEST_F(LayoutTest, ANestedCanvasIsHitAtItsOwnOrderOnly) {
    GameObject& floor = Element("floor", {0, 0, 720, 1280});
    floor.AddComponent<Image>();
    GameObject& nested = Element("nested", {0, 0, 720, 1280});
    nested.AddComponent<Canvas>().SetSortingOrder(-1);
    GameObject& below = Element("below", {100, 100, 100, 100}, &nested);
    below.AddComponent<Image>();
    // Though a later sibling within the outer canvas, it sits on a canvas drawn under it.
    EXPECT_EQ(EventSystem::Raycast({150, 150}), &floor);
    floor.SetActive(false);
    EXPECT_EQ(EventSystem::Raycast({150, 150}), &below);
    // The expected path leaves out the parent, which carries a canvas of its own.
    EXPECT_EQ(ElementPath(below), "below");
}

TEST(CanvasUnits, ScreenPixelsMapThroughTheLetterbox) {
    // The picture keeps 720:1280, so a height of 900 gives a width of 506.25, cut to 506, and
    // (1600 - 506) / 2 = 547 is left on either side.
    Viewport v = Viewport::Letterbox(1600, 900);  // picture 506 x 900 at x 547
    Vector2 lo = Canvas::ScreenToCanvas({547, 0}, v);
    Vector2 hi = Canvas::ScreenToCanvas({547 + 506, 900}, v);
    EXPECT_NEAR(lo.x, 0.0f, 1e-3f);
    EXPECT_NEAR(lo.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hi.x, 720.0f, 1e-3f);
    EXPECT_NEAR(hi.y, 1280.0f, 1e-3f);
    // x = 800 is 253 into the 506 wide picture, which is canvas x 360. The way back must undo both
    // the scale and the bar's offset.
    Vector2 back = Canvas::CanvasToScreen(Canvas::ScreenToCanvas({800, 300}, v), v);
    EXPECT_NEAR(back.x, 800.0f, 1e-3f);
    EXPECT_NEAR(back.y, 300.0f, 1e-3f);
}

}  // namespace
}  // namespace engine::test
