/*
 * Reads the renderer's current output back into a Bitmap and encodes a Bitmap as PNG through
 * stb_image_write, whose implementation is compiled here.
 */
#include "engine/render/Screenshot.h"

#include <SDL.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

Bitmap ReadRenderedPixels(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        return {};
    Bitmap image(w, h);
    // RGBA32 means bytes in R, G, B, A order on any endianness, which is the layout WritePng hands
    // on.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4) !=
        0)
        return {};
    return image;
}

bool WritePng(const Bitmap& image, const std::string& path) {
    if (!image.valid() || path.empty()) return false;
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                          image.width * 4) != 0;
}

}  // namespace engine
