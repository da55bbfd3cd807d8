#pragma once

#include <string_view>

namespace engine {

// Who the game is and where it runs. Some flows differ on Android (advertising before a panel);
// the platform is what SDL reports, never assumed.
class PlatformInfo {
  public:
    // The identifier the stores know the game by; the store page opens with it.
    static constexpr std::string_view kApplicationId = "com.wingstorm.game";

    static std::string_view ApplicationId() { return kApplicationId; }
    // SDL's name for the running platform: "Linux", "Windows", "Mac OS X", "Android", "iOS"...
    static std::string_view Name();
    static bool IsAndroid() { return Name() == "Android"; }
};

}  // namespace engine
