#pragma once

struct SDL_Renderer;

namespace engine {

struct Viewport;

// Something drawn over the field after the world: the user-interface canvas, the console.
// Passes draw in ascending order.
class RenderPass {
public:
    virtual ~RenderPass() = default;
    virtual int order() const { return 0; }
    virtual void Draw(SDL_Renderer* renderer, const Viewport& viewport) = 0;
};

}  // namespace engine
