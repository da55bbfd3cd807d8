/*
 * Turns canvas-space triangles into renderer pixels and draws them a batch at a time. Add and
 * AddQuad convert each point to pixels at once and append it to a vertex buffer borrowed from the
 * caller; Flush draws the whole buffer with one texture and empties it, so a caller flushes before
 * it changes texture or clip. Flush draws with the software rasteriser when the renderer has one
 * and the texture, if any, has a copy in ui_raster, and through SDL_RenderGeometry otherwise.
 */
#include "engine/ui/UiDrawContext.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/ui/UiRaster.h"

namespace engine {

namespace {
// Adding 0.5 before the cast rounds to nearest: 0.5 gives 128, and 1.0 gives 255.5, cut to 255.
Uint8 Channel(float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); }

bool SameColour(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Whether the quad is upright and shows the whole texture the right way round, in one colour;
// its pixel rectangle then.
bool WholeUpright(const SDL_Vertex (&q)[4], float& x0, float& y0, float& x1, float& y1) {
    x0 = x1 = q[0].position.x;
    y0 = y1 = q[0].position.y;
    for (const SDL_Vertex& v : q) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    auto near = [](float a, float b, float e) { return std::fabs(a - b) < e; };
    // Each corner must lie on exactly one side and on one of top and bottom. Equal flags mean
    // either a corner off the box's edges (a rotated quad) or a box with no extent. The texture
    // check then turns down mirrored and cropped pictures.
    for (const SDL_Vertex& v : q) {
        const bool left = near(v.position.x, x0, 1e-3f), right = near(v.position.x, x1, 1e-3f);
        const bool top = near(v.position.y, y0, 1e-3f), bottom = near(v.position.y, y1, 1e-3f);
        if (left == right || top == bottom || !SameColour(v.color, q[0].color)) return false;
        if (!near(v.tex_coord.x, right ? 1.0f : 0.0f, 1e-4f) ||
            !near(v.tex_coord.y, bottom ? 1.0f : 0.0f, 1e-4f))
            return false;
    }
    return true;
}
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
    // The borrowed buffer may still hold vertices of an earlier pass, which the first Flush would
    // draw.
    vertices_.clear();
}

// Both are told because Flush may take either path. Vertices still waiting are drawn under the
// clip in force when Flush runs.
void UiDrawContext::SetClip(const SDL_Rect* clip) {
    SDL_RenderSetClipRect(renderer_, clip);
    if (raster_) raster_->SetClip(clip);
}

Vector2 UiDrawContext::ToPixels(Vector2 canvas) const {
    Vector2 screen =
        viewport_.NormalizedToScreen({canvas.x / kCanvasWidth, canvas.y / kCanvasHeight});
    // Flips y against the height of the whole output, not the viewport's, since the renderer
    // counts rows from the output's top.
    return {screen.x, static_cast<float>(viewport_.outputHeight) - screen.y};
}

// Rounds outward so no partly covered pixel is lost: edges at 10.2 and 20.1 give x 10 and width
// 11. The top comes from yMax because y flips.
SDL_Rect UiDrawContext::ToPixelRect(const Rect& canvas) const {
    Vector2 topLeft = ToPixels({canvas.x, canvas.yMax()});
    Vector2 bottomRight = ToPixels({canvas.xMax(), canvas.y});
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

// Flush recognises the two triangles as one quad by the corners they share in this order (first
// with fourth, third with fifth), so kOrder and that test change together.
void UiDrawContext::AddQuad(const Vector2 corners[4], Color color, Vector2 uvMin, Vector2 uvMax) {
    const Vector2 uv[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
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
        // Vertices left over from an incomplete triangle are dropped: 8 vertices draw as 6.
        const size_t n = vertices_.size() - vertices_.size() % 3;
        for (size_t i = 0; i < n;) {
            const SDL_Vertex* t = &vertices_[i];
            // The bound is tested first, so t[3] and t[4] are not read past the end. Colours are
            // not compared; the quad takes them from t[0], t[1], t[2] and t[5].
            const bool pair = i + 6 <= n && same(t[0], t[3]) && same(t[2], t[4]);
            const SDL_Vertex quad[4] = {t[0], t[1], t[2], pair ? t[5] : t[2]};
            i += pair ? 6 : 3;
            // A whole image shown stretched is drawn from a copy at the size it is shown, placed
            // at whole pixels: a blend a pixel rather than a bilinear sample.
            float x0, y0, x1, y1;
            if (pair && copy && WholeUpright(quad, x0, y0, x1, y1)) {
                const int w = static_cast<int>(std::lround(x1 - x0));
                const int h = static_cast<int>(std::lround(y1 - y0));
                // At its own size the picture needs no resampled copy and goes to DrawQuads below,
                // as it does while Resized still returns nullptr.
                if (w != copy->width() || h != copy->height()) {
                    if (const RasterTexture* sized =
                            ui_raster::Resized(texture, w, h, raster_->frame())) {
                        const float x = std::round(x0), y = std::round(y0);
                        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
                        const SDL_Color c = quad[0].color;
                        // Texture coordinates here are in pixels of the resized copy, not 0..1.
                        // One colour serves all corners because WholeUpright has checked that they
                        // match.
                        const RasterVertex corners[4] = {{x, y, 0, 0, c},
                                                         {x + fw, y, fw, 0, c},
                                                         {x + fw, y + fh, fw, fh, c},
                                                         {x, y + fh, 0, fh, c}};
                        raster_->Quad(sized->source(), corners, BlendMode::Alpha);
                        continue;
                    }
                }
            }
            raster_->DrawQuads(source, quad, BlendMode::Alpha);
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
