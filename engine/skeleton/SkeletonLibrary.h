#pragma once

#include "engine/skeleton/SkeletonData.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Skeleton data by asset identifier ("skeletons/enemy1" is <assets>/skeletons/enemy1.json),
// loaded on first use and shared afterwards. Identifiers are [A-Za-z0-9_/]+ without empty
// segments; nothing else is ever turned into a path. Kept across scene loads: the data is
// immutable.
class SkeletonLibrary {
  public:
    explicit SkeletonLibrary(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

    // Throws std::invalid_argument for a malformed identifier and SkeletonDataError for a file
    // that is missing or bad; a refused file is not cached, so a fixed one loads next time.
    std::shared_ptr<const SkeletonData> Get(std::string_view id);

    static bool IsValidId(std::string_view id);
    std::string PathOf(std::string_view id) const;
    const std::string& assetsDir() const { return assetsDir_; }
    size_t size() const { return cache_.size(); }
    void Clear() { cache_.clear(); }

  private:
    std::string assetsDir_;
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> cache_;
};

}  // namespace engine
