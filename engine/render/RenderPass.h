#pragma once

struct SDL_Renderer;

namespace engine {

struct Viewport;

// Something drawn over the field after the world: the user-interface canvas, the console.
// Passes draw in ascending order, with the same SDL_Renderer as the world and no clip rectangle
// set; the viewport says where the letterboxed picture sits in the output.
class RenderPass {
  public:
    virtual ~RenderPass() = default;
    virtual int order() const { return 0; }
    virtual void Draw(SDL_Renderer* renderer, const Viewport& viewport) = 0;
    // The render device was lost or reset: every texture made with this renderer is gone and
    // must be made again before the next Draw.
    virtual void OnRenderReset(SDL_Renderer* /*renderer*/) {}
};

}  // namespace engine
