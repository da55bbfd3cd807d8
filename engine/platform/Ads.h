#pragma once

#include <functional>

namespace engine {

// The advertising service the game asks for banners, interstitials and rewarded videos. Every
// request with a callback calls it exactly once, also when no advertisement could be shown: the
// panels wait for it before they appear. A callback may run before the request returns.
class Ads {
  public:
    virtual ~Ads() = default;

    virtual void ShowBanner() = 0;
    // closed runs when the advertisement is gone, or at once when none is shown.
    virtual void ShowInterstitial(std::function<void()> closed) = 0;
    virtual bool IsRewardedVideoReady() = 0;
    // finished runs once; earned is true only when the player earned the reward.
    virtual void ShowRewardedVideo(std::function<void(bool earned)> finished) = 0;
};

// The desktop has no advertisements: nothing is shown, every callback runs at once, and a
// rewarded video is always ready and always earned. The requests are counted for tests and
// state dumps.
class DesktopAds final : public Ads {
  public:
    struct Counts {
        int banners = 0;
        int interstitials = 0;
        int readyQueries = 0;
        int rewardedVideos = 0;
    };

    void ShowBanner() override;
    void ShowInterstitial(std::function<void()> closed) override;
    bool IsRewardedVideoReady() override;
    void ShowRewardedVideo(std::function<void(bool earned)> finished) override;

    const Counts& counts() const { return counts_; }

  private:
    Counts counts_;
};

}  // namespace engine
