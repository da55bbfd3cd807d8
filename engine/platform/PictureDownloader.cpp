/*
 * Records each request before answering it with nothing, so done sees it counted.
 */
#include "engine/platform/PictureDownloader.h"

namespace engine {

void OfflinePictures::Download(const std::string& address, Done done) {
    ++requests_;
    lastAddress_ = address;
    if (done) done(std::nullopt);
}

}  // namespace engine
