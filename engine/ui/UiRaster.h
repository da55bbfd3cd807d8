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

// The texture's copy resampled to width x height pixels, so an image shown stretched is drawn as
// an unscaled blend instead of being sampled again every frame. A size is kept from the second
// frame it is asked for (a size that changes every frame, as a scaling tween makes, never makes
// a copy); nullptr until then, and for a texture without a copy. The copies of all textures
// together hold at most kMaxResizedPixels; the one unused longest goes first.
constexpr size_t kMaxResizedPixels = 4u << 20;
const RasterTexture* Resized(SDL_Texture* texture, int width, int height, uint64_t frame);
size_t resizedPixels();

}  // namespace ui_raster
}  // namespace engine
