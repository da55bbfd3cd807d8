#pragma once

#include <string>

namespace engine {

class Engine;

// The seam between the simulation and drawing. The platform loop calls Render once per
// displayed frame, after the ticks of that frame; a headless run without rendering has none.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual void Render(Engine& engine) = 0;
    // Draws the current state and writes it as a PNG; false (with the reason logged) when it
    // cannot.
    virtual bool WriteScreenshot(Engine& /*engine*/, const std::string& /*path*/) { return false; }
};

}  // namespace engine
