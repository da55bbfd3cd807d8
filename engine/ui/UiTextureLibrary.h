#pragma once

#include "engine/math/Vector.h"
#include "engine/ui/UiMath.h"
#include "engine/platform/Deferred.h"
#include "engine/render/Bitmap.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class ImagePainter;
class WorkerThreads;

// Something that keeps textures made in a renderer for the user interface. Textures belong to the
// renderer they were made in: they must be released before that renderer is destroyed and after a
// render reset (ReleaseUiTextures does it for every owner alive).
class UiTextureOwner {
  public:
    UiTextureOwner();
    virtual ~UiTextureOwner();
    UiTextureOwner(const UiTextureOwner&) = delete;
    UiTextureOwner& operator=(const UiTextureOwner&) = delete;

    // Destroys the renderer textures; the source data stays, so they are rebuilt when next drawn.
    virtual void ReleaseTextures() = 0;
};

// Releases the textures of every user-interface texture library and text cache alive. The
// platform calls it after SDL_RENDER_TARGETS_RESET / SDL_RENDER_DEVICE_RESET and before it
// destroys a renderer the interface drew with.
void ReleaseUiTextures();

// The pictures images show, by id: RGBA pixel buffers registered by the game (baked or
// generated art). Independent of the world renderer's atlas. The pixels are kept for the run so
// a texture can be rebuilt after a render reset; a texture is made the first time it is drawn.
// Art may be painted on worker threads (Paint): a picture is then waited for, alone, only when it
// is first drawn, so a screen can show while the art of the others is still being painted.
class UiTextureLibrary final : public UiTextureOwner {
  public:
    using Painter = std::function<void(ImagePainter&)>;

    UiTextureLibrary() = default;
    // Paintings still under way are waited for; those not begun are dropped.
    ~UiTextureLibrary() override;

    // rgba holds width x height pixels, 4 bytes each (R, G, B, A), rows top to bottom. An id
    // registered again is replaced. Throws std::invalid_argument for an empty id, a size that is
    // not positive, or a buffer of the wrong length, naming the id. The border is where a sliced
    // image cuts the picture (none by default); one that leaves no middle, or is negative, is
    // refused the same way.
    void Register(std::string id, int width, int height, std::vector<uint8_t> rgba, SliceBorder border = {});
    // The picture `paint` draws on a clear width x height painter, registered like the above. It
    // is painted on the painters' threads (at once, on this one, without painters), so `paint`
    // may touch only what it holds and constant data; Has, Size and Border know it at once.
    void Paint(std::string id, int width, int height, Painter paint, SliceBorder border = {});
    // The threads Paint uses; nullptr paints at once. They must outlive the library's paintings.
    void SetPainters(WorkerThreads* painters) { painters_ = painters; }
    bool Has(std::string_view id) const;
    // Pixel size, or (0, 0) for an unknown id.
    Vector2 Size(std::string_view id) const;
    // The border it was registered with; none for an unknown id.
    SliceBorder Border(std::string_view id) const;

    // The texture for an id in this renderer, made on first use; nullptr for an unknown id or when
    // the renderer refuses. Asking with another renderer releases the textures of the previous
    // one first, so that one must still be alive then (or ReleaseTextures called before). A
    // picture still being painted is waited for (or painted here, if no worker has begun); one
    // whose painting failed throws std::runtime_error naming it and the fault.
    SDL_Texture* TextureFor(std::string_view id, SDL_Renderer* renderer);
    void ReleaseTextures() override;

  private:
    struct Entry {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> pixels;
        SliceBorder border;
        Deferred<Bitmap> painting;  // until its pixels are taken
        SDL_Texture* texture = nullptr;
        bool failed = false;  // the renderer refused it; not asked again until released
    };
    void Put(std::string id, Entry entry);

    std::map<std::string, Entry, std::less<>> entries_;
    SDL_Renderer* renderer_ = nullptr;
    WorkerThreads* painters_ = nullptr;
};

}  // namespace engine
