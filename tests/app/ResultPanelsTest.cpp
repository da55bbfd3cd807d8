#include "tests/app/MainSceneFixture.h"

#include "engine/ui/Text.h"
#include "player/PlayerController.h"

#include <string>

namespace {

class ResultPanelsTest : public MainSceneTest {
protected:
    static std::string Text(const char* path) {
        return engine::EventSystem::FindElement(path)->GetComponent<engine::Text>()->text();
    }
    void Win() {
        Run(2.5f);
        Play().ChangePanel(StateGamePlay::COMPLETE);
        Run(0.2f);
        ASSERT_TRUE(Shown("complete/card/box0"));
    }
};

// Each completion offers its boxes afresh: no reward of the last one over them, and the line
// asking to pick one goes once a box is open.
TEST_F(ResultPanelsTest, EachCompletionOffersClosedBoxesAndOnlyThenAsksToPickOne) {
    app::StartLevel(ModeGame::Classic, 1, TypeCharacter::Character1);
    Win();
    EXPECT_TRUE(Shown("complete/card/pick"));
    EXPECT_FALSE(Shown("complete/card/reward"));
    Click("complete/card/box1");
    EXPECT_TRUE(Shown("complete/card/reward"));
    EXPECT_FALSE(Shown("complete/card/pick"));

    Click("complete/card/restart");
    Win();
    EXPECT_FALSE(Shown("complete/card/reward")) << "the last completion's reward is gone";
    EXPECT_TRUE(Shown("complete/card/pick"));
    Run(1.5f);
    EXPECT_EQ(Text("complete/card/coin"), "COIN: 0") << "this run's coins, not the last total";
}

// Continues exist only in Classic: there the defeat panel offers CONTINUE again; in Endless
// and PvP it offers none rather than a button that does nothing.
TEST_F(ResultPanelsTest, TheDefeatPanelOffersContinueOnlyWhereThereAreContinues) {
    for (ModeGame mode : {ModeGame::Classic, ModeGame::Endless, ModeGame::PvP}) {
        SCOPED_TRACE(ToString(mode));
        Launch();
        app::StartLevel(mode, 1, TypeCharacter::Character1);
        Run(3.0f);
        PlayerController::instance()->SetDie();
        Run(1.1f);
        if (mode == ModeGame::Classic) Click("continue/card/skip");
        ASSERT_TRUE(Shown("defeat/card/restart"));
        EXPECT_EQ(Shown("defeat/card/continue"), mode == ModeGame::Classic);
    }
}

}  // namespace
