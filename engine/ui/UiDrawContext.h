#pragma once

#include "engine/math/Color.h"
#include "engine/render/Viewport.h"
#include "engine/ui/UiMath.h"

#include <SDL.h>

#include <vector>

namespace engine {

class SoftwareRasterizer;
class TextCache;
class UiTextureLibrary;

// What graphics draw with during one canvas pass: the renderer, the map from canvas units to its
// pixels, the shared pictures and fonts, and a reused vertex buffer. Lives for the pass only.
// The renderer is expected to draw in output pixels (no SDL logical size or viewport set).
class UiDrawContext {
  public:
    UiDrawContext(SDL_Renderer* renderer, const Viewport& viewport, UiTextureLibrary& textures,
                  TextCache& texts, std::vector<SDL_Vertex>& buffer);

    SDL_Renderer* renderer() const { return renderer_; }
    UiTextureLibrary& textures() const { return textures_; }
    TextCache& texts() const { return texts_; }
    // Output pixels per canvas unit.
    float pixelsPerUnit() const { return pixelsPerUnit_; }

    // Canvas units (+y up) to renderer coordinates (+y down).
    Vector2 ToPixels(Vector2 canvas) const;
    // Canvas rectangle to the renderer rectangle covering it.
    SDL_Rect ToPixelRect(const Rect& canvas) const;

    // Collects triangles at canvas points until Flush draws them with one texture (or none).
    // Texture coordinates run 0..1 with v up, like the canvas (v = 0 is the picture's bottom row).
    void Add(Vector2 canvasPoint, Color color, Vector2 uv);
    // Corners run bottom-left, bottom-right, top-right, top-left.
    void AddQuad(const Vector2 corners[4], Color color, Vector2 uvMin, Vector2 uvMax);
    void Flush(SDL_Texture* texture);
    // Limits drawing to the rectangle (renderer pixels), or lifts the limit with nullptr.
    void SetClip(const SDL_Rect* clip);

  private:
    SDL_Renderer* renderer_;
    Viewport viewport_;
    UiTextureLibrary& textures_;
    TextCache& texts_;
    std::vector<SDL_Vertex>& vertices_;
    float pixelsPerUnit_;
    // Set when the frame is drawn by our own rasteriser into a software surface.
    SoftwareRasterizer* raster_ = nullptr;
};

}  // namespace engine
