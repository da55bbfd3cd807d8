#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "ui/online/InfoLeaderboard.h"

namespace engine {
struct Bitmap;
class Button;
class Image;
class Text;
}  // namespace engine

// One row of the leaderboard: the player's rank, profile picture, name, online mark and score.
// The picture is asked of the platform's picture downloader (engine::PictureDownloader); until
// it arrives, and when it cannot be had, the row shows the drawn stand-in avatar.
class ButtonLeaderboardPvP : public engine::Component {
public:
    // The social network's public profile-picture endpoint: a setting, the base address the
    // player's id and kPicturePath are appended to.
    static constexpr std::string_view kPictureEndpoint = "https://graph.facebook.com/";
    static constexpr std::string_view kPicturePath = "/picture?width=100&height=100";
    // Longer ids are not real ones: they are never put into an address.
    static constexpr size_t kMaxIdLength = 64;

    engine::Button* btn = nullptr;
    engine::Image* img = nullptr;
    engine::Text* txtUserName = nullptr;
    engine::Text* txtOnline = nullptr;
    engine::Text* txtScore = nullptr;
    engine::Text* txtRank = nullptr;
    InfoLeaderboard info;
    std::string pictureEndpoint{kPictureEndpoint};

    void SetInfo(InfoLeaderboard info);
    void GetInfo() {}

    // The address of an id's profile picture: the endpoint, the id percent-escaped (so no id can
    // change which host or path is asked), then kPicturePath. Nothing for an id that must not
    // be asked for: empty, longer than kMaxIdLength, holding a control character, or a dot
    // segment ("." or "..") that would climb the endpoint's path.
    static std::optional<std::string> PictureAddress(std::string_view endpoint, std::string_view fbID);

    // A downloaded picture is shown, not the stand-in.
    bool pictureShown() const;

private:
    void ShowPlaceholder();
    void RequestPicture();
    void ShowPicture(engine::Bitmap picture);

    // Bumped by every SetInfo: an answer for an earlier player is dropped.
    uint64_t request_ = 0;
    // Lets an answer that comes after the row is gone find that out.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::string pictureId_;
};
