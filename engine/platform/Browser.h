#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Opens pages in the system browser. Only addresses the game builds itself can be opened: there
// is no call that takes an address, so nothing read from a level or save file can ever be opened.
class Browser {
  public:
    // The store's host is a setting; the page path and its "id" query are fixed.
    static constexpr std::string_view kStoreHost = "https://play.google.com";
    static constexpr std::string_view kStorePage = "/store/apps/details?id=";

    // The store page of an application, e.g. StorePageAddress("com.wingstorm.game") is
    // "https://play.google.com/store/apps/details?id=com.wingstorm.game".
    static std::string StorePageAddress(std::string_view appId, std::string_view host = kStoreHost);
    // Opens the store page; false when appId is empty or the opener fails.
    static bool OpenStorePage(std::string_view appId);

    // Percent-escapes every byte except the unreserved characters A-Z a-z 0-9 - . _ ~.
    static std::string Escape(std::string_view text);

    // What actually opens an address; returns whether it did. The default is SDL_OpenURL.
    // Headless runs and tests set one that records the address instead. Empty restores SDL.
    using Opener = std::function<bool(const std::string& address)>;
    static void SetOpener(Opener opener);
};

}  // namespace engine
