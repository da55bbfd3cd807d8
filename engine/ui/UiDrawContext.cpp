#include "engine/ui/UiDrawContext.h"

#include <cmath>

namespace engine {

namespace {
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
      pixelsPerUnit_(static_cast<float>(viewport.height) / kCanvasHeight) {
    vertices_.clear();
}

Vector2 UiDrawContext::ToPixels(Vector2 canvas) const {
    Vector2 screen =
        viewport_.NormalizedToScreen({canvas.x / kCanvasWidth, canvas.y / kCanvasHeight});
    return {screen.x, static_cast<float>(viewport_.outputHeight) - screen.y};
}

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

void UiDrawContext::AddQuad(const Vector2 corners[4], Color color, Vector2 uvMin, Vector2 uvMax) {
    const Vector2 uv[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    for (int i : kOrder) Add(corners[i], color, uv[i]);
}

void UiDrawContext::Flush(SDL_Texture* texture) {
    if (!vertices_.empty())
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           nullptr, 0);
    vertices_.clear();
}

}  // namespace engine
