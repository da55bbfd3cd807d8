#pragma once

#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/TextureLibrary.h"

#include <cstdint>
#include <vector>

namespace engine {

// The texture library's atlas pages as SoftwareRasterizer reads them: the library's own pages,
// turned premultiplied (0xAARRGGBB) at the first sync so there is one copy of them, and for
// every sprite the columns of each row that hold anything, so copies skip clear margins (a
// turned bullet's copy is more than half margin).
class RasterAtlas {
  public:
    // Takes in what was added to the library since the last call; cheap when nothing was.
    void Sync(TextureLibrary& textures);
    void Clear();

    // What a quad drawing this sprite reads: its frame, the padding around it and its row spans.
    RasterSource SourceFor(SpriteId sprite, const SpriteFrame& frame) const;
    bool Holds(const SpriteFrame& frame) const {
        return textures_ && frame.page < textures_->pageCount();
    }
    uint64_t syncedRevision() const { return synced_; }

  private:
    const TextureLibrary* textures_ = nullptr;
    std::vector<uint32_t> spanAt_;  // per sprite: index of its first row in spans_
    std::vector<uint16_t> spans_;
    uint64_t synced_ = ~uint64_t{0};
};

}  // namespace engine
