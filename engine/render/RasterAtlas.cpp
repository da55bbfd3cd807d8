/*
 * Keeps a premultiplied copy of the texture library's pages and, for each row of a sprite, the
 * columns between its first and last pixel that are not fully clear. Sync brings both up to date,
 * and SourceFor hands out pointers into them without copying. Those pointers last only until a
 * later Sync or Clear changes the arrays, and a sprite's page must be synced before SourceFor is
 * asked for it.
 */
#include "engine/render/RasterAtlas.h"

#include "engine/render/PixelSpans.h"

#include <algorithm>

namespace engine {

void RasterAtlas::Clear() {
    pages_.clear();
    spanAt_.clear();
    spans_.clear();
    synced_ = ~uint64_t{0};
}

void RasterAtlas::Convert(const TextureLibrary& textures, int index, int x, int y, int w, int h) {
    const AtlasPage& from = textures.page(index);
    Page& to = pages_[static_cast<size_t>(index)];
    x = std::max(x, 0);
    y = std::max(y, 0);
    // Cuts the rectangle at the page's edge: on a page 256 wide, x = 250 and w = 10 leave 6
    // columns.
    w = std::min(w, from.width - x);
    h = std::min(h, from.height - y);
    for (int row = y; row < y + h; ++row) {
        const size_t at = static_cast<size_t>(row) * static_cast<size_t>(from.width) +
                          static_cast<size_t>(x);
        pixels::Premultiply(&from.rgba[at * 4], &to.pixels[at], w);
    }
}

void RasterAtlas::Sync(const TextureLibrary& textures) {
    const size_t sprites = static_cast<size_t>(textures.spriteCount());
    if (synced_ == textures.revision() && spanAt_.size() == sprites) return;
    // Images are only ever added, so whatever changed is the frames after the last one seen,
    // except on pages seen for the first time, which are taken whole.
    if (spanAt_.size() > sprites || pages_.size() > static_cast<size_t>(textures.pageCount()))
        Clear();
    std::vector<bool> whole(static_cast<size_t>(textures.pageCount()), false);
    // New pages start with width 0, so the loop below sees a mismatch and converts them whole.
    pages_.resize(static_cast<size_t>(textures.pageCount()));
    for (int i = 0; i < textures.pageCount(); ++i) {
        const AtlasPage& from = textures.page(i);
        Page& to = pages_[static_cast<size_t>(i)];
        if (to.width != from.width) {
            to.width = from.width;
            to.height = from.height;
            to.pixels.assign(static_cast<size_t>(from.width) * static_cast<size_t>(from.height), 0);
            Convert(textures, i, 0, 0, from.width, from.height);
            whole[static_cast<size_t>(i)] = true;
        } else if (to.height != from.height) {
            // Pages grow downwards at their full width, so the rows already there stay put.
            to.height = from.height;
            // The added rows stay zero until the new sprites on them are converted below.
            to.pixels.resize(static_cast<size_t>(from.width) * static_cast<size_t>(from.height), 0);
        }
    }
    // Sprite ids serve as indices, so appending in id order puts each sprite's entry at
    // spanAt_[id].
    for (size_t s = spanAt_.size(); s < sprites; ++s) {
        const SpriteFrame& f = textures.frame(static_cast<SpriteId>(s));
        constexpr int pad = TextureLibrary::kPadding;
        if (!whole[static_cast<size_t>(f.page)])
            Convert(textures, f.page, f.x - pad, f.y - pad, f.width + 2 * pad,
                    f.height + 2 * pad);
        const Page& page = pages_[static_cast<size_t>(f.page)];
        // Each row adds two numbers, so row y of this sprite starts at this index + 2 * y.
        spanAt_.push_back(static_cast<uint32_t>(spans_.size()));
        for (int y = 0; y < f.height; ++y) {
            const uint32_t* row = &page.pixels[static_cast<size_t>(f.y + y) *
                                                   static_cast<size_t>(page.width) +
                                               static_cast<size_t>(f.x)];
            // The span is half open and relative to the frame: alphas 0, 0, 255, 128, 0 give 2 and
            // 4. Clear pixels between the ends stay inside it.
            int first = 0, end = f.width;
            while (first < end && (row[first] >> 24) == 0) ++first;
            while (end > first && (row[end - 1] >> 24) == 0) --end;
            // A fully clear row has run first up to the width; it is stored as 0, 0.
            if (first == end) first = end = 0;
            spans_.push_back(static_cast<uint16_t>(first));
            spans_.push_back(static_cast<uint16_t>(end));
        }
    }
    // Holds compares these revisions with a frame's, so they are raised only once the pixels are
    // in place.
    for (int i = 0; i < textures.pageCount(); ++i)
        pages_[static_cast<size_t>(i)].revision = textures.page(i).revision;
    synced_ = textures.revision();
}

RasterSource RasterAtlas::SourceFor(SpriteId sprite, const SpriteFrame& f) const {
    RasterSource s;
    const Page& page = pages_[static_cast<size_t>(f.page)];
    s.pixels = page.pixels.data();
    s.pitch = page.width;
    // Filtering at the edge may reach into the padding, which repeats the edge.
    s.x0 = std::max(0, f.x - 1);
    s.y0 = std::max(0, f.y - 1);
    // The far edges are exclusive: a frame at x = 10, 16 wide, may be read from column 9 up to but
    // not including 27.
    s.x1 = std::min(page.width, f.x + f.width + 1);
    s.y1 = std::min(page.height, f.y + f.height + 1);
    const size_t index = static_cast<size_t>(sprite);
    if (index < spanAt_.size()) {
        s.rowSpans = &spans_[spanAt_[index]];
        // Spans count from the frame's own corner, so the reader needs its place on the page to
        // line them up.
        s.spanX = f.x;
        s.spanY = f.y;
        s.spanRows = f.height;
    }
    return s;
}

}  // namespace engine
