#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/WorldView.h"

namespace engine {

class GeometryBatch;

enum class BlendMode : uint8_t {
    Alpha,     // over what is behind, by the colour's alpha
    Additive,  // adds light: glows, sparks, lightning
};

// What a drawable gets while the world is drawn: the frame's view, the textures and the batch.
// It lives only for the duration of one Render call. Quad corners are world positions given in
// order around the quad, starting at the image's bottom left: bottom left, bottom right, top
// right, top left.
class DrawContext {
public:
    DrawContext(const WorldView& view, GeometryBatch& batch, const TextureLibrary& textures,
                std::span<SDL_Texture* const> pageTextures)
        : view_(view), batch_(batch), textures_(textures), pages_(pageTextures) {}

    const WorldView& view() const { return view_; }
    const TextureLibrary& textures() const { return textures_; }

    void Sprite(SpriteId sprite, const Vector2 (&corners)[4], Color color, BlendMode blend,
                bool flipX = false, bool flipY = false);
    // Part of a sprite: u runs left to right and v top to bottom across the image, both 0..1.
    void SpriteRegion(SpriteId sprite, const Vector2 (&corners)[4], float u0, float v0, float u1,
                      float v1, Color color, BlendMode blend);
    // An untextured quad with a colour per corner.
    void SolidQuad(const Vector2 (&corners)[4], const Color (&colors)[4], BlendMode blend);

    int quadCount() const { return quads_; }

private:
    void Emit(const SpriteFrame& frame, const Vector2 (&corners)[4], const float (&u)[4],
              const float (&v)[4], const SDL_Color (&colors)[4], BlendMode blend);

    const WorldView& view_;
    GeometryBatch& batch_;
    const TextureLibrary& textures_;
    std::span<SDL_Texture* const> pages_;
    int quads_ = 0;
};

SDL_Color ToSdlColor(Color color);

}  // namespace engine
