/*
 * Draws one frame of the world and then runs the render passes over it. Render settles the texture
 * library, works out the view and the picture rectangle, and takes one of two routes: the
 * rasteriser writing into the surface's own pixels, or SDL with one uploaded texture per atlas
 * page. Both routes share the drawing order and skip a hidden background colour; they differ in
 * how atlas pixels reach them. The rasteriser stays active until after the passes, so a pass can
 * borrow it through RasterizerFor. stats_ is reset at the start and filled along the way.
 */
#include "engine/render/SdlRenderer.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderable.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextureLibrary.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
// A premultiplied 0xAARRGGBB word as a straight one.
uint32_t Straight(uint32_t p) {
    // Alpha 0 holds no colour to recover and 255 needs no change; returning early also keeps the
    // division below away from zero.
    const uint32_t a = p >> 24;
    if (a == 0 || a == 255) return a == 0 ? 0 : p;
    // Dividing by alpha undoes the multiplication, and a / 2 rounds to nearest: with a = 128, c =
    // 64 gives (16320 + 64) / 128 = 128. The cap keeps a channel larger than its alpha from
    // spilling into the next byte.
    auto channel = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return a << 24 | channel((p >> 16) & 0xff) << 16 | channel((p >> 8) & 0xff) << 8 | channel(p & 0xff);
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), batch_(renderer) {}

SdlRenderer::~SdlRenderer() { DropTextures(); }

void SdlRenderer::DropTextures() {
    for (UploadedPage& p : pages_)
        if (p.texture) SDL_DestroyTexture(p.texture);
    pages_.clear();
    // All ones stands for nothing synced, so the next SyncTextures does not return early and
    // builds the pages again.
    syncedRevision_ = ~uint64_t{0};
}

void SdlRenderer::OnRenderReset(Engine& engine) {
    DropTextures();
    for (RenderPass* pass : engine.renderPasses()) pass->OnRenderReset(renderer_);
}

void SdlRenderer::SyncTextures(const TextureLibrary& textures) {
    if (syncedRevision_ == textures.revision() &&
        pages_.size() == static_cast<size_t>(textures.pageCount()))
        return;
    pages_.resize(static_cast<size_t>(textures.pageCount()));
    for (int i = 0; i < textures.pageCount(); ++i) {
        const AtlasPage& page = textures.page(i);
        UploadedPage& p = pages_[static_cast<size_t>(i)];
        bool fresh = false;
        if (p.texture && (p.width != page.width || p.height != page.height)) {
            SDL_DestroyTexture(p.texture);
            p.texture = nullptr;
        }
        if (!p.texture) {
            // The output's own format, so the software renderer blits without converting.
            p.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STATIC, page.width, page.height);
            if (!p.texture) {
                Log::Error(std::string("cannot make an atlas texture: ") + SDL_GetError());
                p = {};
                continue;
            }
            SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
            p.width = page.width;
            p.height = page.height;
            // One less than the page's revision makes the comparison below differ, so a new
            // texture is always filled.
            p.revision = page.revision - 1;
            fresh = true;
        }
        if (p.revision != page.revision) {
            // Only what changed since the last upload: new images are the frames written after it.
            SDL_Rect dirty{0, 0, page.width, page.height};
            if (!fresh) {
                // The box starts inside out and grows around each frame newer than the last
                // upload, padding included because linear filtering can read just past a frame's
                // edge. If no frame qualifies it stays inside out and the whole page is uploaded.
                int x0 = page.width, y0 = page.height, x1 = 0, y1 = 0;
                for (int f = textures.spriteCount() - 1; f >= 0; --f) {
                    const SpriteFrame& frame = textures.frame(f);
                    if (frame.page != i || frame.pageRevision <= p.revision) continue;
                    constexpr int pad = TextureLibrary::kPadding;
                    x0 = std::min(x0, frame.x - pad);
                    y0 = std::min(y0, frame.y - pad);
                    x1 = std::max(x1, frame.x + frame.width + pad);
                    y1 = std::max(y1, frame.y + frame.height + pad);
                }
                if (x1 > x0 && y1 > y0) dirty = {x0, y0, x1 - x0, y1 - y0};
            }
            const size_t rowBytes = static_cast<size_t>(dirty.w) * 4;
            staging_.resize(rowBytes * static_cast<size_t>(dirty.h));
            // Index of the rectangle's first pixel in the page. On a page 1024 wide, a rectangle
            // at x = 8, y = 2 starts at 2 * 1024 + 8 = 2056. Source rows step by the page's width,
            // staging rows by the rectangle's own.
            const size_t first = static_cast<size_t>(dirty.y) * static_cast<size_t>(page.width) +
                                 static_cast<size_t>(dirty.x);
            if (textures.layout() == PixelLayout::Straight) {
                SDL_ConvertPixels(dirty.w, dirty.h, SDL_PIXELFORMAT_RGBA32, page.bytes() + first * 4,
                                  page.width * 4, SDL_PIXELFORMAT_ARGB8888, staging_.data(),
                                  static_cast<int>(rowBytes));
            } else {
                // Pages the rasteriser turned premultiplied go to SDL's straight blending as
                // straight words again.
                for (int y = 0; y < dirty.h; ++y) {
                    const uint32_t* from = &page.pixels[first + static_cast<size_t>(y) * static_cast<size_t>(page.width)];
                    uint8_t* to = staging_.data() + static_cast<size_t>(y) * rowBytes;
                    for (int x = 0; x < dirty.w; ++x) {
                        const uint32_t w = Straight(from[x]);
                        std::memcpy(to + static_cast<size_t>(x) * 4, &w, 4);
                    }
                }
            }
            SDL_UpdateTexture(p.texture, &dirty, staging_.data(), static_cast<int>(rowBytes));
            p.revision = page.revision;
            ++stats_.textureUploads;
        }
    }
    syncedRevision_ = textures.revision();
}

namespace {
// The renderer whose passes are running, for RasterizerFor.
thread_local SdlRenderer* passing = nullptr;

uint32_t Opaque(SDL_Color c) {
    return 0xff000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | uint32_t{c.b};
}
}  // namespace

SoftwareRasterizer* SdlRenderer::RasterizerFor(SDL_Renderer* renderer) {
    if (!passing || passing->renderer_ != renderer || !passing->raster_.active()) return nullptr;
    SDL_RenderFlush(renderer);
    // The world left the clip at the picture; a pass may draw on the bars too.
    passing->raster_.SetClip(nullptr);
    return &passing->raster_;
}

void SdlRenderer::Render(Engine& engine) {
    // The counter is static and runs on across frames, so this frame's figure is the difference
    // taken after the passes.
    const uint64_t callsBefore = GeometryBatch::drawCalls();
    stats_ = {};
    RenderWorld& world = engine.renderWorld();
    // The pages are read whole (uploaded, converted), so every picture asked for goes in first.
    world.textures().Settle();
    const Viewport& viewport = engine.viewport();
    const Camera* camera = world.mainCamera();
    const WorldView view =
        camera ? camera->ViewFor(viewport)
               : WorldView::Make(viewport, {}, Camera::kDefaultSize, Viewport::kAspect);
    // SDL's rectangles count from the top; the viewport's y counts from the bottom.
    const SDL_Rect picture{viewport.x, viewport.outputHeight - viewport.y - viewport.height,
                           viewport.width, viewport.height};
    const SDL_Color bg = ToSdlColor(camera ? camera->backgroundColor() : Color::Black());

    SDL_Surface* surface = ownRasterizer_ ? OffscreenTarget::SurfaceOf(renderer_) : nullptr;
    if (surface) {
        // Whatever SDL still has queued for this surface lands before the world goes over it.
        SDL_RenderFlush(renderer_);
        // Begin may refuse the surface; the world then goes through SDL as on any other renderer.
        stats_.rasterized = raster_.Begin(surface);
    }
    if (stats_.rasterized)
        DrawWorldRasterized(engine, view, picture, bg);
    else
        DrawWorldWithSdl(engine, view, picture, bg);

    // DrawWorldWithSdl leaves the clip at the picture, while passes expect none.
    SDL_RenderSetClipRect(renderer_, nullptr);
    passing = this;
    for (RenderPass* pass : engine.renderPasses()) pass->Draw(renderer_, viewport);
    passing = nullptr;
    // Read after the passes, whose pixels count too, and before End closes the rasteriser.
    if (raster_.active()) stats_.pixels = raster_.pixelCounts();
    raster_.End();
    // Software rendering happens here rather than at present, so the frame is complete on return.
    SDL_RenderFlush(renderer_);
    stats_.drawCalls = static_cast<int>(GeometryBatch::drawCalls() - callsBefore);
}

void SdlRenderer::DrawWorldWithSdl(Engine& engine, const WorldView& view, const SDL_Rect& picture,
                                   SDL_Color bg) {
    RenderWorld& world = engine.renderWorld();
    SyncTextures(world.textures());
    // A clip left behind by a pass in the last frame would cut the background fill.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const std::span<Renderable* const> order = world.DrawOrder();
    // Only the first drawable is asked, as it lies directly on the background colour.
    // ScrollingBackground looks its image up in Draw, so before its first Draw it answers false
    // and the colour is filled.
    if (order.empty() || !order.front()->CoversView(view, world.textures())) {
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRect(renderer_, &picture);
    }

    SDL_RenderSetClipRect(renderer_, &picture);
    DrawContext context(view, batch_, world.textures(), pages_, batch_.snapsRectangles());
    for (Renderable* r : order) {
        r->Draw(context);
        ++stats_.drawables;
    }
    // Quads still waiting in the batch must go out while the clip is set, or they could cover the
    // bars.
    batch_.Flush();
    stats_.quads = context.quadCount();
}

void SdlRenderer::DrawWorldRasterized(Engine& engine, const WorldView& view,
                                      const SDL_Rect& picture, SDL_Color bg) {
    RenderWorld& world = engine.renderWorld();
    atlas_.Sync(world.textures());
    const SDL_Surface* surface = raster_.surface();
    raster_.SetClip(nullptr);
    // The bars around the picture, then the picture.
    const int right = picture.x + picture.w, bottom = picture.y + picture.h;
    // Bars without area are skipped below. A 608 by 1080 picture at x = 656 on a 1920 by 1080
    // surface has empty top and bottom bars, a left bar 656 wide and a right one from 1264, also
    // 656 wide.
    const SDL_Rect bars[4] = {{0, 0, surface->w, picture.y},
                              {0, bottom, surface->w, surface->h - bottom},
                              {0, picture.y, picture.x, picture.h},
                              {right, picture.y, surface->w - right, picture.h}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) raster_.Fill(bar, 0xff000000u);
    // An opaque background over the whole view hides the background colour: not filling it
    // saves writing every pixel of the picture once more.
    const std::span<Renderable* const> order = world.DrawOrder();
    if (order.empty() || !order.front()->CoversView(view, world.textures()))
        raster_.Fill(picture, Opaque(bg));

    raster_.SetClip(&picture);
    DrawContext context(view, batch_, world.textures(), raster_, atlas_);
    for (Renderable* r : order) {
        r->Draw(context);
        ++stats_.drawables;
    }
    stats_.quads = context.quadCount();
}

bool SdlRenderer::WriteScreenshot(Engine& engine, const std::string& path) {
    // Draws a fresh frame, passes included, as the pixels must be read before any present;
    // lastFrame then describes this one.
    Render(engine);
    Bitmap image = ReadRenderedPixels(renderer_);
    if (!image.valid()) {
        Log::Error(std::string("screenshot: cannot read the picture: ") + SDL_GetError());
        return false;
    }
    if (!WritePng(image, path)) {
        Log::Error("screenshot: cannot write '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace engine
