/*
 * Turns canvas-space triangles into pixel-space vertices and draws them in batches. Points pass
 * through the viewport map into a shared vertex list, and a flush sends the list out with one
 * texture and then empties it. When the renderer has a software rasteriser, a flush uses it if
 * there is no texture or the texture has a kept copy, and SDL's geometry call otherwise.
 */
#include "engine/ui/UiDrawContext.h"

#include <cmath>

#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/ui/UiRaster.h"

namespace engine {

namespace {
// The added half rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, and 1.0 becomes 255.5, cut to
// 255.
Uint8 Channel(float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

UiDrawContext::UiDrawContext(SDL_Renderer* renderer, const Viewport& viewport,
                             UiTextureLibrary& textures, TextCache& texts,
                             std::vector<SDL_Vertex>& buffer)
    : renderer_(renderer),
      viewport_(viewport),
      textures_(textures),
      texts_(texts),
      vertices_(buffer),
      pixelsPerUnit_(static_cast<float>(viewport.height) / kCanvasHeight),
      raster_(SdlRenderer::RasterizerFor(renderer)) {
    // The buffer belongs to the caller and may still hold vertices from an earlier use.
    vertices_.clear();
}

// Both drawing routes need the clip, since one pass may use either. Queued vertices are drawn
// under the clip in force at the flush, so flush before changing it.
void UiDrawContext::SetClip(const SDL_Rect* clip) {
    SDL_RenderSetClipRect(renderer_, clip);
    if (raster_) raster_->SetClip(clip);
}

Vector2 UiDrawContext::ToPixels(Vector2 canvas) const {
    Vector2 screen =
        viewport_.NormalizedToScreen({canvas.x / kCanvasWidth, canvas.y / kCanvasHeight});
    return {screen.x, static_cast<float>(viewport_.outputHeight) - screen.y};
}

SDL_Rect UiDrawContext::ToPixelRect(const Rect& canvas) const {
    // Flipping y makes the canvas top the smaller pixel row, hence yMax here.
    Vector2 topLeft = ToPixels({canvas.x, canvas.yMax()});
    Vector2 bottomRight = ToPixels({canvas.xMax(), canvas.y});
    // Rounding outward keeps partly covered pixels: 10.2 to 20.1 becomes 10 to 21, width 11.
    int x0 = static_cast<int>(std::floor(topLeft.x)), y0 = static_cast<int>(std::floor(topLeft.y));
    int x1 = static_cast<int>(std::ceil(bottomRight.x));
    int y1 = static_cast<int>(std::ceil(bottomRight.y));
    return {x0, y0, x1 - x0 > 0 ? x1 - x0 : 0, y1 - y0 > 0 ? y1 - y0 : 0};
}

void UiDrawContext::Add(Vector2 canvasPoint, Color color, Vector2 uv) {
    Vector2 p = ToPixels(canvasPoint);
    vertices_.push_back({{p.x, p.y},
                         {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)},
                         {uv.x, 1.0f - uv.y}});
}

void UiDrawContext::AddQuad(const Vector2 corners[4], Color color, Vector2 uvMin, Vector2 uvMax) {
    const Vector2 uv[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    // Flush recognises this order as a pair and rebuilds the four corners from it.
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    for (int i : kOrder) Add(corners[i], color, uv[i]);
}

void UiDrawContext::Flush(SDL_Texture* texture) {
    if (vertices_.empty()) return;
    const RasterTexture* copy = raster_ && texture ? ui_raster::Find(texture) : nullptr;
    if (raster_ && (!texture || copy)) {
        // Triangles come in the pairs AddQuad makes (a b c, a c d) or alone; a lone triangle is
        // handed over as a quad with its last corner doubled, which draws the triangle only.
        const RasterSource source = copy ? copy->source() : RasterSource{};
        auto same = [](const SDL_Vertex& x, const SDL_Vertex& y) {
            return x.position.x == y.position.x && x.position.y == y.position.y &&
                   x.tex_coord.x == y.tex_coord.x && x.tex_coord.y == y.tex_coord.y;
        };
        // A tail shorter than a triangle is left out: 8 vertices give 6.
        const size_t n = vertices_.size() - vertices_.size() % 3;
        for (size_t i = 0; i < n;) {
            const SDL_Vertex* t = &vertices_[i];
            // In a pair, corners a and c repeat at places 3 and 4. Only position and texture
            // coordinates are compared, not colours.
            const bool pair = i + 6 <= n && same(t[0], t[3]) && same(t[2], t[4]);
            const SDL_Vertex quad[4] = {t[0], t[1], t[2], pair ? t[5] : t[2]};
            raster_->DrawQuads(source, quad, BlendMode::Alpha);
            i += pair ? 6 : 3;
        }
    } else {
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           nullptr, 0);
        // Our own rasteriser writes straight into the pixels: SDL's draw must land first.
        if (raster_) SDL_RenderFlush(renderer_);
    }
    vertices_.clear();
}

}  // namespace engine
