#pragma once

namespace engine {

class Engine;

// The seam between the simulation and drawing. The platform loop calls Render once per
// displayed frame, after the ticks of that frame; a headless run without rendering has none.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Render(Engine& engine) = 0;
};

}  // namespace engine
