#pragma once

#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/TextureLibrary.h"

#include <cstdint>
#include <vector>

namespace engine {

// The texture library's atlas pages as SoftwareRasterizer reads them: premultiplied 0xAARRGGBB,
// and for every sprite the columns of each row that hold anything, so copies skip clear margins
// (a turned bullet's copy is more than half margin).
class RasterAtlas {
  public:
    // Converts what was added to the library since the last call; cheap when nothing was.
    void Sync(const TextureLibrary& textures);
    void Clear();

    // What a quad drawing this sprite reads: its frame, the padding around it and its row spans.
    RasterSource SourceFor(SpriteId sprite, const SpriteFrame& frame) const;
    bool Holds(const SpriteFrame& frame) const {
        const size_t p = static_cast<size_t>(frame.page);
        return p < pages_.size() && pages_[p].revision >= frame.pageRevision;
    }
    uint64_t syncedRevision() const { return synced_; }

  private:
    struct Page {
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        uint32_t revision = 0;
    };
    void Convert(const TextureLibrary& textures, int page, int x, int y, int w, int h);

    std::vector<Page> pages_;
    std::vector<uint32_t> spanAt_;  // per sprite: index of its first row in spans_
    std::vector<uint16_t> spans_;
    uint64_t synced_ = ~uint64_t{0};
};

}  // namespace engine
