/*
 * Pairs an SDL software renderer with the surface it draws into, and keeps a process-wide list of
 * live pairs so that SurfaceOf can find the surface from the renderer alone. The constructor adds
 * the pair once both exist, and the destructor removes it before freeing either. One mutex guards
 * the list, not the pixels.
 */
#include "engine/render/OffscreenTarget.h"

#include <SDL.h>

#include <cassert>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct Targets {
    std::mutex mutex;
    std::vector<std::pair<SDL_Renderer*, SDL_Surface*>> live;
};

Targets& targets() {
    static Targets t;
    return t;
}

}  // namespace

SDL_Surface* OffscreenTarget::SurfaceOf(SDL_Renderer* renderer) {
    if (!renderer) return nullptr;
    Targets& t = targets();
    std::lock_guard lock(t.mutex);
    for (const auto& [r, s] : t.live)
        if (r == renderer) return s;
    return nullptr;
}

OffscreenTarget::OffscreenTarget(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_)
        throw std::runtime_error(std::string("cannot make a drawing surface: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        // The destructor does not run when the constructor throws, so the surface is freed here.
        SDL_FreeSurface(surface_);
        throw std::runtime_error(std::string("cannot make a software renderer: ") + SDL_GetError());
    }
    Targets& t = targets();
    std::lock_guard lock(t.mutex);
    t.live.emplace_back(renderer_, surface_);
}

OffscreenTarget::~OffscreenTarget() {
    {
        Targets& t = targets();
        std::lock_guard lock(t.mutex);
        std::erase_if(t.live, [&](const auto& entry) { return entry.first == renderer_; });
    }
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

int OffscreenTarget::width() const { return surface_->w; }
int OffscreenTarget::height() const { return surface_->h; }

unsigned OffscreenTarget::PixelAt(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < surface_->w && y < surface_->h);
    // SDL may still hold queued draw commands; flushing carries them out so that the surface is up
    // to date.
    SDL_RenderFlush(renderer_);
    uint32_t p;
    // pitch is the row length in bytes and may exceed four times the width.
    std::memcpy(&p, static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4, 4);
    return p;
}

}  // namespace engine
