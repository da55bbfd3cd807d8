#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

class RasterTexture;

// Copies of the interface's textures for the headless software path: when the world renderer
// draws straight into a software surface, the interface draws there too, with the same
// rasteriser, instead of through SDL's slow generic blitter. Copies are kept only for textures of
// a software renderer, made when the texture is made and dropped when it is destroyed.
namespace ui_raster {

bool Wanted(SDL_Renderer* renderer);
// Straight-alpha RGBA bytes, row by row.
void Remember(SDL_Texture* texture, int width, int height, const std::vector<uint8_t>& rgba);
void Remember(SDL_Texture* texture, SDL_Surface* surface);
void Forget(SDL_Texture* texture);
const RasterTexture* Find(SDL_Texture* texture);

}  // namespace ui_raster
}  // namespace engine
