/*
 * Keeps pixel copies of SDL textures in process-wide tables keyed by the texture pointer, along
 * with versions resampled to the sizes they are shown at. Remember stores a copy, Find looks it up
 * and Resized derives sized versions from it. Forget must run before a texture is destroyed: SDL
 * may give a new texture the same address, which would then find the old picture.
 */
#include "engine/ui/UiRaster.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "engine/render/Bitmap.h"
#include "engine/render/SoftwareRasterizer.h"

namespace engine::ui_raster {

namespace {
std::unordered_map<SDL_Texture*, RasterTexture>& Copies() {
    static std::unordered_map<SDL_Texture*, RasterTexture> copies;
    return copies;
}

struct SizedKey {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool operator==(const SizedKey&) const = default;
};
struct SizedHash {
    size_t operator()(const SizedKey& k) const {
        // Width is multiplied before height is added, so 100 x 200 and 200 x 100 of one texture
        // hash differently.
        return std::hash<const void*>()(k.texture) ^
               (static_cast<size_t>(k.width) * 0x9e3779b1u + static_cast<size_t>(k.height));
    }
};
struct Sized {
    RasterTexture copy;
    uint64_t lastFrame = 0;
};
// Sizes asked for once, waiting for a second frame; a fixed ring, so a size that changes every
// frame costs no allocation.
struct Candidate {
    SizedKey key;
    uint64_t frame = 0;
};
// pixels is the sum of pixelCount over copies, so whatever inserts or erases an entry adjusts it
// too.
struct SizedCopies {
    std::unordered_map<SizedKey, Sized, SizedHash> copies;
    std::array<Candidate, 64> candidates{};
    size_t next = 0;
    size_t pixels = 0;
};
SizedCopies& Resizes() {
    static SizedCopies c;
    return c;
}

void ForgetSized(SDL_Texture* texture) {
    SizedCopies& c = Resizes();
    for (auto it = c.copies.begin(); it != c.copies.end();) {
        if (it->first.texture == texture) {
            c.pixels -= it->second.copy.pixelCount();
            it = c.copies.erase(it);
        } else {
            ++it;
        }
    }
    // A waiting request left behind would count as the first one for a later texture at the same
    // address.
    for (Candidate& candidate : c.candidates)
        if (candidate.key.texture == texture) candidate = {};
}
}  // namespace

bool Wanted(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
           (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void Remember(SDL_Texture* texture, int width, int height, const std::vector<uint8_t>& rgba) {
    if (!texture) return;
    Bitmap image;
    image.width = width;
    image.height = height;
    image.rgba = rgba;
    Copies().insert_or_assign(texture, RasterTexture(image));
}

// Without a surface, or when the conversion fails, no copy is stored, and UiDrawContext::Flush
// draws the texture through SDL.
void Remember(SDL_Texture* texture, SDL_Surface* surface) {
    if (!texture || !surface) return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    std::vector<uint8_t> bytes(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because the surface's pitch may be larger than width * 4, while the stored
    // bytes are packed.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        std::copy(row, row + rgba->w * 4, bytes.begin() + static_cast<ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    Remember(texture, rgba->w, rgba->h, bytes);
    SDL_FreeSurface(rgba);
}

void Forget(SDL_Texture* texture) {
    Copies().erase(texture);
    ForgetSized(texture);
}

const RasterTexture* Resized(SDL_Texture* texture, int width, int height, uint64_t frame) {
    const RasterTexture* original = Find(texture);
    // One copy may take at most a quarter of the budget, 1,048,576 pixels: 1024 x 1024 is
    // accepted, 1025 x 1024 refused.
    if (!original || width < 1 || height < 1 ||
        static_cast<size_t>(width) * static_cast<size_t>(height) > kMaxResizedPixels / 4)
        return nullptr;
    SizedCopies& c = Resizes();
    const SizedKey key{texture, width, height};
    if (auto found = c.copies.find(key); found != c.copies.end()) {
        found->second.lastFrame = frame;
        return &found->second.copy;
    }
    auto waiting = std::find_if(c.candidates.begin(), c.candidates.end(),
                                [&](const Candidate& w) { return w.key == key; });
    // A first request only takes a slot in the ring, over whatever was there; after slot 63 comes
    // slot 0.
    if (waiting == c.candidates.end()) {
        c.candidates[c.next] = {key, frame};
        c.next = (c.next + 1) % c.candidates.size();
        return nullptr;
    }
    // Two images asking for the same size within one frame do not count as a second frame.
    if (waiting->frame == frame) return nullptr;
    *waiting = {};
    // This reference survives the erasures below, since unordered_map keeps references to its
    // other elements valid.
    Sized& made = c.copies[key];
    made.copy = RasterTexture::Resampled(original->source(), width, height);
    made.lastFrame = frame;
    c.pixels += made.copy.pixelCount();
    // Over the budget, the copies unused longest go (never one asked for in this frame).
    while (c.pixels > kMaxResizedPixels) {
        auto oldest = c.copies.end();
        for (auto e = c.copies.begin(); e != c.copies.end(); ++e)
            if (e->second.lastFrame < frame &&
                (oldest == c.copies.end() || e->second.lastFrame < oldest->second.lastFrame))
                oldest = e;
        // When every copy was used in this frame the budget is exceeded for now, so pointers
        // already returned in this frame stay good.
        if (oldest == c.copies.end()) break;
        c.pixels -= oldest->second.copy.pixelCount();
        c.copies.erase(oldest);
    }
    return &made.copy;
}

size_t resizedPixels() { return Resizes().pixels; }

// The pointer leads into the table and is good until the texture is forgotten.
const RasterTexture* Find(SDL_Texture* texture) {
    auto it = Copies().find(texture);
    return it == Copies().end() ? nullptr : &it->second;
}

}  // namespace engine::ui_raster
