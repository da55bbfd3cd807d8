/*
 * Records which columns of each sprite row hold anything, and describes a sprite's pixels for a
 * rasterizer to read. Sync must run before SourceFor, which reads through the library pointer that
 * Sync sets. It scans just the frames it has not seen, appending to spans_ and noting in spanAt_
 * where each sprite starts.
 */
#include "engine/render/RasterAtlas.h"

#include <algorithm>

namespace engine {

void RasterAtlas::Clear() {
    textures_ = nullptr;
    spanAt_.clear();
    spans_.clear();
    synced_ = ~uint64_t{0};
}

void RasterAtlas::Sync(TextureLibrary& textures) {
    // Another library (a test's fresh engine) starts afresh.
    if (textures_ != &textures || spanAt_.size() > static_cast<size_t>(textures.spriteCount())) Clear();
    textures_ = &textures;
    // Must come before the scan below, which takes alpha from the top byte of a pixel.
    textures.UsePremultipliedPages();
    const size_t sprites = static_cast<size_t>(textures.spriteCount());
    if (synced_ == textures.revision() && spanAt_.size() == sprites) return;
    // Images are only ever added, so whatever is new is the frames after the last one seen.
    for (size_t s = spanAt_.size(); s < sprites; ++s) {
        const SpriteFrame& f = textures.frame(static_cast<SpriteId>(s));
        const AtlasPage& page = textures.page(f.page);
        spanAt_.push_back(static_cast<uint32_t>(spans_.size()));
        for (int y = 0; y < f.height; ++y) {
            const uint32_t* row = &page.pixels[static_cast<size_t>(f.y + y) * static_cast<size_t>(page.width) +
                                               static_cast<size_t>(f.x)];
            // A row of width 8 that is clear in columns 0, 1 and 7 is stored as 2 and 7, at
            // spans_[spanAt_[s] + 2 * y].
            int first = 0, end = f.width;
            while (first < end && (row[first] >> 24) == 0) ++first;
            while (end > first && (row[end - 1] >> 24) == 0) --end;
            if (first == end) first = end = 0;
            spans_.push_back(static_cast<uint16_t>(first));
            spans_.push_back(static_cast<uint16_t>(end));
        }
    }
    synced_ = textures.revision();
}

RasterSource RasterAtlas::SourceFor(SpriteId sprite, const SpriteFrame& f) const {
    RasterSource s;
    const AtlasPage& page = textures_->page(f.page);
    s.pixels = page.pixels.data();
    s.pitch = page.width;
    // Filtering at the edge may reach into the padding, which repeats the edge.
    s.x0 = std::max(0, f.x - 1);
    s.y0 = std::max(0, f.y - 1);
    s.x1 = std::min(page.width, f.x + f.width + 1);
    s.y1 = std::min(page.height, f.y + f.height + 1);
    const size_t index = static_cast<size_t>(sprite);
    // A sprite added since the last Sync gets no spans. The pointer set here leads into spans_,
    // which a later Sync may reallocate.
    if (index < spanAt_.size()) {
        s.rowSpans = &spans_[spanAt_[index]];
        s.spanX = f.x;
        s.spanY = f.y;
        s.spanRows = f.height;
    }
    return s;
}

}  // namespace engine
