#include "engine/Engine.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Browser.h"
#include "engine/platform/PictureDownloader.h"
#include "engine/platform/PlatformInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Browser;

TEST(Browser, EscapesAllButUnreservedCharacters) {
    struct Case {
        std::string text;
        std::string escaped;
    };
    // Escaping works byte by byte: the two UTF-8 bytes C3 A9 become %C3%A9. The string with a zero
    // byte needs its explicit length, or it would be empty.
    const Case cases[] = {
        {"com.wingstorm.game", "com.wingstorm.game"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"x&id=evil", "x%26id%3Devil"},
        {"a/b?c#d", "a%2Fb%3Fc%23d"},
        {"100%+", "100%25%2B"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {std::string("\0\x7F\xFF", 3), "%00%7F%FF"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Browser::Escape(c.text), c.escaped) << c.text;
}

// Records each address and answers with succeed, which a test can change at any time because the
// opener reads it on each call. The opener is static and holds this fixture's pointer, so the
// destructor must remove it.
class BrowserOpen : public ::testing::Test {
  protected:
    BrowserOpen() {
        Browser::SetOpener([this](const std::string& address) {
            opened.push_back(address);
            return succeed;
        });
    }
    ~BrowserOpen() override { Browser::SetOpener({}); }

    std::vector<std::string> opened;
    bool succeed = true;
};

TEST_F(BrowserOpen, OpensOnlyTheStorePageWithTheEscapedIdentifier) {
    EXPECT_TRUE(Browser::OpenStorePage(engine::PlatformInfo::ApplicationId()));
    EXPECT_TRUE(Browser::OpenStorePage("x&y=1 z"));
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "https://play.google.com/store/apps/details?id=com.wingstorm.game",
                          "https://play.google.com/store/apps/details?id=x%26y%3D1%20z"}));
    EXPECT_EQ(Browser::StorePageAddress("a b", "https://store.example"),
              "https://store.example/store/apps/details?id=a%20b");
}

TEST_F(BrowserOpen, ReportsWhenNothingWasOpened) {
    // An empty identifier is refused before the opener is asked, whereas a failing opener is
    // called once and its answer passed on.
    EXPECT_FALSE(Browser::OpenStorePage(""));
    EXPECT_TRUE(opened.empty());
    succeed = false;
    EXPECT_FALSE(Browser::OpenStorePage("com.wingstorm.game"));
    EXPECT_EQ(opened.size(), 1u);
}

TEST(PlatformInfo, ReportsTheRunningPlatformTruthfully) {
    EXPECT_FALSE(engine::PlatformInfo::Name().empty());
#if defined(__linux__) && !defined(__ANDROID__)
    // Android defines __linux__ as well, so the guard has to exclude it before expecting this
    // name.
    EXPECT_EQ(engine::PlatformInfo::Name(), "Linux");
    EXPECT_FALSE(engine::PlatformInfo::IsAndroid());
#endif
    EXPECT_EQ(engine::PlatformInfo::ApplicationId(), "com.wingstorm.game");
}

TEST(DesktopAds, EveryRequestCallsBackOnceBeforeReturning) {
    engine::DesktopAds ads;
    int closed = 0, finished = 0;
    bool earned = false;
    ads.ShowBanner();
    ads.ShowInterstitial([&] { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(ads.IsRewardedVideoReady());
    ads.ShowRewardedVideo([&](bool e) {
        ++finished;
        earned = e;
    });
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(earned);

    // A panel that asks again from inside the callback gets its own single call.
    int inner = 0;
    ads.ShowInterstitial([&] {
        ++closed;
        ads.ShowInterstitial([&] { ++inner; });
    });
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(inner, 1);

    // An empty callback is accepted, and the request still counts.
    ads.ShowInterstitial({});
    ads.ShowRewardedVideo({});
    const auto& counts = ads.counts();
    EXPECT_EQ(counts.banners, 1);
    // One plain request, two from the nested pair and one with an empty callback.
    EXPECT_EQ(counts.interstitials, 4);
    EXPECT_EQ(counts.readyQueries, 1);
    EXPECT_EQ(counts.rewardedVideos, 2);
}

TEST(DesktopAds, EngineStartsWithThemAndCanRunWithout) {
    engine::Engine engine;
    EXPECT_NE(dynamic_cast<engine::DesktopAds*>(engine.ads()), nullptr);
    // Null is a valid setting, so code that uses ads() has to allow for it.
    engine.SetAds(nullptr);
    EXPECT_EQ(engine.ads(), nullptr);
}

TEST(OfflinePictures, EveryRequestFailsAtOnceAndIsCounted) {
    engine::Engine engine;
    auto* pictures = dynamic_cast<engine::OfflinePictures*>(engine.pictures());
    ASSERT_NE(pictures, nullptr) << "the engine starts with the offline downloader";
    int answers = 0;
    bool gotPicture = false;
    // The answer is an empty optional, given before Download returns, so the captured locals are
    // still alive.
    pictures->Download("https://example.org/1/picture", [&](std::optional<engine::Bitmap> picture) {
        ++answers;
        gotPicture = picture.has_value();
    });
    EXPECT_EQ(answers, 1) << "called back exactly once, before Download returned";
    EXPECT_FALSE(gotPicture);
    pictures->Download("https://example.org/2/picture", {});
    EXPECT_EQ(pictures->requests(), 2);
    EXPECT_EQ(pictures->lastAddress(), "https://example.org/2/picture");
    engine.SetPictures(nullptr);
    EXPECT_EQ(engine.pictures(), nullptr);
}

}  // namespace
