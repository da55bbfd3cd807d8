#pragma once

#include "engine/render/DrawContext.h"
#include "engine/render/GeometryBatch.h"
#include "engine/render/RasterAtlas.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SoftwareRasterizer.h"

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
    bool rasterized = false;  // the world went straight into the surface's pixels
    // What the engine's rasteriser wrote, world and passes together (all zero through SDL).
    SoftwareRasterizer::PixelCounts pixels;
};

// Draws the engine's world with an SDL_Renderer: the camera's background inside the letterboxed
// picture (black bars around it), every registered drawable in drawing order, batched by atlas
// page and blend mode, then the engine's render passes. It keeps one texture per atlas page,
// uploaded when the library changes and rebuilt from the library's pixels after a device reset.
// The SDL_Renderer is not owned and must outlive this object. Render does not present.
//
// When the renderer is the software renderer of an OffscreenTarget, the world does not go through
// SDL at all: SoftwareRasterizer draws it straight into the target's surface from premultiplied
// copies of the atlas pages (no SDL textures are made), with the same order, blending and
// placement. The render passes then draw with SDL on top of it, into the same pixels.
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

    // On by default; off draws the world through SDL even where the surface is known (to compare
    // the two).
    void SetOwnRasterizer(bool on) { ownRasterizer_ = on; }
    bool ownRasterizer() const { return ownRasterizer_; }

    // For a render pass drawing on a software surface: while this renderer's passes run, the
    // rasteriser that drew the world, ready to draw into the whole output; nullptr elsewhere (an
    // accelerated renderer, the SDL path, outside Render). SDL's queued drawing is flushed first,
    // so what the pass drew through SDL before stays underneath. Images need converting once
    // (RasterTexture); quads are what the pass would give SDL_RenderGeometry, four vertices each.
    static SoftwareRasterizer* RasterizerFor(SDL_Renderer* renderer);

  private:
    void SyncTextures(const TextureLibrary& textures);
    void DropTextures();
    void DrawWorldWithSdl(Engine& engine, const WorldView& view, const SDL_Rect& picture,
                          SDL_Color background);
    void DrawWorldRasterized(Engine& engine, const WorldView& view, const SDL_Rect& picture,
                             SDL_Color background);

    SDL_Renderer* renderer_;
    GeometryBatch batch_;
    std::vector<UploadedPage> pages_;
    std::vector<uint8_t> staging_;
    uint64_t syncedRevision_ = ~uint64_t{0};
    RenderStats stats_;
    bool ownRasterizer_ = true;
    SoftwareRasterizer raster_;
    RasterAtlas atlas_;
};

}  // namespace engine
