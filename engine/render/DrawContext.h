#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/WorldView.h"

#include <SDL.h>

#include <cstdint>
#include <span>

namespace engine {

class GeometryBatch;
class RasterAtlas;
class SoftwareRasterizer;

enum class BlendMode : uint8_t {
    Alpha,     // over what is behind, by the colour's alpha
    Additive,  // adds light: glows, sparks, lightning
    Opaque,    // replaces what is behind (full-field backgrounds)
};

// An atlas page as the renderer last uploaded it; drawing uses these sizes, not the library's,
// since a page may grow while a frame is being drawn.
struct UploadedPage {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    uint32_t revision = 0;
};

// What a drawable gets while the world is drawn: the frame's view, the textures and the batch.
// It lives only for the duration of one Render call. Quad corners are world positions given in
// order around the quad, starting at the image's bottom left: bottom left, bottom right, top
// right, top left.
//
// With a software renderer, small sprites that are turned or scaled are drawn from copies
// resampled to their on-screen form (TextureLibrary::Derive), as upright blits at whole pixels:
// the turn snaps to 1/64 of a full turn and the position to the pixel. A copy made during a frame
// shows from the next one; until then the sprite draws the ordinary way.
// What a drawable keeps between frames so that its cached copy is found again without working it
// out: the sprite's axes as the drawable made them (its width and height turned, before they are
// placed), the view's scale, and the copy they gave. Kept only where that copy does not depend
// on where the sprite is: far from every rounding edge of its size and turn.
struct CopyMemo {
    SpriteId sprite = kNoSprite;  // kNoSprite: nothing kept
    Vector2 across, up;
    float scaleX = 0.0f, scaleY = 0.0f;
    bool flipX = false, flipY = false;
    SpriteId drawn = kNoSprite;
};

class DrawContext {
  public:
    DrawContext(const WorldView& view, GeometryBatch& batch, TextureLibrary& textures,
                std::span<const UploadedPage> pages, bool software = false)
        : view_(view), batch_(batch), textures_(textures), pages_(pages), software_(software) {}
    // Quads go straight into the output's pixels instead of the batch, in the order they come.
    // The atlas follows the library as images are added, so copies made during a frame show in
    // that frame.
    DrawContext(const WorldView& view, GeometryBatch& batch, TextureLibrary& textures,
                SoftwareRasterizer& raster, RasterAtlas& atlas)
        : view_(view),
          batch_(batch),
          textures_(textures),
          software_(true),
          raster_(&raster),
          atlas_(&atlas) {}

    const WorldView& view() const { return view_; }
    TextureLibrary& textures() const { return textures_; }
    // Drawing with SDL's software renderer, where only whole-pixel, unscaled blits are fast.
    bool software() const { return software_; }

    void Sprite(SpriteId sprite, const Vector2 (&corners)[4], Color color, BlendMode blend,
                bool flipX = false, bool flipY = false);
    // The same for a drawable that keeps a memo: axes are its width and height vectors, turned,
    // computed from its own size and angle alone (so the same every frame it keeps them).
    void Sprite(SpriteId sprite, const Vector2 (&corners)[4], const Vector2 (&axes)[2],
                CopyMemo& memo, Color color, BlendMode blend, bool flipX, bool flipY);
    // Part of a sprite: u runs left to right and v top to bottom across the image, both 0..1.
    void SpriteRegion(SpriteId sprite, const Vector2 (&corners)[4], float u0, float v0, float u1,
                      float v1, Color color, BlendMode blend);
    // An untextured quad with a colour per corner.
    void SolidQuad(const Vector2 (&corners)[4], const Color (&colors)[4], BlendMode blend);

    int quadCount() const { return quads_; }

  private:
    // Whether the uploaded pages already hold this frame's pixels.
    bool Uploaded(const SpriteFrame& frame) const;
    bool BlitResampled(SpriteId sprite, const Vector2 (&corners)[4], SDL_Color color,
                       BlendMode blend, bool flipX, bool flipY, CopyMemo* memo = nullptr,
                       const Vector2* axes = nullptr);
    // Draws the copy at the corners' centre.
    void BlitCopy(SpriteId drawn, const Vector2 (&corners)[4], SDL_Color color, BlendMode blend);
    // Corners here are output pixels.
    void Emit(SpriteId sprite, const Vector2 (&pixels)[4], const float (&u)[4],
              const float (&v)[4], const SDL_Color (&colors)[4], BlendMode blend);

    const WorldView& view_;
    GeometryBatch& batch_;
    TextureLibrary& textures_;
    std::span<const UploadedPage> pages_;
    bool software_;
    SoftwareRasterizer* raster_ = nullptr;
    RasterAtlas* atlas_ = nullptr;
    int quads_ = 0;
};

SDL_Color ToSdlColor(Color color);
// The turn, in TextureLibrary::kAngleSteps to a full turn, nearest to the direction (x, y):
// lround(atan2(y, x) / 2 pi * kAngleSteps), to the bit, mostly without calling atan2.
int TurnStep(float y, float x);
// The same, and how far the turn is from halfway between two steps (0 to 0.5).
int TurnStep(float y, float x, float& margin);
SDL_BlendMode ToSdlBlend(BlendMode blend);

}  // namespace engine
