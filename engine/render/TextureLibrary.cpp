#include "engine/render/TextureLibrary.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/render/ImagePainter.h"

namespace engine {

namespace {

// Transparent pixels take the colour of their visible neighbours, so a filtered edge fades to
// the sprite's own colour rather than to black. Alpha is left untouched.
Image BleedColour(const Image& source, int passes) {
    Image image = source;
    const int w = image.width;
    const int h = image.height;
    std::vector<uint8_t> known(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (size_t i = 0; i < known.size(); ++i) known[i] = image.rgba[i * 4 + 3] > 0;
    std::vector<uint8_t> next = known;
    for (int pass = 0; pass < passes; ++pass) {
        bool changed = false;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
                if (known[i]) continue;
                int sum[3] = {0, 0, 0};
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        size_t j = static_cast<size_t>(ny) * static_cast<size_t>(w) +
                                   static_cast<size_t>(nx);
                        if (!known[j]) continue;
                        for (int c = 0; c < 3; ++c) sum[c] += image.rgba[j * 4 + static_cast<size_t>(c)];
                        ++count;
                    }
                }
                if (count == 0) continue;
                for (int c = 0; c < 3; ++c)
                    image.rgba[i * 4 + static_cast<size_t>(c)] = static_cast<uint8_t>(sum[c] / count);
                next[i] = 1;
                changed = true;
            }
        }
        known = next;
        if (!changed) break;
    }
    return image;
}

int NextPageHeight(int needed) {
    int height = 64;
    while (height < needed) height *= 2;
    return std::min(height, TextureLibrary::kMaxPageHeight);
}

}  // namespace

TextureLibrary::TextureLibrary() {
    white_ = Register(std::string(kWhite), Image(4, 4, Color::White()));
    ImagePainter dot(32, 32);
    dot.FillRadialGradient({16, 16}, 16, Color::White(), Color::White().WithAlpha(0.0f));
    dot_ = Register(std::string(kDot), dot.ToImage(), 32.0f);
}

SpriteId TextureLibrary::Find(std::string_view id) const {
    auto it = ids_.find(id);
    return it == ids_.end() ? kNoSprite : it->second;
}

SpriteId TextureLibrary::Register(std::string id, const Image& image, float pixelsPerUnit) {
    if (id.empty()) throw std::invalid_argument("texture library: an image needs an id");
    if (ids_.count(id)) throw std::invalid_argument("texture library: the id '" + id + "' is already registered");
    if (!image.valid())
        throw std::invalid_argument("texture library: the image '" + id + "' is " +
                                    std::to_string(image.width) + "x" + std::to_string(image.height) +
                                    " but holds " + std::to_string(image.rgba.size()) + " bytes");
    if (!(pixelsPerUnit > 0.0f))
        throw std::invalid_argument("texture library: the image '" + id + "' needs a positive pixels-per-unit");

    const int paddedW = image.width + 2 * kPadding;
    const int paddedH = image.height + 2 * kPadding;
    int pageIndex = 0, x = 0, y = 0;
    if (!Place(paddedW, paddedH, pageIndex, x, y)) {
        // Too large to share a page: it gets one of exactly its size that nothing else joins.
        AtlasPage page;
        page.width = paddedW;
        page.height = paddedH;
        page.rgba.assign(static_cast<size_t>(paddedW) * static_cast<size_t>(paddedH) * 4, 0);
        pages_.push_back(std::move(page));
        layouts_.push_back({});
        pageIndex = static_cast<int>(pages_.size()) - 1;
    }
    Blit(pages_[static_cast<size_t>(pageIndex)], x, y, BleedColour(image, kPadding + 1));

    SpriteFrame frame;
    frame.page = pageIndex;
    frame.x = x + kPadding;
    frame.y = y + kPadding;
    frame.width = image.width;
    frame.height = image.height;
    frame.pixelsPerUnit = pixelsPerUnit;
    SpriteId sprite = static_cast<SpriteId>(frames_.size());
    frames_.push_back(frame);
    ids_.emplace(std::move(id), sprite);
    ++revision_;
    return sprite;
}

bool TextureLibrary::Place(int w, int h, int& pageIndex, int& x, int& y) {
    if (w > kPageWidth || h > kMaxPageHeight) return false;
    for (size_t p = 0; p < pages_.size(); ++p) {
        AtlasPage& page = pages_[p];
        if (page.width != kPageWidth) continue;
        PageLayout& layout = layouts_[p];
        // The lowest shelf that takes the block wastes the least height.
        Shelf* best = nullptr;
        for (Shelf& shelf : layout.shelves)
            if (shelf.height >= h && shelf.used + w <= kPageWidth && (!best || shelf.height < best->height))
                best = &shelf;
        if (!best && layout.usedHeight + h <= kMaxPageHeight) {
            layout.shelves.push_back({layout.usedHeight, h, 0});
            layout.usedHeight += h;
            best = &layout.shelves.back();
            if (layout.usedHeight > page.height) {
                page.height = NextPageHeight(layout.usedHeight);
                page.rgba.resize(static_cast<size_t>(page.width) * static_cast<size_t>(page.height) * 4, 0);
            }
        }
        if (!best) continue;
        pageIndex = static_cast<int>(p);
        x = best->used;
        y = best->y;
        best->used += w;
        return true;
    }
    AtlasPage page;
    page.width = kPageWidth;
    page.height = NextPageHeight(h);
    page.rgba.assign(static_cast<size_t>(page.width) * static_cast<size_t>(page.height) * 4, 0);
    pages_.push_back(std::move(page));
    layouts_.push_back({});
    return Place(w, h, pageIndex, x, y);
}

void TextureLibrary::Blit(AtlasPage& page, int x, int y, const Image& image) {
    const size_t pagePitch = static_cast<size_t>(page.width) * 4;
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    auto pixel = [&](int px, int py) {
        return &page.rgba[static_cast<size_t>(py) * pagePitch + static_cast<size_t>(px) * 4];
    };
    for (int row = 0; row < image.height; ++row) {
        uint8_t* dst = pixel(x + kPadding, y + kPadding + row);
        std::memcpy(dst, &image.rgba[static_cast<size_t>(row) * rowBytes], rowBytes);
        for (int p = 0; p < kPadding; ++p) {
            std::memcpy(pixel(x + p, y + kPadding + row), dst, 4);
            std::memcpy(pixel(x + kPadding + image.width + p, y + kPadding + row), dst + rowBytes - 4, 4);
        }
    }
    const size_t paddedBytes = rowBytes + static_cast<size_t>(kPadding) * 8;
    for (int p = 0; p < kPadding; ++p) {
        std::memcpy(pixel(x, y + p), pixel(x, y + kPadding), paddedBytes);
        std::memcpy(pixel(x, y + kPadding + image.height + p), pixel(x, y + kPadding + image.height - 1),
                    paddedBytes);
    }
    ++page.revision;
}

}  // namespace engine
