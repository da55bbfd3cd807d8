/*
 * Turns asset identifiers into shared skeleton data. A request is looked up in the cache first; on
 * a miss the identifier is checked, made into a path and loaded.
 */
#include "engine/skeleton/SkeletonLibrary.h"

#include <stdexcept>

namespace engine {

bool SkeletonLibrary::IsValidId(std::string_view id) {
    if (id.empty() || id.front() == '/' || id.back() == '/') return false;
    char previous = '\0';
    for (char ch : id) {
        bool ok = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
                  (ch >= '0' && ch <= '9') || ch == '_' || ch == '/';
        // The previous character is kept to refuse empty segments: "a//b" fails at its second
        // slash, "a/b" passes.
        if (!ok || (ch == '/' && previous == '/')) return false;
        previous = ch;
    }
    return true;
}

std::string SkeletonLibrary::PathOf(std::string_view id) const {
    if (!IsValidId(id))
        throw std::invalid_argument("'" + std::string(id) +
                                    "' is not an asset identifier ([A-Za-z0-9_/]+)");
    return assetsDir_ + "/" + std::string(id) + ".json";
}

std::shared_ptr<const SkeletonData> SkeletonLibrary::Get(std::string_view id) {
    // A hit skips validation, since an identifier enters the cache only after PathOf accepted it.
    if (auto it = cache_.find(id); it != cache_.end()) return it->second;
    auto data = SkeletonData::LoadFile(PathOf(id));
    cache_.emplace(std::string(id), data);
    return data;
}

}  // namespace engine
