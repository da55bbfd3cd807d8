/*
 * Packs images into atlas pages and makes turned or scaled copies of them on demand. An image goes
 * in by two steps: Reserve finds room and hands out an id, the index in frames_, then Fill copies
 * in the pixels and their padding. Register runs both at once; Paint leaves the second to Land,
 * reached through Collect or Settle. Painting jobs only build bitmaps; pages, frames and lists
 * change in the calls themselves. Derive reads the pages, so it settles first if its source is
 * still unpainted.
 */
#include "engine/render/TextureLibrary.h"

#include "engine/math/Vector.h"
#include "engine/render/ImagePainter.h"
#include "engine/render/PixelSpans.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace engine {

namespace {

// Transparent pixels take the colour of their visible neighbours, so a filtered edge fades to
// the sprite's own colour rather than to black. Alpha is left untouched.
Bitmap BleedColour(const Bitmap& source, int passes) {
    Bitmap image = source;
    const int w = image.width;
    const int h = image.height;
    std::vector<uint8_t> known(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (size_t i = 0; i < known.size(); ++i) known[i] = image.rgba[i * 4 + 3] > 0;
    // New pixels are marked in next and join known only when the pass ends, so each pass spreads
    // colour by one pixel. Marking them at once would let it run on along the scan direction.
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
                        for (int c = 0; c < 3; ++c)
                            sum[c] += image.rgba[j * 4 + static_cast<size_t>(c)];
                        ++count;
                    }
                }
                if (count == 0) continue;
                for (int c = 0; c < 3; ++c)
                    image.rgba[i * 4 + static_cast<size_t>(c)] =
                        static_cast<uint8_t>(sum[c] / count);
                next[i] = 1;
                changed = true;
            }
        }
        known = next;
        if (!changed) break;
    }
    return image;
}

// Pages grow by bands rather than doubling: a page half full of art no longer holds as much
// again in clear pixels, twice over once the rasteriser has its copy.
int NextPageHeight(int needed) {
    // Rounds up to whole bands: 129 rows give (129 + 127) / 128 = 2 bands, 256 rows.
    constexpr int kBand = 128;
    return std::min((needed + kBand - 1) / kBand * kBand, TextureLibrary::kMaxPageHeight);
}

}  // namespace

TextureLibrary::~TextureLibrary() = default;

// Registers in the straight layout, the default. White becomes sprite 0 and the dot sprite 1; at
// 32 pixels per unit the 32-pixel dot is one world unit wide.
TextureLibrary::TextureLibrary() {
    white_ = Register(std::string(kWhite), Bitmap(4, 4, Color::White()));
    ImagePainter dot(32, 32);
    dot.FillRadialGradient({16, 16}, 16, Color::White(), Color::White().WithAlpha(0.0f));
    dot_ = Register(std::string(kDot), dot.ToBitmap(), 32.0f);
}

SpriteId TextureLibrary::Find(std::string_view id) const {
    auto it = ids_.find(id);
    return it == ids_.end() ? kNoSprite : it->second;
}

// Runs before Register or Paint changes anything, so a refused image leaves no frame and no id
// behind.
void TextureLibrary::CheckNew(const std::string& id, float pixelsPerUnit) const {
    if (id.empty()) throw std::invalid_argument("texture library: an image needs an id");
    if (ids_.count(id))
        throw std::invalid_argument("texture library: the id '" + id + "' is already registered");
    // Written as a negation so that NaN, which compares false with everything, is refused too.
    if (!(pixelsPerUnit > 0.0f))
        throw std::invalid_argument("texture library: the image '" + id +
                                    "' needs a positive pixels-per-unit");
}

SpriteId TextureLibrary::Register(std::string id, const Bitmap& image, float pixelsPerUnit) {
    CheckNew(id, pixelsPerUnit);
    if (!image.valid())
        throw std::invalid_argument("texture library: the image '" + id + "' is " +
                                    std::to_string(image.width) + "x" +
                                    std::to_string(image.height) + " but holds " +
                                    std::to_string(image.rgba.size()) + " bytes");

    const SpriteId sprite = Add(image, pixelsPerUnit);
    ids_.emplace(std::move(id), sprite);
    return sprite;
}

SpriteId TextureLibrary::Paint(std::string id, int width, int height, Painter paint,
                               float pixelsPerUnit) {
    CheckNew(id, pixelsPerUnit);
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("texture library: the image '" + id + "' is " +
                                    std::to_string(width) + "x" + std::to_string(height));

    const SpriteId sprite = Reserve(width, height, pixelsPerUnit);
    ids_.emplace(id, sprite);
    Pending pending{sprite, std::move(id), {}};
    // Work done ahead is taken only if the size matches too, and the painter passed now is then
    // dropped. The place is already reserved, so the page layout is the same either way.
    auto ahead = std::find_if(ahead_.begin(), ahead_.end(), [&](const Ahead& a) {
        return a.id == pending.id && a.width == width && a.height == height;
    });
    if (ahead != ahead_.end()) {
        pending.painting = std::move(ahead->painting);
        ahead_.erase(ahead);
    } else {
        pending.painting = Painting(width, height, std::move(paint));
    }
    pending_.push_back(std::move(pending));
    if (!painters_) Land(pending_.size() - 1);
    return sprite;
}

Deferred<TextureLibrary::Prepared> TextureLibrary::Painting(int width, int height, Painter paint) {
    // The layout only ever turns premultiplied, so a bleed left out here is never missed (one
    // done for a page that has turned since is only work spent).
    const bool bleed = layout_ == PixelLayout::Straight;
    // The job captures what it needs by value and Prepare is static, so it reads no member of the
    // library while pages_ and frames_ may be growing.
    return Deferred<Prepared>(painters_, [width, height, bleed, paint = std::move(paint)] {
        ImagePainter painter(width, height);
        paint(painter);
        return Prepare(painter.ToBitmap(), bleed);
    });
}

void TextureLibrary::PaintAhead(std::string id, int width, int height, Painter paint) {
    if (!painters_ || width <= 0 || height <= 0 || ids_.count(id)) return;
    for (const Ahead& a : ahead_)
        if (a.id == id) return;
    // Letting go of a painting under way would wait for it: only one done or not begun goes.
    if (ahead_.size() >= kMostPaintedAhead) {
        auto idle = std::find_if(ahead_.begin(), ahead_.end(), [](const Ahead& a) { return !a.painting.running(); });
        if (idle != ahead_.end()) ahead_.erase(idle);
    }
    ahead_.push_back({std::move(id), width, height, Painting(width, height, std::move(paint))});
}

void TextureLibrary::Collect() {
    for (size_t i = 0; i < pending_.size();) {
        // Land erases the entry, which moves the next one to index i, so i advances only past
        // entries left waiting.
        if (pending_[i].painting.ready())
            Land(i);
        else
            ++i;
    }
}

void TextureLibrary::Settle() {
    while (!pending_.empty()) Land(0);
}

void TextureLibrary::Land(size_t index) {
    // The entry leaves the list before its result is asked for, so a failed painting is reported
    // once and does not block those behind it.
    Pending pending = std::move(pending_[index]);
    pending_.erase(pending_.begin() + static_cast<ptrdiff_t>(index));
    try {
        Fill(pending.sprite, pending.painting.Get());
    } catch (const std::exception& e) {
        throw std::runtime_error("texture library: painting the image '" + pending.id +
                                 "' failed: " + e.what());
    }
}

TextureLibrary::Prepared TextureLibrary::Prepare(const Bitmap& image, bool bleed) {
    Prepared prepared{bleed ? BleedColour(image, kPadding + 1) : image};
    // Alpha is every fourth byte from index 3, and the loop stops at the first one that is not
    // 255. The unbled source serves as well, since bleeding changes no alpha.
    for (size_t i = 3; i < image.rgba.size() && prepared.opaque; i += 4)
        prepared.opaque = image.rgba[i] == 255;
    return prepared;
}

SpriteId TextureLibrary::Add(const Bitmap& image, float pixelsPerUnit) {
    const SpriteId sprite = Reserve(image.width, image.height, pixelsPerUnit);
    Fill(sprite, Prepare(image, layout_ == PixelLayout::Straight));
    return sprite;
}

SpriteId TextureLibrary::Reserve(int width, int height, float pixelsPerUnit) {
    const int paddedW = width + 2 * kPadding;
    const int paddedH = height + 2 * kPadding;
    int pageIndex = 0, x = 0, y = 0;
    // The block includes the padding on both sides: a 60 by 30 image asks for 64 by 34, and its
    // frame starts 2 pixels in.
    if (!Place(paddedW, paddedH, pageIndex, x, y)) {
        // Too large to share a page: it gets one of exactly its size that nothing else joins.
        AtlasPage page;
        page.width = paddedW;
        page.height = paddedH;
        page.pixels.assign(static_cast<size_t>(paddedW) * static_cast<size_t>(paddedH), 0);
        pages_.push_back(std::move(page));
        layouts_.push_back({});
        pageIndex = static_cast<int>(pages_.size()) - 1;
    }
    SpriteFrame frame;
    frame.page = pageIndex;
    frame.x = x + kPadding;
    frame.y = y + kPadding;
    frame.width = width;
    frame.height = height;
    frame.pixelsPerUnit = pixelsPerUnit;
    frame.opaque = false;
    frame.pageRevision = ~uint32_t{0};
    frame.painted = false;
    const SpriteId sprite = static_cast<SpriteId>(frames_.size());
    frames_.push_back(frame);
    ++revision_;
    return sprite;
}

namespace {
// Spreads the packed form over the table's index bits (a 64-bit multiplicative hash).
size_t Slot(uint64_t key, size_t mask) {
    return static_cast<size_t>((key * 0x9e3779b97f4a7c15ull) >> 32) & mask;
}
}  // namespace

// Linear probing returns the slot holding the key, or else the empty slot where it belongs, so
// callers must check the sprite as well as the pointer. Slots are never emptied, so an empty one
// proves the key absent; the free half of the table makes the loop end.
TextureLibrary::DerivedSlot* TextureLibrary::FindDerived(uint64_t key) {
    if (derived_.empty()) return nullptr;
    const size_t mask = derived_.size() - 1;
    for (size_t i = Slot(key, mask);; i = (i + 1) & mask) {
        DerivedSlot& slot = derived_[i];
        if (slot.sprite == kNoSprite || slot.key == key) return &slot;
    }
}

void TextureLibrary::AddDerived(uint64_t key, SpriteId sprite) {
    // Growing comes first, so that FindDerived has a table to search. 256 slots take 128 entries;
    // the 129th gives 258 > 256 and doubles them. Entries are placed afresh because their slots
    // depend on the mask.
    if (static_cast<size_t>(derivedCount_ + 1) * 2 > derived_.size()) {
        std::vector<DerivedSlot> old = std::move(derived_);
        derived_.assign(std::max<size_t>(256, old.size() * 2), DerivedSlot{});
        for (const DerivedSlot& s : old)
            if (s.sprite != kNoSprite) *FindDerived(s.key) = s;
    }
    *FindDerived(key) = {key, sprite};
    ++derivedCount_;
}

void TextureLibrary::Fill(SpriteId sprite, const Prepared& image) {
    SpriteFrame& frame = frames_[static_cast<size_t>(sprite)];
    AtlasPage& page = pages_[static_cast<size_t>(frame.page)];
    // Frames exclude the padding while Blit expects the corner of the padded block, hence the step
    // back. The page revision is read after Blit because Blit raises it.
    Blit(page, frame.x - kPadding, frame.y - kPadding, image.pixels);
    frame.opaque = image.opaque;
    frame.pageRevision = page.revision;
    frame.painted = true;
    ++revision_;
}

SpriteId TextureLibrary::Derive(SpriteId source, int width, int height, int angleStep,
                                bool mirrored, bool flipX, bool flipY) {
    if (width < 1 || height < 1 || width > kMaxDerivedSize || height > kMaxDerivedSize)
        return kNoSprite;
    // Brings any step into 0..63, negative ones included: -1 gives (-1 + 64) % 64 = 63.
    angleStep = ((angleStep % kAngleSteps) + kAngleSteps) % kAngleSteps;
    // The source starts at bit 25, width takes bits 17 to 24, height 9 to 16, the angle 3 to 8 and
    // the flags the last three. Overlapping fields would let two forms share a copy, so the size
    // check and the wrapped angle must come first.
    const uint64_t key = static_cast<uint64_t>(static_cast<uint32_t>(source)) << 25 |
                         static_cast<uint64_t>(width) << 17 | static_cast<uint64_t>(height) << 9 |
                         static_cast<uint64_t>(angleStep) << 3 | (mirrored ? 4u : 0u) |
                         (flipX ? 2u : 0u) | (flipY ? 1u : 0u);
    if (const DerivedSlot* slot = FindDerived(key); slot && slot->sprite != kNoSprite)
        return slot->sprite;
    if (derivedCount_ >= kMaxDerivedFrames) return kNoSprite;
    if (!frame(source).painted) Settle();

    const SpriteFrame src = frame(source);
    // Usable only until Add below, which may append to pages_ and move its elements.
    const AtlasPage& srcPage = pages_[static_cast<size_t>(src.page)];
    const float angle = static_cast<float>(angleStep) * (2.0f * kPi / kAngleSteps);
    const float c = std::cos(angle), s = std::sin(angle);
    // Axes of the turned image in a y-up frame: across its width and up its height.
    const float wx = c, wy = s;
    // Step 16 is a quarter turn: c = 0 and s = 1, so the width axis points up (0, 1) and the
    // height axis left (-1, 0). Mirroring reverses the height axis alone.
    const float hx = mirrored ? s : -s, hy = mirrored ? -c : c;
    const float fw = static_cast<float>(width), fh = static_cast<float>(height);
    int outW = width, outH = height;
    if (angleStep != 0) {
        // The turned rectangle's bounds and a pixel for the soft edge, kept to the parity of the
        // sprite so its centre stays on the same pixel grid.
        outW = static_cast<int>(std::ceil(std::fabs(fw * wx) + std::fabs(fh * hx))) + 2;
        outH = static_cast<int>(std::ceil(std::fabs(fw * wy) + std::fabs(fh * hy))) + 2;
        // An 11 by 6 sprite at step 8 (45 degrees) spans 17 * 0.707 = 12.02 each way, so 13 + 2 =
        // 15. The width stays 15, as 15 - 11 is even; the height becomes 16, as 15 - 6 is odd.
        if ((outW - width) % 2) ++outW;
        if ((outH - height) % 2) ++outH;
    }
    // Several samples a side when shrinking, so fine detail averages rather than flickers.
    const int samples =
        std::clamp(static_cast<int>(std::ceil(std::max(static_cast<float>(src.width) / fw,
                                                       static_cast<float>(src.height) / fh))),
                   1, 4);
    // Shrinking 100 pixels to 40 is a ratio of 2.5, so 3 samples a side, 9 a pixel. Four a side is
    // the most, and enlarging takes one.
    const float step = 1.0f / static_cast<float>(samples);
    Bitmap out(outW, outH);
    const bool premultiplied = layout_ == PixelLayout::Premultiplied;
    auto fetch = [&](int x, int y, float* acc, float weight) {
        // Premultiplied, so transparent texels add no colour.
        x = std::clamp(x, -kPadding, src.width + kPadding - 1);
        // Filtering at the border reads up to one texel outside the image, which the padding
        // provides; the clamp keeps it from reaching a neighbour's pixels.
        y = std::clamp(y, -kPadding, src.height + kPadding - 1);
        const uint32_t p = srcPage.pixels[static_cast<size_t>(src.y + y) * static_cast<size_t>(srcPage.width) +
                                          static_cast<size_t>(src.x + x)];
        const float a = static_cast<float>(p >> 24) / 255.0f * weight;
        // Both branches add colour times alpha times weight. Premultiplied words already hold the
        // alpha, so multiplying by it again would darken soft pixels.
        if (premultiplied) {
            acc[0] += static_cast<float>((p >> 16) & 0xff) * weight;
            acc[1] += static_cast<float>((p >> 8) & 0xff) * weight;
            acc[2] += static_cast<float>(p & 0xff) * weight;
        } else {
            const uint8_t* c = reinterpret_cast<const uint8_t*>(&srcPage.pixels[0]) +
                               (static_cast<size_t>(src.y + y) * static_cast<size_t>(srcPage.width) +
                                static_cast<size_t>(src.x + x)) * 4;
            acc[0] += c[0] * a;
            acc[1] += c[1] * a;
            acc[2] += c[2] * a;
        }
        acc[3] += a;
    };
    for (int py = 0; py < outH; ++py) {
        for (int px = 0; px < outW; ++px) {
            float acc[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const float dx = static_cast<float>(px) +
                                     (static_cast<float>(sx) + 0.5f) * step -
                                     0.5f * static_cast<float>(outW);
                    const float dy =
                        0.5f * static_cast<float>(outH) -
                        (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) * step);
                    // The axes are unit length and at right angles, so a dot product with each
                    // undoes the turn and gives the place along the source's width and height, 0
                    // to 1.
                    float u = (dx * wx + dy * wy) / fw + 0.5f;
                    float v = (dx * hx + dy * hy) / fh + 0.5f;
                    // Samples outside the image add nothing but still count in the average below,
                    // which softens the turned edge.
                    if (u < 0.0f || u >= 1.0f || v < 0.0f || v >= 1.0f) continue;
                    if (flipX) u = 1.0f - u;
                    if (flipY) v = 1.0f - v;
                    // Texel centres lie at halves, hence the 0.5: on a source 8 wide, u = 0.5
                    // gives 3.5, an equal mix of texels 3 and 4. Rows run down while v runs up,
                    // hence 1 - v.
                    const float tx = u * static_cast<float>(src.width) - 0.5f;
                    const float ty = (1.0f - v) * static_cast<float>(src.height) - 0.5f;
                    const int x0 = static_cast<int>(std::floor(tx)),
                              y0 = static_cast<int>(std::floor(ty));
                    const float fx = tx - static_cast<float>(x0), fy = ty - static_cast<float>(y0);
                    fetch(x0, y0, acc, (1 - fx) * (1 - fy));
                    fetch(x0 + 1, y0, acc, fx * (1 - fy));
                    fetch(x0, y0 + 1, acc, (1 - fx) * fy);
                    fetch(x0 + 1, y0 + 1, acc, fx * fy);
                }
            }
            // Average alpha over all samples: with 2 a side, two opaque and two outside give 2 *
            // 0.25 = 0.5, stored as 128. Skipping zero also avoids a division by zero below.
            const float coverage = acc[3] * step * step;
            if (coverage <= 0.0f) continue;
            uint8_t* o = &out.rgba[(static_cast<size_t>(py) * static_cast<size_t>(outW) +
                                    static_cast<size_t>(px)) *
                                   4];
            // Dividing by the summed alpha gives straight colour again, which Add expects in
            // either page layout; Blit premultiplies it if needed.
            for (int k = 0; k < 3; ++k)
                o[k] = static_cast<uint8_t>(std::clamp(acc[k] / acc[3], 0.0f, 255.0f) + 0.5f);
            o[3] = static_cast<uint8_t>(std::clamp(coverage, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
    const SpriteId sprite = Add(out, src.pixelsPerUnit);
    AddDerived(key, sprite);
    return sprite;
}

bool TextureLibrary::Place(int w, int h, int& pageIndex, int& x, int& y) {
    // A full-screen picture gets a page of its own: on a shared page its shelf would be
    // as tall as it is, with little else that fits beside it.
    if (w > kPageWidth || h > kMaxPageHeight / 2) return false;
    for (size_t p = 0; p < pages_.size(); ++p) {
        AtlasPage& page = pages_[p];
        if (page.width != kPageWidth) continue;
        PageLayout& layout = layouts_[p];
        // The lowest shelf that takes the block wastes the least height.
        Shelf* best = nullptr;
        // With shelves 24 and 60 high, a block 20 high goes to the 24 one. A new shelf is opened
        // only when no shelf of this page has room.
        for (Shelf& shelf : layout.shelves)
            if (shelf.height >= h && shelf.used + w <= kPageWidth &&
                (!best || shelf.height < best->height))
                best = &shelf;
        if (!best && layout.usedHeight + h <= kMaxPageHeight) {
            layout.shelves.push_back({layout.usedHeight, h, 0});
            layout.usedHeight += h;
            best = &layout.shelves.back();
            if (layout.usedHeight > page.height) {
                page.height = NextPageHeight(layout.usedHeight);
                // Within the capacity reserved below: the rows already there are not copied.
                page.pixels.resize(static_cast<size_t>(page.width) * static_cast<size_t>(page.height), 0);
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
    // Room for the page's full height at once, so growing it never copies what it holds (a copy
    // of every row at every band was a sixth of the time to the first frame). Only the rows in
    // use are ever written, so the rest costs address space, not memory.
    page.pixels.reserve(static_cast<size_t>(kPageWidth) * static_cast<size_t>(kMaxPageHeight));
    page.pixels.assign(static_cast<size_t>(page.width) * static_cast<size_t>(page.height), 0);
    pages_.push_back(std::move(page));
    layouts_.push_back({});
    // Repeats the search, which now ends at the new empty page at the latest: the first test has
    // limited the block to sizes it can take.
    return Place(w, h, pageIndex, x, y);
}

void TextureLibrary::Blit(AtlasPage& page, int x, int y, const Bitmap& image) {
    const size_t pitch = static_cast<size_t>(page.width);
    auto pixel = [&](int px, int py) { return &page.pixels[static_cast<size_t>(py) * pitch + static_cast<size_t>(px)]; };
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    for (int row = 0; row < image.height; ++row) {
        uint32_t* dst = pixel(x + kPadding, y + kPadding + row);
        const uint8_t* from = &image.rgba[static_cast<size_t>(row) * rowBytes];
        if (layout_ == PixelLayout::Premultiplied)
            pixels::Premultiply(from, dst, image.width);
        else
            std::memcpy(dst, from, rowBytes);
        // A 3 pixel wide image in a block at x = 10 fills columns 12 to 14; 10 and 11 repeat 12,
        // while 15 and 16 repeat 14.
        for (int p = 0; p < kPadding; ++p) {
            *pixel(x + p, y + kPadding + row) = dst[0];
            *pixel(x + kPadding + image.width + p, y + kPadding + row) = dst[image.width - 1];
        }
    }
    const size_t paddedBytes = (static_cast<size_t>(image.width) + 2 * kPadding) * 4;
    // Whole padded rows are copied, sides included, so the corners are filled too. This has to
    // follow the loop above, which writes those sides.
    for (int p = 0; p < kPadding; ++p) {
        std::memcpy(pixel(x, y + p), pixel(x, y + kPadding), paddedBytes);
        std::memcpy(pixel(x, y + kPadding + image.height + p), pixel(x, y + kPadding + image.height - 1), paddedBytes);
    }
    ++page.revision;
}

void TextureLibrary::UsePremultipliedPages() {
    // Turning the pages twice would multiply by alpha twice.
    if (layout_ == PixelLayout::Premultiplied) return;
    Settle();  // every page whole before it is turned
    // Switched only after Settle: paintings landing under the new layout would be premultiplied by
    // Blit and again by the loop below. If Settle throws, the layout is still straight and no page
    // has been turned.
    layout_ = PixelLayout::Premultiplied;
    std::vector<uint8_t> row;
    for (AtlasPage& page : pages_) {
        const size_t width = static_cast<size_t>(page.width);
        row.resize(width * 4);
        for (int y = 0; y < page.height; ++y) {
            uint32_t* words = &page.pixels[static_cast<size_t>(y) * width];
            // The row is read from a copy, so the bytes being read are not overwritten by the
            // words being written.
            std::memcpy(row.data(), words, width * 4);
            pixels::Premultiply(row.data(), words, page.width);
        }
        ++page.revision;
    }
    // Every page was just rewritten, so the frames take its new revision in place of the one noted
    // when they were filled.
    for (SpriteFrame& frame : frames_) frame.pageRevision = pages_[static_cast<size_t>(frame.page)].revision;
    ++revision_;
}

}  // namespace engine
