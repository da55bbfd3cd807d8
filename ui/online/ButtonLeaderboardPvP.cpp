#include "ui/online/ButtonLeaderboardPvP.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Log.h"
#include "engine/platform/PictureDownloader.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTextureLibrary.h"
#include "ui/online/OnlineArt.h"

namespace {

bool HasControlCharacter(std::string_view text) {
    for (char ch : text) {
        // Where char is signed, the bytes of UTF-8 letters are negative and would pass as smaller
        // than 0x20; the cast prevents that.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) return true;
    }
    return false;
}

// The picture inside the largest circle it holds, soft at the rim, like the stand-in's ring.
std::vector<uint8_t> RoundCut(const engine::Bitmap& picture) {
    std::vector<uint8_t> rgba = picture.rgba;
    const float cx = static_cast<float>(picture.width) * 0.5f;
    const float cy = static_cast<float>(picture.height) * 0.5f;
    const float radius = std::min(cx, cy);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            // Opacity falls from 1 to 0 over the last pixel before the rim, measured from pixel
            // centres. In a 100 x 100 picture, x = 0, y = 50 lies about 49.5 from the centre, so
            // an alpha of 255 becomes 127; the corner, 70 away, becomes 0.
            const float inside = std::clamp(radius - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            uint8_t& alpha = rgba[(static_cast<size_t>(y) * static_cast<size_t>(picture.width) +
                                   static_cast<size_t>(x)) * 4 + 3];
            alpha = static_cast<uint8_t>(static_cast<float>(alpha) * inside + 0.5f);
        }
    return rgba;
}

}  // namespace

std::optional<std::string> ButtonLeaderboardPvP::PictureAddress(std::string_view endpoint,
                                                                std::string_view fbID) {
    if (fbID.empty() || fbID.size() > kMaxIdLength || HasControlCharacter(fbID)) return std::nullopt;
    // Escaping leaves dots alone, and address parsers resolve "." and ".." segments.
    if (fbID == "." || fbID == "..") return std::nullopt;
    std::string address(endpoint);
    // Accepts an endpoint with or without its final slash, so the id always starts a new path
    // segment.
    if (address.empty() || address.back() != '/') address += '/';
    address += engine::Browser::Escape(fbID);
    address += kPicturePath;
    return address;
}

void ButtonLeaderboardPvP::SetInfo(InfoLeaderboard newInfo) {
    info = std::move(newInfo);
    if (txtUserName) txtUserName->SetText(info.displayName);
    if (txtOnline) txtOnline->gameObject().SetActive(info.isOnline);
    // Raised even when the new player has no id, otherwise a picture still on its way for the
    // previous one would appear in this row.
    ++request_;
    ShowPlaceholder();
    if (!info.fbID.empty()) RequestPicture();
    if (txtScore) txtScore->SetText(std::to_string(info.score));
    if (txtRank) {
        std::string rank = "#";
        rank += std::to_string(info.rank);
        txtRank->SetText(std::move(rank));
    }
}

bool ButtonLeaderboardPvP::pictureShown() const {
    return img && !pictureId_.empty() && img->sprite() == pictureId_;
}

void ButtonLeaderboardPvP::ShowPlaceholder() {
    if (img) img->SetSprite(OnlineArt::kAvatar);
}

void ButtonLeaderboardPvP::RequestPicture() {
    const std::optional<std::string> address = PictureAddress(pictureEndpoint, info.fbID);
    if (!address) {
        // The id itself is not written out: it may hold anything.
        engine::Log::Warning("leaderboard: no profile picture asked for an id of " +
                                 std::to_string(info.fbID.size()) +
                                 " bytes: too long, a control character or a dot segment",
                             &gameObject());
        return;
    }
    engine::PictureDownloader* pictures = engine().pictures();
    if (!pictures) return;
    const uint64_t request = request_;
    std::weak_ptr<bool> alive = alive_;
    pictures->Download(*address, [this, alive, request](std::optional<engine::Bitmap> picture) {
        // The token is tested first, because request_ belongs to the row and must not be read once
        // that is gone.
        if (alive.expired() || request != request_) return;
        if (!picture || !picture->valid()) return;  // the stand-in stays
        ShowPicture(std::move(*picture));
    });
}

void ButtonLeaderboardPvP::ShowPicture(engine::Bitmap picture) {
    auto shared = std::make_shared<const engine::Bitmap>(std::move(picture));
    // Kept in info even when there is no image or canvas to show it on.
    info.avatar = shared;
    engine::Canvas* canvas = engine::Canvas::Of(gameObject());
    if (!img || !canvas) return;
    if (pictureId_.empty()) {
        // One texture per row, replaced by each picture the row shows.
        static uint64_t rows = 0;
        pictureId_ = "online/avatar/" + std::to_string(++rows);
    }
    canvas->textures().Register(pictureId_, shared->width, shared->height, RoundCut(*shared));
    img->SetSprite(pictureId_);
}
