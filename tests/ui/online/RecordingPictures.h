#pragma once

#include "engine/platform/PictureDownloader.h"

#include <string>
#include <utility>
#include <vector>

namespace ws_test {

// A picture downloader that answers only when a test says so: it keeps every address asked for
// and the callbacks, to be called in any order, or never.
class RecordingPictures final : public engine::PictureDownloader {
  public:
    std::vector<std::string> addresses;
    std::vector<Done> pending;

    void Download(const std::string& address, Done done) override {
        addresses.push_back(address);
        pending.push_back(std::move(done));
    }
};

}  // namespace ws_test
