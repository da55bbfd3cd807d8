#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

// Collects textured, coloured quads that share one texture and blend mode and hands them to
// SDL_RenderGeometry in one call. Changing the texture or the blend mode flushes the pending run.
// Positions are output pixels (origin top left, +y down); texture coordinates are 0..1. The
// buffers grow to the largest frame seen and are reused, so steady frames do not allocate.
// Anything that draws with SDL_Renderer (the user-interface pass too) may use one.
class GeometryBatch {
  public:
    explicit GeometryBatch(SDL_Renderer* renderer = nullptr) { SetRenderer(renderer); }

    void SetRenderer(SDL_Renderer* renderer);
    SDL_Renderer* renderer() const { return renderer_; }
    // SDL's software renderer draws an upright rectangle as a blit at truncated whole pixels, so
    // rectangles that share an edge at a fractional pixel leave a one-pixel gap between them.
    // Snapping upright quads to whole pixels first closes it, and putting their corners in the
    // order that renderer recognises makes them blits rather than triangles. On by default for
    // software renderers.
    void SetSnapRectangles(bool snap) { snap_ = snap; }
    bool snapsRectangles() const { return snap_; }

    // Starts a run with this texture and blend mode unless the pending one already uses them.
    void Use(SDL_Texture* texture, SDL_BlendMode blend);
    // Two triangles a-b-c and a-c-d; give the corners in order around the quad.
    void Quad(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_Vertex& d);
    // Draws the pending run.
    void Flush();

    int pendingVertices() const { return static_cast<int>(vertices_.size()); }
    // SDL_RenderGeometry calls made by every batch since start-up; the frame statistics read the
    // difference.
    static uint64_t drawCalls() { return drawCalls_; }

  private:
    // Large enough for a busy frame in one call, small enough to bound the buffers.
    static constexpr size_t kMaxVertices = 1 << 16;

    SDL_Renderer* renderer_ = nullptr;
    bool snap_ = false;
    SDL_Texture* texture_ = nullptr;
    SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    static inline uint64_t drawCalls_ = 0;
};

}  // namespace engine
