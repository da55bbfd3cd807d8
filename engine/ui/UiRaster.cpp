/*
 * Keeps a process-wide table of pixel copies keyed by SDL texture pointer, filled when a texture
 * is made and read when the software rasteriser draws with it. An entry must be forgotten when its
 * texture is destroyed, because a later texture may get the same address.
 */
#include "engine/ui/UiRaster.h"

#include <unordered_map>

#include "engine/render/Bitmap.h"
#include "engine/render/SoftwareRasterizer.h"

namespace engine::ui_raster {

namespace {
std::unordered_map<SDL_Texture*, RasterTexture>& Copies() {
    static std::unordered_map<SDL_Texture*, RasterTexture> copies;
    return copies;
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

void Remember(SDL_Texture* texture, SDL_Surface* surface) {
    if (!texture || !surface) return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    std::vector<uint8_t> bytes(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Surface rows may be padded, so source rows step by pitch and output rows by width times
        // 4: with width 3 and pitch 16, row 2 moves from byte 32 to byte 24.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        std::copy(row, row + rgba->w * 4, bytes.begin() + static_cast<ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    Remember(texture, rgba->w, rgba->h, bytes);
    SDL_FreeSurface(rgba);
}

void Forget(SDL_Texture* texture) { Copies().erase(texture); }

// The pointer holds until the entry is forgotten; adding other entries does not move it.
const RasterTexture* Find(SDL_Texture* texture) {
    auto it = Copies().find(texture);
    return it == Copies().end() ? nullptr : &it->second;
}

}  // namespace engine::ui_raster
