#pragma once

#include "engine/render/Bitmap.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {

// Fetches pictures from outside the game (a player's profile picture on a social network). The
// game builds every address it asks for; this only fetches. done runs exactly once, on the main
// thread, possibly before Download returns: with the picture, or with nothing when it could not
// be had. A caller whose object may be gone by then must check that itself.
class PictureDownloader {
  public:
    using Done = std::function<void(std::optional<Bitmap> picture)>;

    virtual ~PictureDownloader() = default;
    virtual void Download(const std::string& address, Done done) = 0;
};

// This platform has no network code: nothing is fetched, nothing opens a socket, and every
// request fails at once. Requests are counted, and the last address kept, for tests.
class OfflinePictures final : public PictureDownloader {
  public:
    void Download(const std::string& address, Done done) override;

    int requests() const { return requests_; }
    const std::string& lastAddress() const { return lastAddress_; }

  private:
    int requests_ = 0;
    std::string lastAddress_;
};

}  // namespace engine
