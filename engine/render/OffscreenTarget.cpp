#include "engine/render/OffscreenTarget.h"

#include <SDL.h>

#include <cassert>
#include <cstring>
#include <stdexcept>
#include <string>

namespace engine {

OffscreenTarget::OffscreenTarget(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_)
        throw std::runtime_error(std::string("cannot make a drawing surface: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        SDL_FreeSurface(surface_);
        throw std::runtime_error(std::string("cannot make a software renderer: ") + SDL_GetError());
    }
}

OffscreenTarget::~OffscreenTarget() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

int OffscreenTarget::width() const { return surface_->w; }
int OffscreenTarget::height() const { return surface_->h; }

unsigned OffscreenTarget::PixelAt(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < surface_->w && y < surface_->h);
    SDL_RenderFlush(renderer_);
    uint32_t p;
    std::memcpy(&p, static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4, 4);
    return p;
}

}  // namespace engine
