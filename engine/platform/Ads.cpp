/*
 * Counts each request and runs its callback, if one was given, before returning, so a caller must
 * be ready for that re-entry.
 */
#include "engine/platform/Ads.h"

namespace engine {

void DesktopAds::ShowBanner() { ++counts_.banners; }

void DesktopAds::ShowInterstitial(std::function<void()> closed) {
    ++counts_.interstitials;
    if (closed) closed();
}

bool DesktopAds::IsRewardedVideoReady() {
    ++counts_.readyQueries;
    return true;
}

void DesktopAds::ShowRewardedVideo(std::function<void(bool earned)> finished) {
    ++counts_.rewardedVideos;
    if (finished) finished(true);
}

}  // namespace engine
