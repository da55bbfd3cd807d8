#pragma once

#include "engine/render/DrawContext.h"
#include "engine/render/GeometryBatch.h"
#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Figures of the last drawn frame.
struct RenderStats {
    int drawCalls = 0;  // SDL_RenderGeometry calls, world and passes together
    int quads = 0;      // world quads
    int drawables = 0;  // registered drawables visited
    int textureUploads = 0;
};

// Draws the engine's world with an SDL_Renderer: the camera's background inside the letterboxed
// picture (black bars around it), every registered drawable in drawing order, batched by atlas
// page and blend mode, then the engine's render passes. It keeps one texture per atlas page,
// uploaded when the library changes and rebuilt from the library's pixels after a device reset.
// The SDL_Renderer is not owned and must outlive this object. Render does not present.
class SdlRenderer final : public RenderBackend {
  public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }

    void Render(Engine& engine) override;
    bool WriteScreenshot(Engine& engine, const std::string& path) override;
    // After SDL_RENDER_TARGETS_RESET or SDL_RENDER_DEVICE_RESET: every texture is made again
    // before the next frame, and the engine's render passes are told.
    void OnRenderReset(Engine& engine);

    const RenderStats& lastFrame() const { return stats_; }

  private:
    void SyncTextures(const TextureLibrary& textures);
    void DropTextures();

    SDL_Renderer* renderer_;
    GeometryBatch batch_;
    std::vector<UploadedPage> pages_;
    std::vector<uint8_t> staging_;
    uint64_t syncedRevision_ = ~uint64_t{0};
    RenderStats stats_;
};

}  // namespace engine
