/*
 * Runs the boss warning banner on a headless engine and reads its parts after fixed numbers of
 * ticks. Sixty ticks count as one second, so each expected fade, stripe offset or sign colour
 * follows from the tick count alone. The fixture builds one banner for each test, while the stripe
 * test makes a fresh engine and banner for each texture width.
 */
#include "bosses/BossWarning.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/support/BossWarningParts.h"

#include <gtest/gtest.h>

namespace {

class BossWarningTest : public testing::Test {
protected:
    engine::Engine engine;
    BossWarning* warning = nullptr;

    void SetUp() override {
        warning = &testsupport::MakeBossWarning(engine.scene());
        // Starting transparent means that the full alpha read right after Show() has to come from
        // Show() itself.
        warning->canvasGroup->SetAlpha(0.0f);
    }
    void Run(int ticks) {
        for (int i = 0; i < ticks; ++i) engine.Tick();
    }
    float alpha() const { return warning->canvasGroup->alpha(); }
};

TEST_F(BossWarningTest, OpaqueForTwoAndAHalfSecondsThenGoneBySecondThreeAndAHalf) {
    warning->Show();
    EXPECT_TRUE(warning->gameObject().activeSelf());
    EXPECT_EQ(alpha(), 1.0f);
    Run(150);  // 2.5 s
    EXPECT_GT(alpha(), 0.99f);
    // Now at 180 ticks, 3 s, inside the fade: only a value strictly between the ends is asked for,
    // so the curve is free.
    Run(30);
    EXPECT_GT(alpha(), 0.0f);
    EXPECT_LT(alpha(), 1.0f);
    Run(30);  // 3.5 s
    EXPECT_EQ(alpha(), 0.0f);
    EXPECT_TRUE(warning->gameObject().activeSelf());
    Run(30);
    warning->Hide();  // the director's 4 s wait is over
    EXPECT_FALSE(warning->gameObject().activeSelf());
}

TEST_F(BossWarningTest, ShownAgainItStartsOpaqueWhateverAnEarlierFadeWasDoing) {
    warning->Show();
    // 170 ticks is past the 150 opaque ones, so the first fade is under way when Hide() comes.
    // Left running, it would end at tick 210, within the 60 ticks run after the second Show(), and
    // the last check would catch it.
    Run(170);
    warning->Hide();
    warning->Show();
    EXPECT_EQ(alpha(), 1.0f);
    Run(60);
    EXPECT_EQ(alpha(), 1.0f);
}

// One texture width every 2 s, in opposite ways, whatever width of stripe texture the banner
// shows (the play screen's shows three tiles): the stripes scroll and never zoom.
TEST_F(BossWarningTest, StripesScrollOneTextureWidthEveryTwoSecondsInOppositeWays) {
    for (float width : {1.0f, 3.0f}) {
        SCOPED_TRACE(width);
        engine::Engine fresh;
        BossWarning& w = testsupport::MakeBossWarning(fresh.scene(), {0, 0, width, 1});
        w.Show();
        auto run = [&](int ticks) {
            for (int i = 0; i < ticks; ++i) fresh.Tick();
        };
        // 60 of the 120 ticks of a loop give an offset of 0.5, the same for both widths.
        run(60);
        EXPECT_NEAR(w.imgWarning1->uvRect().x, 0.5f, 1e-3f);
        EXPECT_NEAR(w.imgWarning2->uvRect().x, -0.5f, 1e-3f);
        for (engine::Image* stripe : {w.imgWarning1, w.imgWarning2}) {
            EXPECT_FLOAT_EQ(stripe->uvRect().width, width);
            EXPECT_FLOAT_EQ(stripe->uvRect().height, 1.0f);
            EXPECT_FLOAT_EQ(stripe->uvRect().y, 0.0f);
        }
        run(90);  // 2.5 s: the second loop is a quarter through
        EXPECT_NEAR(w.imgWarning1->uvRect().x, 0.25f, 1e-3f);
        EXPECT_NEAR(w.imgWarning2->uvRect().x, -0.25f, 1e-3f);
        EXPECT_FLOAT_EQ(w.imgWarning1->uvRect().width, width);
    }
}

TEST_F(BossWarningTest, SignGoesBlackAndBackEverySecond) {
    warning->Show();
    // The black peak falls at half the second, tick 30, and white is back at tick 60.
    Run(30);
    EXPECT_EQ(warning->imgWarning->color(), engine::Color::Black());
    Run(30);
    EXPECT_EQ(warning->imgWarning->color(), engine::Color::White());
}

TEST_F(BossWarningTest, EitherHideCodeTakesTheBannerDown) {
    for (int code : {0, -1}) {
        // Shown anew on each pass, so the second code also meets a banner that is up.
        warning->Show();
        Run(1);
        GameManager::hideObject.Raise(code);
        EXPECT_FALSE(warning->gameObject().activeSelf()) << code;
    }
}

}  // namespace
