#include "tests/app/MainSceneFixture.h"

#include "core/PlayerNotices.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/NoticeBanner.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

const std::string kLong =
    "Saved progress could not be read. It was kept aside as "
    "/home/player/.local/share/Wingstorm/Wingstorm/Data.xml.unreadable-20261222-184500 and the "
    "game starts afresh.";
const std::string kShort = "An endless level is broken and was left out: MapsEndLess/2.json: missing";

class NoticeBannerTest : public MainSceneTest {
protected:
    NoticeBanner& Banner() {
        std::vector<NoticeBanner*> found;
        engine_->scene().FindObjectsOfType(found, true);
        return *found.front();
    }

    // Each shown card's rect in canvas units, top first: {bottom, top, left, right}.
    std::vector<std::vector<float>> Cards() {
        std::vector<std::vector<float>> rects;
        engine::GameObject* host = engine::EventSystem::FindElement("notices");
        for (engine::Transform* child : host->transform().children()) {
            engine::GameObject& card = child->gameObject();
            if (!card.activeInHierarchy()) continue;
            const engine::ElementLayout layout = engine::LayoutInCanvas(card);
            const engine::Vector2 min = layout.toCanvas.Apply(layout.rect.min());
            const engine::Vector2 max = layout.toCanvas.Apply({layout.rect.xMax(), layout.rect.yMax()});
            rects.push_back({min.y, max.y, min.x, max.x});
        }
        std::sort(rects.begin(), rects.end(), [](const auto& a, const auto& b) { return a[1] > b[1]; });
        return rects;
    }

    void TouchAwayFromTheCards() {
        engine_->input().Queue({engine::Input::EventType::Down, 3, {2, 2}});
        engine_->Tick();
        engine_->input().Queue({engine::Input::EventType::Up, 3, {2, 2}});
        engine_->Tick();
    }
};

// Each message whole, wrapped, one under the other, inside the screen.
TEST_F(NoticeBannerTest, EachNoticeIsShownWholeOneUnderTheOther) {
    PlayerNotices().push_back(kLong);
    PlayerNotices().push_back(kShort);
    Run(0.1f);
    EXPECT_THAT(Banner().Shown(), ElementsAre(kLong, kShort));
    const auto cards = Cards();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_LE(cards[0][1], 1280.0f);
    EXPECT_GE(cards[0][2], 0.0f);
    EXPECT_LE(cards[0][3], 720.0f);
    EXPECT_GT(cards[0][0], cards[1][1]) << "the second card starts below the first";
    EXPECT_GT(cards[1][0], 0.0f);

    // Each card holds all of its text: the long path wraps over lines instead of running off.
    engine::GameObject* host = engine::EventSystem::FindElement("notices");
    for (engine::Transform* child : host->transform().children()) {
        engine::GameObject& card = child->gameObject();
        if (!card.activeInHierarchy()) continue;
        engine::GameObject* label = &card.transform().GetChild(1)->gameObject();
        auto* text = label->GetComponent<engine::Text>();
        ASSERT_NE(text, nullptr);
        const engine::ElementLayout layout = engine::LayoutInCanvas(*label);
        engine::Canvas* canvas = engine::Canvas::Of(*label);
        const float needed = text->PreferredHeight(canvas->texts(), layout.rect.width, 1.0f);
        EXPECT_GE(layout.rect.height + 0.5f, needed) << text->text();
        if (text->text() == kLong) {
            EXPECT_GT(needed, 3 * 28.0f) << "the long message takes lines";
        }
    }
}

// A notice stays until someone could have read it: it goes 10 s after the first touch, or at
// once when its card is tapped.
TEST_F(NoticeBannerTest, ANoticeStaysUntilTappedOrTenSecondsAfterTheFirstTouch) {
    PlayerNotices().push_back(kLong);
    PlayerNotices().push_back(kShort);
    Run(30.0f);
    EXPECT_EQ(Banner().Shown().size(), 2u) << "nobody has touched the screen yet";

    Click("notices/notice");
    EXPECT_THAT(Banner().Shown(), ElementsAre(kShort)) << "the tapped card goes, the other moves up";
    const auto cards = Cards();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_NEAR(cards[0][1], 1280.0f - 40.0f, 0.5f);

    // The tap on the first card was the second's first touch.
    Run(9.5f);
    EXPECT_EQ(Banner().Shown().size(), 1u);
    Run(0.6f);
    EXPECT_TRUE(Banner().Shown().empty());

    // A message that comes later waits for a touch of its own.
    PlayerNotices().push_back(kShort);
    Run(12.0f);
    EXPECT_EQ(Banner().Shown().size(), 1u);
    TouchAwayFromTheCards();
    Run(9.9f);
    EXPECT_EQ(Banner().Shown().size(), 1u);
    Run(0.2f);
    EXPECT_TRUE(Banner().Shown().empty());
}

}  // namespace
