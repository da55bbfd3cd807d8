#include "engine/render/DrawContext.h"

#include "engine/render/GeometryBatch.h"
#include "engine/render/Image.h"

namespace engine {

SDL_Color ToSdlColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

void DrawContext::Sprite(SpriteId sprite, const Vector2 (&corners)[4], Color color,
                         BlendMode blend, bool flipX, bool flipY) {
    float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
    float v0 = flipY ? 1.0f : 0.0f, v1 = 1.0f - v0;
    SpriteRegion(sprite, corners, u0, v0, u1, v1, color, blend);
}

void DrawContext::SpriteRegion(SpriteId sprite, const Vector2 (&corners)[4], float u0, float v0,
                               float u1, float v1, Color color, BlendMode blend) {
    const SpriteFrame& frame = textures_.frame(sprite);
    SDL_Color c = ToSdlColor(color);
    if (c.a == 0 && blend == BlendMode::Alpha) return;
    const float u[4] = {u0, u1, u1, u0};
    const float v[4] = {v1, v1, v0, v0};
    const SDL_Color colors[4] = {c, c, c, c};
    Emit(frame, corners, u, v, colors, blend);
}

void DrawContext::SolidQuad(const Vector2 (&corners)[4], const Color (&colors)[4],
                            BlendMode blend) {
    const SpriteFrame& frame = textures_.frame(textures_.white());
    // The whole white block, as a sprite would map it: SDL's software renderer mishandles
    // rectangles whose texture coordinates all coincide (it overwrites instead of blending).
    const float u[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    const float v[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    const SDL_Color c[4] = {ToSdlColor(colors[0]), ToSdlColor(colors[1]), ToSdlColor(colors[2]),
                            ToSdlColor(colors[3])};
    Emit(frame, corners, u, v, c, blend);
}

void DrawContext::Emit(const SpriteFrame& frame, const Vector2 (&corners)[4], const float (&u)[4],
                       const float (&v)[4], const SDL_Color (&colors)[4], BlendMode blend) {
    SDL_Texture* texture = pages_[static_cast<size_t>(frame.page)];
    if (!texture) return;
    const AtlasPage& page = textures_.page(frame.page);
    const float invW = 1.0f / static_cast<float>(page.width);
    const float invH = 1.0f / static_cast<float>(page.height);
    batch_.Use(texture, blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_Vertex out[4];
    for (int i = 0; i < 4; ++i) {
        Vector2 p = view_.ToPixels(corners[i]);
        out[i].position = {p.x, p.y};
        out[i].color = colors[i];
        out[i].tex_coord = {(static_cast<float>(frame.x) + u[i] * static_cast<float>(frame.width)) * invW,
                            (static_cast<float>(frame.y) + v[i] * static_cast<float>(frame.height)) * invH};
    }
    batch_.Quad(out[0], out[1], out[2], out[3]);
    ++quads_;
}

}  // namespace engine
